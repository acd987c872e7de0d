#include "HostSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "plugin/platform/JsonTextWriter.h"

namespace tk::qel::host {

std::string RoomJsonText::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

std::optional<core::JsonValue> RoomJsonText::parse(const std::string&) const {
    return std::nullopt;
}

bool writeFloatWav(const juce::File& file, double rate,
                   const std::vector<std::vector<float>>& channels) {
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk() || channels.empty())
        return false;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(stream.get(), rate, static_cast<unsigned>(channels.size()), 32, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& channel : channels)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(channels.size()),
                                        static_cast<int>(channels[0].size()));
}

std::vector<float> readWavChannel(const juce::File& file, int channel) {
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader(
        wav.createReaderFor(file.createInputStream().release(), true));
    if (reader == nullptr || channel >= static_cast<int>(reader->numChannels))
        return {};
    const auto frames = static_cast<int>(reader->lengthInSamples);
    juce::AudioBuffer<float> buffer(static_cast<int>(reader->numChannels), frames);
    reader->read(&buffer, 0, frames, 0, true, true);
    return {buffer.getReadPointer(channel), buffer.getReadPointer(channel) + frames};
}

std::set<std::string> fileNamesIn(const juce::File& folder) {
    std::set<std::string> names;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false))
        names.insert(file.getFileName().toStdString());
    return names;
}

namespace {
int clampedEnd(const std::vector<float>& samples, int to) {
    return std::min(to, static_cast<int>(samples.size()));
}
} // namespace

float peak(const std::vector<float>& samples, int from, int to) {
    float result = 0.0f;
    for (int i = std::max(from, 0); i < clampedEnd(samples, to); ++i)
        result = std::max(result, std::abs(samples[static_cast<std::size_t>(i)]));
    return result;
}

float largestStep(const std::vector<float>& samples, int from, int to) {
    float result = 0.0f;
    for (int i = std::max(from, 0) + 1; i < clampedEnd(samples, to); ++i)
        result = std::max(result, std::abs(samples[static_cast<std::size_t>(i)] -
                                           samples[static_cast<std::size_t>(i - 1)]));
    return result;
}

double rms(const std::vector<float>& samples, int from, int to) {
    double sum = 0.0;
    const int end = clampedEnd(samples, to);
    from = std::max(from, 0);
    for (int i = from; i < end; ++i)
        sum += static_cast<double>(samples[static_cast<std::size_t>(i)]) *
               samples[static_cast<std::size_t>(i)];
    return std::sqrt(sum / std::max(end - from, 1));
}

double energyCentroid(const std::vector<float>& samples, int from, int to) {
    double weighted = 0.0;
    double energy = 0.0;
    for (int i = std::max(from, 0); i < clampedEnd(samples, to); ++i) {
        const double power = static_cast<double>(samples[static_cast<std::size_t>(i)]) *
                             samples[static_cast<std::size_t>(i)];
        weighted += power * i;
        energy += power;
    }
    return energy > 0.0 ? weighted / energy : static_cast<double>(from);
}

juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& instance) {
    juce::MemoryBlock state;
    instance.getStateInformation(state);
    juce::MemoryBlock component;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(),
                                                          static_cast<int>(state.getSize())))
        if (auto* element = xml->getChildByName("IComponent"))
            component.fromBase64Encoding(element->getAllSubText());
    return component;
}

void restoreBlob(juce::AudioPluginInstance& instance, const std::string& blob) {
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(blob.data(), blob.size()).toBase64Encoding());
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary(state, data);
    instance.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
}

bool describeBuiltPlugin(juce::VST3PluginFormat& format, juce::PluginDescription& description) {
    const juce::File binary(QEL_VST3_BINARY);
    const juce::File bundle = binary.getParentDirectory().getParentDirectory().getParentDirectory();
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.size() != 1)
        return false;
    description = *found[0];
    return true;
}

juce::File makeSuiteFolder(const char* name) {
    const char* runnerFolder = std::getenv("QEL_TEST_TMP");
    const juce::File parent = runnerFolder != nullptr && runnerFolder[0] == '/'
                                  ? juce::File(juce::String::fromUTF8(runnerFolder))
                                  : juce::File::getSpecialLocation(juce::File::tempDirectory);
    (void)parent.createDirectory();
    const juce::File base = parent.getNonexistentChildFile(name, "");
    (void)base.getChildFile("data").createDirectory();
    (void)base.getChildFile("tmp").createDirectory();
    ::setenv("XDG_DATA_HOME", base.getChildFile("data").getFullPathName().toRawUTF8(), 1);
    ::setenv("TMPDIR", base.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
    return base;
}

} // namespace tk::qel::host
