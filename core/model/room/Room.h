#pragma once

#include "core/model/gesture/IGestureCollection.h"
#include "core/model/room/RoomJsonCondition.h"
#include "core/model/sound/Sample.h"
#include "core/values/IValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk::qel::core {

class Gesture;
class IModelFactory;
class IValueFactory;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class IRoomEditListener;
class ISamplePool;
class RoomEdits;
struct RoomState;

// The open room of one plug-in instance: identifier, name, size (metres),
// master gain (dB) and wall acoustics as observable values, its ordered
// gestures and its imported sounds. A room is open exactly while the
// identifier holds a value (the name of the room's folder). Converts itself
// to and from room.json text. Values are not range-checked here: whoever
// sets them keeps them in range.
//
// [message thread] no locks, so never used from two threads at once.
class Room {
public:
    explicit Room(std::unique_ptr<IJsonSerializer> serializer);
    Room(std::unique_ptr<IJsonSerializer> serializer, const IModelFactory& models,
         const IValueFactory& values);
    ~Room();

    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    IValue<std::optional<std::string>>& getUuidValue() { return *uuid_; }
    const IValue<std::optional<std::string>>& getUuidValue() const { return *uuid_; }
    IValue<std::string>& getNameValue() { return *name_; }
    const IValue<std::string>& getNameValue() const { return *name_; }
    IValue<float>& getWidthValue() { return *width_; }
    const IValue<float>& getWidthValue() const { return *width_; }
    IValue<float>& getHeightValue() { return *height_; }
    const IValue<float>& getHeightValue() const { return *height_; }
    IValue<float>& getDepthValue() { return *depth_; }
    const IValue<float>& getDepthValue() const { return *depth_; }
    IValue<float>& getMasterGainValue() { return *masterGain_; }
    const IValue<float>& getMasterGainValue() const { return *masterGain_; }
    IValue<float>& getAbsorptionValue() { return *absorption_; }
    const IValue<float>& getAbsorptionValue() const { return *absorption_; }
    IValue<float>& getHFDampingValue() { return *hfDamping_; }
    const IValue<float>& getHFDampingValue() const { return *hfDamping_; }
    IValue<float>& getScatteringValue() { return *scattering_; }
    const IValue<float>& getScatteringValue() const { return *scattering_; }
    IValue<float>& getRT60Value() { return *rt60_; }
    const IValue<float>& getRT60Value() const { return *rt60_; }
    IGestureCollection& getGestureCollection() { return *gestureCollection_; }
    const IGestureCollection& getGestureCollection() const { return *gestureCollection_; }
    ISamplePool& getSamplePool() { return *samplePool_; }
    const ISamplePool& getSamplePool() const { return *samplePool_; }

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

    // Empties the gestures, then the samples, then sets the master gain to
    // 0 dB, so that a new room starts at unity gain; name, size, acoustics
    // and identifier stay.
    void clear();
    // Sets every setting the state holds, in the order of kRoomSettings (each
    // listener hears its own change); a setting the state lacks keeps its
    // value. Samples, gestures and the identifier stay.
    void setSettings(const RoomState& state);

    // Counts the edits of everything room.json holds (every saved setting of
    // the room and its gestures, the gesture list, the samples); only grows.
    std::uint64_t getRevision() const;
    // Listeners told of each step of the revision as it is made. Null and an
    // already registered listener are ignored.
    void addEditListener(IRoomEditListener* listener);
    void removeEditListener(IRoomEditListener* listener);
    // Whether the room has changed since room.json last held it: since the
    // revision a saver wrote (markSaved), or since a room.json that read
    // without repairs was applied. A room read with repairs differs from its
    // file from the start.
    bool hasUnsavedChanges() const;
    // A saver wrote the room as it stood at `revision`.
    void markSaved(std::uint64_t revision);

    // The room.json text of the room.
    std::string toJson() const;
    // Applies room.json text: the values the file holds validly, in the order
    // of kRoomSettings (name, width, height, depth, master gain, absorption,
    // HF damping, scattering, RT60; each listener hears its own change); then
    // the sample list (always replaced); then the gestures, when the file has
    // a list of them. The identifier never changes here. Text that does not
    // parse changes nothing and gives false; text read without repairs leaves
    // the room with no unsaved changes.
    bool fromJson(const std::string& text);
    // How `text` would read, without applying it.
    RoomJsonCondition checkJson(const std::string& text) const;
    // The sample files a room.json text names (its samples and its gestures'
    // sounds, as this room would read them); none when it does not read.
    std::optional<std::vector<std::string>> sampleNamesIn(const std::string& text) const;

private:
    // Replaces the samples, counting an edit when they differ.
    void setSamples(const std::vector<Sample>& samples);

    std::unique_ptr<IJsonConverter> converter_;
    std::unique_ptr<IGestureMapper> mapper_;
    std::unique_ptr<IGestureCollection> gestureCollection_;
    std::unique_ptr<ISamplePool> samplePool_;
    std::unique_ptr<IValue<float>> width_;
    std::unique_ptr<IValue<float>> height_;
    std::unique_ptr<IValue<float>> depth_;
    std::unique_ptr<IValue<float>> masterGain_;
    std::unique_ptr<IValue<float>> absorption_;
    std::unique_ptr<IValue<float>> hfDamping_;
    std::unique_ptr<IValue<float>> scattering_;
    std::unique_ptr<IValue<float>> rt60_;
    std::unique_ptr<IValue<std::string>> name_;
    std::unique_ptr<IValue<std::optional<std::string>>> uuid_;
    // Last: it listens to everything above.
    std::unique_ptr<RoomEdits> edits_;
    std::uint64_t savedRevision_ = 0;
};

} // namespace tk::qel::core
