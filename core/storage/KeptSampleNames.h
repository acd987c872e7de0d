#pragma once

#include <set>
#include <string>
#include <vector>

namespace tk::qel::core {

// The sample names that the room texts in a room's folder (room.json and
// the copies QEL set aside of it) keep, asked before a file of "samples" is
// removed on the folder's behalf. A text that reads as a room keeps the
// names it gives, as the room reads them. A text that does not read as a
// room still keeps whatever it mentions: every name it holds (JSON escapes
// of ASCII characters decoded, as any writer may have used them), and every
// sample bearing a room identifier it mentions, whatever surrounds that
// identifier. So a damaged copy keeps what it may name, and nothing else.
class KeptSampleNames {
public:
    // The names a text that reads as a room gives.
    void addNames(const std::vector<std::string>& names);
    // A text that does not read as a room.
    void addUnreadText(const std::string& text);

    // Whether a sample of this name must stay.
    bool keeps(const std::string& name) const;

private:
    std::set<std::string> names_;
    // The identifiers the unread texts mention, and those texts decoded.
    std::set<std::string> identifiers_;
    std::vector<std::string> unreadTexts_;
};

} // namespace tk::qel::core
