/*
 * Rebuilds the table's contents from the room instead of patching single cards. The presenter
 * listens to the room for the list and to each gesture for the values a card shows, and every
 * notification ends in push(). There one row and one soundfile record are made per gesture and
 * sent as two lists. SubscribedGestures keeps the per-gesture listeners in step with the list,
 * using the two functions given to it at construction.
 */
#include "core/presenters/gesturelist/GestureTablePresenter.h"

#include "core/curves/Curves.h"
#include "core/import/SoundfileInfo.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/gesture/GestureData.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/presenters/gesturelist/IGestureTable.h"

namespace tk::qel::core {

namespace {

// What a card shows of the gesture; fields it does not show keep fixed
// defaults instead of the gesture's own.
GestureData makeRow(const Gesture& gesture) {
    GestureData row;
    row.name = gesture.getNameValue().get();
    row.key = gesture.getKeyValue().get();
    // The mix values are copied as they stand at this push. No listener is registered for them, so
    // a later change reaches the table only with the next push that something else causes.
    for (const auto& mix : kMixSettings)
        mix.slotOf(row) = mix.valueOf(gesture).get();
    row.trajectory = gesture.getTrajectoryValue().get();
    row.motion = makeInitialMotion();
    row.stereoWidth = makeInitialStereoWidth();
    row.soundfile = gesture.getSoundfileValue().get();
    // The display colour depends on the key as well as the stored colour, so row.key must be
    // filled before this line.
    row.color = gestureDisplayColor(gesture.getColorValue().get(), row.key);
    row.trimStart = 0.0f;
    row.trimEnd = 1.0f;
    row.fadeIn = 0.0f;
    row.fadeOut = 0.0f;
    row.renderOptions = RenderOptionsData{};
    return row;
}

// When the room has no sample for the soundfile, the sample name keeps its default and the other
// fields are still filled.
SoundfileInfo makeSoundfileInfo(const Gesture& gesture, const Room& room) {
    const std::string soundfile = gesture.getSoundfileValue().get();
    SoundfileInfo info;
    if (const Sample* sample = room.findSample(soundfile))
        info.sampleName = sample->name;
    info.duration = gesture.getAudioDurationValue().get();
    info.shareCount = soundfile.empty() ? 0 : static_cast<int>(room.getReferenceCount(soundfile));
    info.channelCount = room.findSampleChannelCount(soundfile);
    return info;
}

} // namespace

GestureTablePresenter::GestureTablePresenter(IGestureTable& table, Room& room)
    : table_(table)
    , room_(room)
    , subscribed_(
          [this](Gesture& gesture) {
              // Each value listened to here must also be released in the second function, or it
              // would keep a pointer to this presenter after its destruction.
              gesture.getNameValue().addListener(this);
              gesture.getKeyValue().addListener(this);
              gesture.getTrajectoryValue().addListener(this);
              gesture.getSoundfileValue().addListener(this);
              gesture.getColorValue().addListener(this);
              gesture.getAudioDurationValue().addListener(this);
          },
          [this](Gesture& gesture) {
              gesture.getAudioDurationValue().removeListener(this);
              gesture.getColorValue().removeListener(this);
              gesture.getSoundfileValue().removeListener(this);
              gesture.getTrajectoryValue().removeListener(this);
              gesture.getKeyValue().removeListener(this);
              gesture.getNameValue().removeListener(this);
          }) {
    room_.addListener(this);
    subscribed_.replace(room_.getGestures());
    push();
}

GestureTablePresenter::~GestureTablePresenter() {
    // Releasing the gestures calls back into the function above, so it is done while the presenter
    // is still whole.
    subscribed_.clear();
    room_.removeListener(this);
}

void GestureTablePresenter::gesturesChanged(const std::vector<std::unique_ptr<Gesture>>& gestures) {
    // Gestures are subscribed before the push, so a newly added one is already listened to when
    // its card appears.
    subscribed_.replace(gestures);
    push();
}

// The value does not say which gesture or field it belongs to, so it is ignored and everything is
// read again.
void GestureTablePresenter::valueChanged(std::string) {
    push();
}

void GestureTablePresenter::valueChanged(int) {
    push();
}

void GestureTablePresenter::valueChanged(float) {
    push();
}

void GestureTablePresenter::valueChanged(std::vector<TrajectoryNode>) {
    push();
}

void GestureTablePresenter::push() {
    const auto& gestures = room_.getGestures();
    std::vector<GestureData> rows;
    std::vector<SoundfileInfo> infos;
    rows.reserve(gestures.size());
    infos.reserve(gestures.size());
    // Both lists are filled in one pass, so entry i of each describes the same gesture.
    for (const auto& gesture : gestures) {
        rows.push_back(makeRow(*gesture));
        infos.push_back(makeSoundfileInfo(*gesture, room_));
    }
    table_.setGestures(rows);
    table_.setSoundfileInfos(infos);
}

} // namespace tk::qel::core
