#pragma once

#include "core/model/IGestureCollection.h"
#include "core/model/RoomJsonCondition.h"
#include "core/model/Sample.h"
#include "core/values/IValue.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk::qel::core {

class Gesture;
class IFactory;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class ISamplePool;

// The open room of one plug-in instance: identifier, name, size (metres),
// master gain (dB) and wall acoustics as observable values, its ordered
// gestures and its imported sounds. A room is open exactly while the
// identifier holds a value (the name of the room's folder). Converts itself
// to and from room.json text. Values are not range-checked here: whoever
// sets them keeps them in range.
//
// Message thread only; no locks, so never used from two threads at once.
class Room {
public:
    explicit Room(std::unique_ptr<IJsonSerializer> serializer);
    Room(std::unique_ptr<IJsonSerializer> serializer, const IFactory& factory);
    ~Room();

    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    IValue<std::optional<std::string>>& getUuidValue() { return *uuid; }
    const IValue<std::optional<std::string>>& getUuidValue() const { return *uuid; }
    IValue<std::string>& getNameValue() { return *name; }
    const IValue<std::string>& getNameValue() const { return *name; }
    IValue<float>& getWidthValue() { return *width; }
    const IValue<float>& getWidthValue() const { return *width; }
    IValue<float>& getHeightValue() { return *height; }
    const IValue<float>& getHeightValue() const { return *height; }
    IValue<float>& getDepthValue() { return *depth; }
    const IValue<float>& getDepthValue() const { return *depth; }
    IValue<float>& getMasterGainValue() { return *masterGain; }
    const IValue<float>& getMasterGainValue() const { return *masterGain; }
    IValue<float>& getAbsorptionValue() { return *absorption; }
    const IValue<float>& getAbsorptionValue() const { return *absorption; }
    IValue<float>& getHFDampingValue() { return *hfDamping; }
    const IValue<float>& getHFDampingValue() const { return *hfDamping; }
    IValue<float>& getScatteringValue() { return *scattering; }
    const IValue<float>& getScatteringValue() const { return *scattering; }
    IValue<float>& getRT60Value() { return *rt60; }
    const IValue<float>& getRT60Value() const { return *rt60; }
    IGestureCollection& getGestureCollection() { return *gestureCollection; }
    const IGestureCollection& getGestureCollection() const { return *gestureCollection; }
    ISamplePool& getSamplePool() { return *samplePool; }
    const ISamplePool& getSamplePool() const { return *samplePool; }

    // Forwarded to the gesture collection.
    IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue();
    const IValue<std::optional<std::size_t>>& getSelectedGestureIndexValue() const;
    const std::vector<std::unique_ptr<Gesture>>& getGestures() const;
    std::vector<int> getGestureKeys() const;
    std::size_t getNumGesture() const;
    Gesture& getGesture(std::size_t index);
    const Gesture& getGesture(std::size_t index) const;
    void addGesture(const std::string& gestureName, int key);
    void duplicateGesture(std::size_t index, const std::string& gestureName, int key);
    void removeGesture(std::size_t index);
    void addListener(IGestureCollection::Listener* listener);
    void removeListener(IGestureCollection::Listener* listener);

    // Forwarded to the sample pool.
    const std::vector<Sample>& getSamples() const;
    const Sample* findSample(const std::string& fileName) const;
    int findSampleChannelCount(const std::string& fileName) const;
    bool isStereoSample(const std::string& fileName) const;
    void addSample(const Sample& sample);
    void removeSample(const std::string& fileName);

    // The number of gestures whose soundfile is exactly `fileName`.
    std::size_t getReferenceCount(const std::string& fileName) const;

    // Empties the gestures and the samples and sets the master gain to 0 dB;
    // name, size, acoustics and identifier stay.
    void clear();

    // The room.json text of the room.
    std::string toJson() const;
    // Applies room.json text: the values the file holds validly, in the order
    // name, width, height, depth, master gain, absorption, HF damping,
    // scattering, RT60 (each listener hears its own change); then the sample
    // list (always replaced); then the gestures, when the file has a list of
    // them. The identifier never changes here. Text that does not parse
    // changes nothing and gives false.
    bool fromJson(const std::string& text);
    // How `text` would read, without applying it.
    RoomJsonCondition checkJson(const std::string& text) const;

private:
    std::unique_ptr<IJsonConverter> converter;
    std::unique_ptr<IGestureMapper> mapper;
    std::unique_ptr<IGestureCollection> gestureCollection;
    std::unique_ptr<ISamplePool> samplePool;
    std::unique_ptr<IValue<float>> width;
    std::unique_ptr<IValue<float>> height;
    std::unique_ptr<IValue<float>> depth;
    std::unique_ptr<IValue<float>> masterGain;
    std::unique_ptr<IValue<float>> absorption;
    std::unique_ptr<IValue<float>> hfDamping;
    std::unique_ptr<IValue<float>> scattering;
    std::unique_ptr<IValue<float>> rt60;
    std::unique_ptr<IValue<std::string>> name;
    std::unique_ptr<IValue<std::optional<std::string>>> uuid;
};

} // namespace tk::qel::core
