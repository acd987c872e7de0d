#include "HostSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "plugin/platform/JsonTextWriter.h"
#include "support/plugin/TestSoundFiles.h"

namespace tk::qel::host {

std::string RoomJsonText::serialize(const core::JsonValue& value) const {
    return writeJsonText(value);
}

std::optional<core::JsonValue> RoomJsonText::parse(const std::string&) const {
    return std::nullopt;
}

bool writeFloatWav(const juce::File& file, double rate,
                   const std::vector<std::vector<float>>& channels) {
    return !channels.empty() && test::writeSoundFile(file, false, rate, 32, channels);
}

std::vector<float> readWavChannel(const juce::File& file, int channel) {
    test::SoundFileFacts facts = test::readSoundFileFacts(file);
    if (channel < 0 || channel >= facts.channels)
        return {};
    return std::move(facts.samples[static_cast<std::size_t>(channel)]);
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

std::unique_ptr<juce::AudioPluginInstance>
createPreparedInstance(juce::VST3PluginFormat& format, const juce::PluginDescription& description,
                       double rate, int block) {
    juce::String error;
    auto instance = format.createInstanceFromDescription(description, rate, block, error);
    if (instance != nullptr)
        instance->prepareToPlay(rate, block);
    return instance;
}

} // namespace tk::qel::host
