#pragma once

#include "core/storage/IRoomLoader.h"

namespace tk::qel::core {

// Lends one room loader to a presenter that owns its loader: every load goes
// to `target`, so that every path that opens a room shares one loader (and
// its background reads, of which only the newest load's are kept). `target`
// must outlive this. [message thread]
class BorrowedRoomLoader final : public IRoomLoader {
public:
    explicit BorrowedRoomLoader(IRoomLoader& target)
        : target_(target) {}

    void load(const std::string& uuid) override { target_.load(uuid); }

private:
    IRoomLoader& target_;
};

} // namespace tk::qel::core
