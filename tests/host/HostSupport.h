#pragma once

// What the console host's tests share: writing sound files, reaching an
// instance's state blob as a DAW does, loading the built VST3.
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/IJsonSerializer.h"
#include "plugin/platform/JsonTextWriter.h"

namespace tk::qel::host {

// room.json as the plug-in writes it, for preparing rooms; this host never
// parses.
class RoomJsonText final : public core::IJsonSerializer {
public:
    std::string serialize(const core::JsonValue& value) const override {
        return writeJsonText(value);
    }
    std::optional<core::JsonValue> parse(const std::string&) const override {
        return std::nullopt;
    }
};

inline bool writeFloatWav(const juce::File& file, double rate,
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
                                        static_cast<int>(channels.front().size()));
}

// The blob of the host's VST3 state: the component's own state bytes.
inline juce::MemoryBlock componentStateOf(juce::AudioPluginInstance& instance) {
    juce::MemoryBlock state;
    instance.getStateInformation(state);
    juce::MemoryBlock component;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary(state.getData(),
                                                          static_cast<int>(state.getSize())))
        if (auto* element = xml->getChildByName("IComponent"))
            component.fromBase64Encoding(element->getAllSubText());
    return component;
}

// Hands the instance a host state whose component state is `blob`, as a host
// restoring a session does.
inline void restoreBlob(juce::AudioPluginInstance& instance, const std::string& blob) {
    juce::XmlElement state("VST3PluginState");
    state.createNewChildElement("IComponent")
        ->addTextElement(juce::MemoryBlock(blob.data(), blob.size()).toBase64Encoding());
    juce::MemoryBlock data;
    juce::AudioProcessor::copyXmlToBinary(state, data);
    instance.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
}

// The description of the built VST3 bundle; none when it is not found once.
inline std::unique_ptr<juce::PluginDescription> findBuiltPlugin(juce::VST3PluginFormat& format) {
    const juce::File binary(QEL_VST3_BINARY);
    const juce::File bundle = binary.getParentDirectory().getParentDirectory().getParentDirectory();
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, bundle.getFullPathName());
    if (found.size() != 1)
        return nullptr;
    return std::make_unique<juce::PluginDescription>(*found[0]);
}

} // namespace tk::qel::host
