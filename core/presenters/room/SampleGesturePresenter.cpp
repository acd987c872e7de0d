/*
 * Makes a one-time offer on the first run and, if it is accepted with the toggle on, fills the
 * open room with sample gestures. The constructor decides whether there is an offer at all,
 * clicked() uses it up, and addSampleGestures() does the work and saves once at the end.
 */
#include "core/presenters/room/SampleGesturePresenter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/SampleGestures.h"
#include "core/storage/UnpackedSample.h"

namespace tk::qel::core {

SampleGesturePresenter::SampleGesturePresenter(
    std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
    std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
    std::unique_ptr<IRoomSaver> saver, std::unique_ptr<ISampleContent> sampleContent,
    std::unique_ptr<ISoundfileImporter> importer, Room& room, const IValue<bool>& roomInUse)
    : offer_(std::move(offer))
    , toggle_(std::move(toggle))
    , confirm_(std::move(confirm))
    , appData_(std::move(appData))
    , saver_(std::move(saver))
    , sampleContent_(std::move(sampleContent))
    , importer_(std::move(importer))
    , room_(room)
    , roomInUse_(roomInUse) {
    const bool present = appData_->isPresent();
    offer_->setVisible(!present);
    if (present)
        spent_ = true;
    else
        subscriptions_.add(*confirm_, this);
}

void SampleGesturePresenter::clicked() {
    if (spent_)
        return;
    // Set before anything else, so the offer is used up even when the toggle is off or no gesture
    // can be added.
    spent_ = true;
    offer_->setVisible(false);
    if (toggle_->isOn())
        addSampleGestures();
}

void SampleGesturePresenter::addSampleGestures() {
    const auto uuid = room_.getUuidValue().get();
    if (!uuid || roomInUse_.get())
        return;
    for (const SampleGesture& sample : makeSampleGestures()) {
        // One gesture per key: a key the user has taken already keeps its
        // gesture.
        const std::vector<int> keys = room_.getGestureKeys();
        if (std::find(keys.begin(), keys.end(), sample.key) != keys.end())
            continue;
        const UnpackedSample sound = sampleContent_->unpack(sample.fileName);
        // An empty path means the sound could not be unpacked; checking before addGesture() avoids
        // a gesture without a sound.
        if (sound.path.empty())
            continue;
        room_.addGesture(sample.name, sample.key);
        // Relies on the new gesture being the last: with three gestures before, the count is now 4
        // and the index 3.
        Gesture& gesture = room_.getGesture(room_.getNumGesture() - 1);
        gesture.getTrajectoryValue().set(sample.trajectory);
        gesture.getMotionValue().set(sample.motion);
        gesture.getStereoWidthValue().set(sample.stereoWidth);
        importer_->import(gesture, sound.path, sound.sampleRate, sound.channels);
    }
    // Runs once after all imports, even if every sample was skipped.
    saver_->save();
}

} // namespace tk::qel::core
