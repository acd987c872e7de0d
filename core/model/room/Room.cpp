/*
 * Joins the room's settings, gesture list and sample pool into one model and turns it into
 * room.json text and back. Gesture and sample calls pass through to the collection and the pool.
 * Settings are walked through the kRoomSettings table for both saving and loading, with a
 * RoomState as the step between the model and the text. Whether the room has unsaved changes
 * follows from comparing the edit count in RoomEdits with the revision last marked as saved.
 */
#include "core/model/room/Room.h"

#include "core/factory/IModelFactory.h"
#include "core/factory/IValueFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/IGestureMapper.h"
#include "core/model/room/RoomEdits.h"
#include "core/model/room/RoomSettings.h"
#include "core/model/room/RoomState.h"
#include "core/model/sound/ISamplePool.h"
#include "core/storage/IJsonConverter.h"
#include "core/storage/IJsonSerializer.h"

namespace tk::qel::core {

Room::Room(std::unique_ptr<IJsonSerializer> serializer)
    : Room(std::move(serializer), modelFactory(), valueFactory()) {}

Room::Room(std::unique_ptr<IJsonSerializer> serializer, const IModelFactory& models,
           const IValueFactory& values)
    : converter_(models.createJsonConverter(std::move(serializer)))
    , mapper_(models.createGestureMapper())
    , gestureCollection_(models.createGestureCollection())
    , samplePool_(models.createSamplePool())
    , width_(values.createFloatValue(kRoomWidth.initial))
    , height_(values.createFloatValue(kRoomHeight.initial))
    , depth_(values.createFloatValue(kRoomDepth.initial))
    , masterGain_(values.createFloatValue(kMasterGain.initial))
    , absorption_(values.createFloatValue(kAbsorption.initial))
    , hfDamping_(values.createFloatValue(kHFDamping.initial))
    , scattering_(values.createFloatValue(kScattering.initial))
    , rt60_(values.createFloatValue(kRT60.initial))
    , name_(values.createStringValue(initialValueOf(kRoomName)))
    , uuid_(values.createOptionalStringValue(std::nullopt))
    , edits_(std::make_unique<RoomEdits>(*this)) {}

// Defined here because the header only forward-declares several types the members own. Members are
// destroyed in reverse order, so edits_ goes while the values it listens to still exist.
Room::~Room() = default;

IValue<std::optional<std::size_t>>& Room::getSelectedGestureIndexValue() {
    return gestureCollection_->getSelectedGestureIndexValue();
}

const IValue<std::optional<std::size_t>>& Room::getSelectedGestureIndexValue() const {
    return gestureCollection_->getSelectedGestureIndexValue();
}

const std::vector<std::unique_ptr<Gesture>>& Room::getGestures() const {
    return gestureCollection_->getGestures();
}

std::vector<int> Room::getGestureKeys() const {
    return gestureCollection_->getGestureKeys();
}

std::size_t Room::getNumGesture() const {
    return gestureCollection_->getNumGesture();
}

Gesture& Room::getGesture(std::size_t index) {
    return gestureCollection_->getGesture(index);
}

const Gesture& Room::getGesture(std::size_t index) const {
    return gestureCollection_->getGesture(index);
}

// The gesture calls note no edit themselves, unlike the sample calls below: RoomEdits hears of
// gesture changes as a listener.
void Room::addGesture(const std::string& gestureName, int key) {
    gestureCollection_->addGesture(gestureName, key);
}

void Room::duplicateGesture(std::size_t index, const std::string& gestureName, int key) {
    gestureCollection_->duplicateGesture(index, gestureName, key);
}

void Room::removeGesture(std::size_t index) {
    gestureCollection_->removeGesture(index);
}

void Room::addListener(IGestureCollection::Listener* listener) {
    gestureCollection_->addListener(listener);
}

void Room::removeListener(IGestureCollection::Listener* listener) {
    gestureCollection_->removeListener(listener);
}

const std::vector<Sample>& Room::getSamples() const {
    return samplePool_->getSamples();
}

const Sample* Room::findSample(const std::string& fileName) const {
    return samplePool_->findSample(fileName);
}

int Room::findSampleChannelCount(const std::string& fileName) const {
    return samplePool_->findSampleChannelCount(fileName);
}

bool Room::isStereoSample(const std::string& fileName) const {
    return samplePool_->isStereoSample(fileName);
}

void Room::addSample(const Sample& sample) {
    const std::size_t before = samplePool_->getSamples().size();
    samplePool_->addSample(sample);
    // The size tells whether the pool took the sample: 3 before and 4 after is one edit, 3 and 3
    // is none.
    if (samplePool_->getSamples().size() != before)
        edits_->note();
}

void Room::removeSample(const std::string& fileName) {
    const std::size_t before = samplePool_->getSamples().size();
    samplePool_->removeSample(fileName);
    // Removing a name that leaves the pool at the same size is not an edit.
    if (samplePool_->getSamples().size() != before)
        edits_->note();
}

void Room::setSamples(const std::vector<Sample>& samples) {
    // Equality covers the order too, so the same samples in another order count as an edit, while
    // emptying an empty pool does not.
    if (samplePool_->getSamples() == samples)
        return;
    samplePool_->setSamples(samples);
    edits_->note();
}

// Counts afresh over the gesture list on each call. An empty name counts the gestures without a
// sound.
std::size_t Room::getReferenceCount(const std::string& fileName) const {
    std::size_t count = 0;
    for (const auto& gesture : gestureCollection_->getGestures())
        if (gesture->getSoundfileValue().get() == fileName)
            ++count;
    return count;
}

void Room::clear() {
    // Gestures go first, so none is left naming a sample that the pool has already dropped.
    gestureCollection_->setGestures({});
    setSamples({});
    masterGain_->set(kMasterGain.initial);
}

void Room::setSettings(const RoomState& state) {
    forEachSetting(kRoomSettings, [this, &state](const auto& setting) {
        // Tests presence, not the value: a setting held as 0 is still applied.
        if (const auto& value = setting.slotOf(state))
            setting.valueOf(*this).set(*value);
    });
}

void Room::addEditListener(IRoomEditListener* listener) {
    edits_->addListener(listener);
}

void Room::removeEditListener(IRoomEditListener* listener) {
    edits_->removeListener(listener);
}

std::uint64_t Room::getRevision() const {
    return edits_->count();
}

bool Room::hasUnsavedChanges() const {
    // With the count at 5 and 5 marked, nothing is unsaved; the next edit makes it 6 and the room
    // differs.
    return edits_->count() != savedRevision_;
}

// The saver passes the revision its text was made from, not the current one. If 7 was written and
// an edit has since made it 8, the room still counts as unsaved.
void Room::markSaved(std::uint64_t revision) {
    savedRevision_ = revision;
}

std::string Room::toJson() const {
    RoomState state;
    forEachSetting(kRoomSettings, [this, &state](const auto& setting) {
        // A setting not flagged as saved leaves its slot in the state empty.
        if (setting.use.saved)
            setting.slotOf(state) = setting.valueOf(*this).get();
    });
    state.samples = samplePool_->getSamples();
    // The list is made present even without gestures, because fromJson() treats the two cases
    // differently: an empty list removes the room's gestures, an absent one keeps them.
    auto& gestures = state.gestures.emplace();
    for (const auto& gesture : gestureCollection_->getGestures())
        gestures.push_back(mapper_->toData(*gesture));
    return converter_->toJson(state);
}

bool Room::fromJson(const std::string& text) {
    const auto state = converter_->fromJson(text);
    // The whole text is read into a state before the room is touched, so a failure here leaves it
    // as it was.
    if (!state)
        return false;
    setSettings(*state);
    // Samples go in before the gestures, so whoever hears of the new gestures can already look up
    // their sounds.
    setSamples(state->samples);
    if (state->gestures) {
        // The full list is built first and handed over in one call, so the collection never holds
        // a half-loaded list.
        std::vector<std::unique_ptr<Gesture>> gestures;
        gestures.reserve(state->gestures->size());
        for (const auto& data : *state->gestures)
            gestures.push_back(mapper_->fromData(data));
        gestureCollection_->setGestures(std::move(gestures));
    }
    // The steps above may have raised the revision, so it is read only now: if loading took it
    // from 4 to 12, 12 is marked. After repairs the earlier mark stays.
    if (!state->repaired)
        markSaved(getRevision());
    return true;
}

// Names may repeat: a sample in the list that two gestures play appears three times.
std::optional<std::vector<std::string>> Room::sampleNamesIn(const std::string& text) const {
    const auto state = converter_->fromJson(text);
    if (!state)
        return std::nullopt;
    std::vector<std::string> names;
    for (const Sample& sample : state->samples)
        names.push_back(sample.uuid);
    // Gesture sounds are added even when the sample list lacks them, so a file that only a gesture
    // names is still reported.
    if (state->gestures)
        for (const GestureData& gesture : *state->gestures)
            if (!gesture.soundfile.empty())
                names.push_back(gesture.soundfile);
    return names;
}

// Uses the same converter as fromJson(), so the answer matches a real load: Unreadable is where
// that gives false, Repaired where it does not mark the room as saved.
RoomJsonCondition Room::checkJson(const std::string& text) const {
    const auto state = converter_->fromJson(text);
    if (!state)
        return RoomJsonCondition::Unreadable;
    return state->repaired ? RoomJsonCondition::Repaired : RoomJsonCondition::Intact;
}

} // namespace tk::qel::core
