#pragma once

#include <memory>
#include <string>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IEnableable.h"

namespace tk::qel::core {

class Gesture;
class Room;

// Enables the Stereo Width tab button exactly while the gesture plays a
// sound the room holds as a stereo sample; when the sound is not stereo and
// that tab is open, switches the editor to the Motion tab. Follows the
// gesture's sound file only. [message thread]
class StereoWidthTabEnablePresenter final : public IPresenter,
                                            public IValue<std::string>::Listener {
public:
    // Registers with the gesture's sound-file value and updates.
    StereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture, Room& room,
                                  IValue<SubEditorTab>& tab);

    StereoWidthTabEnablePresenter(const StereoWidthTabEnablePresenter&) = delete;
    StereoWidthTabEnablePresenter& operator=(const StereoWidthTabEnablePresenter&) = delete;

    void valueChanged(std::string soundfile) override;

private:
    void update();

    std::unique_ptr<IEnableable> view_;
    Gesture& gesture_;
    Room& room_;
    IValue<SubEditorTab>& tab_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
