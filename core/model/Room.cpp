/*
 * Joins a gesture collection, a sample pool and a set of observable values into one room. Gesture
 * and sample calls are passed straight on to those two parts, which hold the lists and their
 * rules. Saving gathers everything into a RoomState, with the mapper turning each gesture into
 * plain data, and the converter makes the text. Loading runs the other way: the text is parsed in
 * full first, then values, samples and gestures are applied in that order.
 */
#include "core/model/Room.h"

#include "core/Factory.h"
#include "core/model/Gesture.h"
#include "core/model/IGestureMapper.h"
#include "core/model/ISamplePool.h"
#include "core/model/RoomDefaults.h"
#include "core/storage/IJsonConverter.h"
#include "core/storage/IJsonSerializer.h"

namespace tk::qel::core {

namespace {

// An absent field leaves the value as it was, so it keeps what the room held before, not a
// default.
template <typename T>
void setIfPresent(IValue<T>& value, const std::optional<T>& source) {
    if (source)
        value.set(*source);
}

} // namespace

// The temporary factory lives only until the delegated constructor returns, so nothing it creates
// may keep a reference to it.
Room::Room(std::unique_ptr<IJsonSerializer> serializer)
    : Room(std::move(serializer), Factory()) {}

// The factory is used during construction only. The room starts without an identifier, so it is
// not open yet, and its name is empty.
Room::Room(std::unique_ptr<IJsonSerializer> serializer, const IFactory& factory)
    : converter(factory.createJsonConverter(std::move(serializer)))
    , mapper(factory.createGestureMapper())
    , gestureCollection(factory.createGestureCollection())
    , samplePool(factory.createSamplePool())
    , width(factory.createFloatValue(RoomDefaults::dimension))
    , height(factory.createFloatValue(RoomDefaults::dimension))
    , depth(factory.createFloatValue(RoomDefaults::dimension))
    , masterGain(factory.createFloatValue(RoomDefaults::masterGain))
    , absorption(factory.createFloatValue(RoomDefaults::absorption))
    , hfDamping(factory.createFloatValue(RoomDefaults::hfDamping))
    , scattering(factory.createFloatValue(RoomDefaults::scattering))
    , rt60(factory.createFloatValue(RoomDefaults::rt60))
    , name(factory.createStringValue(std::string()))
    , uuid(factory.createOptionalStringValue(std::nullopt)) {}

// Defined here because the header only forward-declares the types the unique_ptr members delete;
// this file includes their definitions.
Room::~Room() = default;

IValue<std::optional<std::size_t>>& Room::getSelectedGestureIndexValue() {
    return gestureCollection->getSelectedGestureIndexValue();
}

const IValue<std::optional<std::size_t>>& Room::getSelectedGestureIndexValue() const {
    return gestureCollection->getSelectedGestureIndexValue();
}

const std::vector<std::unique_ptr<Gesture>>& Room::getGestures() const {
    return gestureCollection->getGestures();
}

std::vector<int> Room::getGestureKeys() const {
    return gestureCollection->getGestureKeys();
}

std::size_t Room::getNumGesture() const {
    return gestureCollection->getNumGesture();
}

Gesture& Room::getGesture(std::size_t index) {
    return gestureCollection->getGesture(index);
}

const Gesture& Room::getGesture(std::size_t index) const {
    return gestureCollection->getGesture(index);
}

void Room::addGesture(const std::string& gestureName, int key) {
    gestureCollection->addGesture(gestureName, key);
}

void Room::duplicateGesture(std::size_t index, const std::string& gestureName, int key) {
    gestureCollection->duplicateGesture(index, gestureName, key);
}

void Room::removeGesture(std::size_t index) {
    gestureCollection->removeGesture(index);
}

void Room::addListener(IGestureCollection::Listener* listener) {
    gestureCollection->addListener(listener);
}

void Room::removeListener(IGestureCollection::Listener* listener) {
    gestureCollection->removeListener(listener);
}

const std::vector<Sample>& Room::getSamples() const {
    return samplePool->getSamples();
}

const Sample* Room::findSample(const std::string& fileName) const {
    return samplePool->findSample(fileName);
}

int Room::findSampleChannelCount(const std::string& fileName) const {
    return samplePool->findSampleChannelCount(fileName);
}

bool Room::isStereoSample(const std::string& fileName) const {
    return samplePool->isStereoSample(fileName);
}

void Room::addSample(const Sample& sample) {
    samplePool->addSample(sample);
}

void Room::removeSample(const std::string& fileName) {
    samplePool->removeSample(fileName);
}

// Counted afresh on each call by walking the gestures, so there is no stored count to keep in
// step. An empty `fileName` counts the gestures whose soundfile is empty.
std::size_t Room::getReferenceCount(const std::string& fileName) const {
    std::size_t count = 0;
    for (const auto& gesture : gestureCollection->getGestures())
        if (gesture->getSoundfileValue().get() == fileName)
            ++count;
    return count;
}

void Room::clear() {
    // Gestures go before samples, so no gesture still names a sound when the pool is emptied.
    gestureCollection->setGestures({});
    samplePool->setSamples({});
    masterGain->set(RoomDefaults::masterGain);
}

std::string Room::toJson() const {
    // The identifier is not put into the state, so the text never carries it from here.
    RoomState state;
    state.name = name->get();
    state.width = width->get();
    state.height = height->get();
    state.depth = depth->get();
    state.masterGain = masterGain->get();
    state.absorption = absorption->get();
    state.hfDamping = hfDamping->get();
    state.scattering = scattering->get();
    state.rt60 = rt60->get();
    state.samples = samplePool->getSamples();
    // The list is created even when there are no gestures. Left unset, it would mean that there is
    // no list, which fromJson() takes as a reason to keep the gestures it has.
    auto& gestures = state.gestures.emplace();
    for (const auto& gesture : gestureCollection->getGestures())
        gestures.push_back(mapper->toData(*gesture));
    return converter->toJson(state);
}

bool Room::fromJson(const std::string& text) {
    // Parsed completely before anything is set, which is what lets a failure leave the room
    // untouched.
    const auto state = converter->fromJson(text);
    if (!state)
        return false;
    // Each set takes effect at once, so a listener to the width still reads the old height and
    // depth.
    setIfPresent(*name, state->name);
    setIfPresent(*width, state->width);
    setIfPresent(*height, state->height);
    setIfPresent(*depth, state->depth);
    setIfPresent(*masterGain, state->masterGain);
    setIfPresent(*absorption, state->absorption);
    setIfPresent(*hfDamping, state->hfDamping);
    setIfPresent(*scattering, state->scattering);
    setIfPresent(*rt60, state->rt60);
    // Replaced before the gestures, so listeners told of the new gestures already find the new
    // sounds in the pool.
    samplePool->setSamples(state->samples);
    // An empty list differs from no list: the first removes all gestures, the second leaves them
    // alone.
    if (state->gestures) {
        // Built aside and handed over in one piece, so the collection announces a single change
        // however many gestures were read.
        std::vector<std::unique_ptr<Gesture>> gestures;
        gestures.reserve(state->gestures->size());
        for (const auto& data : *state->gestures)
            gestures.push_back(mapper->fromData(data));
        gestureCollection->setGestures(std::move(gestures));
    }
    return true;
}

RoomJsonCondition Room::checkJson(const std::string& text) const {
    // Uses the same converter as fromJson(), so Unreadable marks the text that fromJson() refuses.
    // Repaired text still loads there, since fromJson() does not look at the flag.
    const auto state = converter->fromJson(text);
    if (!state)
        return RoomJsonCondition::Unreadable;
    return state->repaired ? RoomJsonCondition::Repaired : RoomJsonCondition::Intact;
}

} // namespace tk::qel::core
