#pragma once

// What the console host's tests share: room.json text as the plug-in writes
// it, WAV files, the host state blob, the built VST3's description, and the
// readings of what came out.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/storage/IJsonSerializer.h"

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

// The blob of the host's VST3 state: the component's own state bytes.
juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& instance);
// Hands the instance a host state whose component state is `blob`, as a host
// restoring a session does.
void restoreBlob(juce::AudioPluginInstance& instance, const std::string& blob);

// The description of the VST3 this build made; false when it is not there.
bool describeBuiltPlugin(juce::VST3PluginFormat& format, juce::PluginDescription& description);
// An instance of the described plug-in, prepared to play at `rate` in blocks
// of at most `block` frames; null when it cannot be made.
std::unique_ptr<juce::AudioPluginInstance>
createPreparedInstance(juce::VST3PluginFormat& format, const juce::PluginDescription& description,
                       double rate, int block);

} // namespace tk::qel::host
