#pragma once

// What the console host's tests share: room.json text as the plug-in writes
// it, WAV files, rooms prepared on disk, the host state blob, the VST3's
// description, runs of an instance, and the readings of what came out.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/storage/IJsonSerializer.h"

namespace Steinberg::Vst {
class IComponent;
}

namespace tk::qel::host {

// room.json as the plug-in writes it; the host never parses.
class RoomJsonText final : public core::IJsonSerializer {
public:
    std::string serialize(const core::JsonValue& value) const override;
    std::optional<core::JsonValue> parse(const std::string&) const override;
};

// A 32-bit float WAV of the channels (all of one length).
bool writeFloatWav(const juce::File& file, double rate,
                   const std::vector<std::vector<float>>& channels);
// Channel `channel` of a sound file; empty when it does not read.
std::vector<float> readWavChannel(const juce::File& file, int channel);

std::set<std::string> fileNamesIn(const juce::File& folder);

// The largest magnitude of samples [from, to), clamped to the signal.
float peak(const std::vector<float>& samples, int from, int to);
// The largest |x[i] - x[i - 1]| for i in (from, to), clamped to the signal.
float largestStep(const std::vector<float>& samples, int from, int to);
double rms(const std::vector<float>& samples, int from, int to);
// The energy centroid of [from, to): the mean frame weighted by the squared
// samples. It moves exactly with a delay of a band-limited sound, fractions
// of a frame included, and does not jump between equal peaks.
double energyCentroid(const std::vector<float>& samples, int from, int to);

// The plug-in's VST3 component behind the instance, to ask it for an
// interface as any VST3 host would; null for another kind of instance.
Steinberg::Vst::IComponent* vst3ComponentOf(juce::AudioPluginInstance& instance);

// The latency the plug-in reports once the host has taken it in: a plug-in
// tells a latency change through a restart request from its own message
// thread, which reaches the host's message loop a while later on a busy
// machine. Runs the host's message loop until the host's figure equals the
// one the plug-in's audio processor gives now (at most a minute) and returns
// it; -1 when the two never agree.
int settledLatency(juce::AudioPluginInstance& instance);

// The blob of the host's VST3 state: the component's own state bytes.
juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& instance);
// Hands the instance a host state whose component state is `blob`, as a host
// restoring a session does.
void restoreBlob(juce::AudioPluginInstance& instance, const std::string& blob);

// Names the bundle to load in place of the one this build made (an installed
// copy); its description must come from inside that bundle.
inline constexpr const char* kBundleVariable = "QEL_VST3_BUNDLE";

// The bundle this build made, or the one kBundleVariable names.
juce::File pluginBundle();
// The module binary inside pluginBundle().
juce::File pluginModuleBinary();

// The description of the VST3 this build made, or of the bundle that
// kBundleVariable names; false when it is not there.
bool describeBuiltPlugin(juce::VST3PluginFormat& format, juce::PluginDescription& description);
// An instance of the described plug-in, prepared to play at `rate` in blocks
// of at most `block` frames; null when it cannot be made.
std::unique_ptr<juce::AudioPluginInstance>
createPreparedInstance(juce::VST3PluginFormat& format, const juce::PluginDescription& description,
                       double rate, int block);

// ---- A room of one gesture, prepared on disk --------------------------------

inline constexpr int kPreparedRoomKey = 60;

// A room with one gesture on kPreparedRoomKey, as prepared on disk.
struct PreparedRoom {
    std::string uuid;
    juce::File folder;
    std::string binauralizedName;
    juce::File render() const {
        return folder.getChildFile("binauralized").getChildFile(binauralizedName);
    }
};

struct RoomRecipe {
    const char* name;
    std::vector<float> dry; // mono, at 48 kHz
    float sendDb;
    float rt60;
    bool directOnly;
};

// Writes the room (3 m cube, the sound 0.6 m ahead of the listener) with its
// sample and dry file into the store under $XDG_DATA_HOME; the plug-in renders
// it on its own.
PreparedRoom prepareRoom(const RoomRecipe& recipe);

// A room of one gesture per sound, on keys kPreparedRoomKey, +2, +4, ...,
// each with its own mono sample at 48 kHz (written as its dry file too), at
// the default room and render settings; the plug-in renders it on its own.
struct PreparedRoomOfSounds {
    std::string uuid;
    juce::File folder;
    // The names the gestures' renders will have, in the gestures' order.
    std::vector<std::string> binauralizedNames;
    // Every gesture's render is in the room's "binauralized" folder.
    bool rendersStored() const;
};

PreparedRoomOfSounds prepareRoomOfSounds(const std::string& name,
                                         const std::vector<std::vector<float>>& sounds);

// ---- Running an instance ----------------------------------------------------

struct Note {
    long long frame;
    bool on = true;
};

// A host run's left and right output.
struct Output {
    std::vector<float> left;
    std::vector<float> right;
};

// Runs the instance for `frames` frames in blocks of the sizes `nextBlock`
// gives, with notes of kPreparedRoomKey at their frames.
template <typename NextBlock>
Output play(juce::AudioPluginInstance& instance, const std::vector<Note>& notes, long long frames,
            NextBlock nextBlock) {
    Output out;
    out.left.reserve(static_cast<std::size_t>(frames) + 4096);
    out.right.reserve(static_cast<std::size_t>(frames) + 4096);
    juce::AudioBuffer<float> buffer(2, 4096);
    std::size_t next = 0;
    for (long long start = 0; start < frames;) {
        const int size = nextBlock();
        juce::MidiBuffer midi;
        while (next < notes.size() && notes[next].frame < start + size) {
            const auto offset = static_cast<int>(notes[next].frame - start);
            midi.addEvent(notes[next].on ? juce::MidiMessage::noteOn(1, kPreparedRoomKey, 0.9f)
                                         : juce::MidiMessage::noteOff(1, kPreparedRoomKey),
                          offset);
            ++next;
        }
        buffer.setSize(2, size, false, false, true);
        buffer.clear();
        instance.processBlock(buffer, midi);
        out.left.insert(out.left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + size);
        out.right.insert(out.right.end(), buffer.getReadPointer(1),
                         buffer.getReadPointer(1) + size);
        start += size;
    }
    return out;
}

Output playFixed(juce::AudioPluginInstance& instance, const std::vector<Note>& notes,
                 long long frames, int block);

void dispatchFor(int milliseconds);

// Restores the room into the instance and waits until its render is on disk;
// then one offline block, which waits until the instance has settled (the
// render loaded into its player). False when the render did not come.
bool openAndRender(juce::AudioPluginInstance& instance, const PreparedRoom& room);

} // namespace tk::qel::host
