#pragma once

#include <cstddef>
#include <memory>

#include "core/presenters/gesturelist/SelectedGestureButtonPresenter.h"

namespace tk::qel::core {

class IGestureKeyFinder;

// The duplicate button: appends a full copy of the selected gesture on the
// free key closest to 69, named after the original (at most its first 15
// bytes, cut back to a UTF-8 character boundary, then " copy", so never more
// than 20 bytes). The copy shares the original's stored sample, gets a copy
// of its dry file under the new key's name and the original's dry clip, and
// becomes the selected gesture. While another instance holds the room
// (`roomInUse`, the editor state's flag) a gesture with a sound is not
// duplicated at all, since its copy could not get its dry file; a gesture
// without one is. The button is enabled while the selected index names a
// gesture and some key is free. [message thread]
class GestureDuplicatePresenter final : public SelectedGestureButtonPresenter {
public:
    // Makes the key finder and the file-name generator, registers with the
    // button, the room and the selected index and pushes the enabled state.
    GestureDuplicatePresenter(std::unique_ptr<IButton> button,
                              std::unique_ptr<IAppDataDirectory> appData, Room& room,
                              const IValue<bool>& roomInUse, const IModelFactory& factory);
    ~GestureDuplicatePresenter() override;

    void clicked() override;

    // The longest part of a name a copy keeps, in bytes; " copy" follows.
    static constexpr std::size_t kKeptNameBytes = 15;

private:
    bool canAct() const override;

    std::unique_ptr<IGestureKeyFinder> keyFinder_;
};

} // namespace tk::qel::core
