#pragma once

#include <memory>

#include "core/import/ISoundfileImporter.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/ISampleContent.h"
#include "core/storage/IRoomSaver.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IButton.h"
#include "core/views/IShowable.h"
#include "core/views/IToggle.h"

namespace tk::qel::core {

class Room;

// The first-run panel. On the very first run (the application-data root did
// not exist when the presenter was built) it shows the offer; the first click
// of its confirm button hides it for good and, with the toggle "Start with a
// few sample gestures" on, adds the five sample gestures to the open room:
// each embedded sound is unpacked, a gesture made on its key with its path,
// motion and width curves, and the sound imported into it; then the room's
// room.json is written through the saver. A sound that cannot be unpacked, or whose key a
// gesture of the room already has, adds no gesture; a failed import leaves
// the gesture without a sound. Nothing is added without an open room or
// while another instance holds it (such a room is never written). On any
// later run the offer stays hidden and the button does nothing.
// [message thread] the imports run synchronously inside the click.
class SampleGesturePresenter final : public IPresenter, public IButton::Listener {
public:
    // `roomInUse` is the editor state's flag. Registers with the confirm
    // button only when it makes the offer.
    SampleGesturePresenter(std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
                           std::unique_ptr<IButton> confirm,
                           std::unique_ptr<IAppDataDirectory> appData,
                           std::unique_ptr<IRoomSaver> saver,
                           std::unique_ptr<ISampleContent> sampleContent,
                           std::unique_ptr<ISoundfileImporter> importer, Room& room,
                           const IValue<bool>& roomInUse);

    SampleGesturePresenter(const SampleGesturePresenter&) = delete;
    SampleGesturePresenter& operator=(const SampleGesturePresenter&) = delete;

    void clicked() override;

private:
    void addSampleGestures();

    std::unique_ptr<IShowable> offer_;
    std::unique_ptr<IToggle> toggle_;
    std::unique_ptr<IButton> confirm_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IRoomSaver> saver_;
    std::unique_ptr<ISampleContent> sampleContent_;
    std::unique_ptr<ISoundfileImporter> importer_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    bool spent_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
