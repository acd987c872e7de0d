#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <juce_audio_formats/juce_audio_formats.h>

namespace tk::qel::test {

// A description of a sound file as the format library reads it.
struct SoundFileFacts {
    double sampleRate = 0.0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatingPoint = false;
    std::vector<std::vector<float>> samples;
};

// `frames` samples of a sine per channel (channel c at frequency · (c + 1)),
// at 0.5 of full scale.
inline std::vector<std::vector<float>> sineChannels(int channels, int frames, double rate,
                                                    double frequency) {
    std::vector<std::vector<float>> result(static_cast<std::size_t>(channels),
                                           std::vector<float>(static_cast<std::size_t>(frames)));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            result[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] =
                static_cast<float>(0.5 * std::sin(2.0 * juce::MathConstants<double>::pi *
                                                  frequency * (c + 1) * i / rate));
    return result;
}

// Writes a sound file with the format library's own writer: WAV, or AIFF when
// `aiff` is set. Returns false when the writer refuses the settings.
inline bool writeSoundFile(const juce::File& file, bool aiff, double rate, int bits,
                           const std::vector<std::vector<float>>& channels) {
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        return false;
    std::unique_ptr<juce::AudioFormat> format;
    if (aiff)
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();
    std::unique_ptr<juce::AudioFormatWriter> writer(format->createWriterFor(
        stream.get(), rate, static_cast<unsigned int>(channels.size()), bits, {}, 0));
    if (writer == nullptr)
        return false;
    (void)stream.release();
    std::vector<const float*> pointers;
    for (const auto& channel : channels)
        pointers.push_back(channel.data());
    pointers.push_back(nullptr);
    const int frames = channels.empty() ? 0 : static_cast<int>(channels.front().size());
    return writer->writeFromFloatArrays(pointers.data(), static_cast<int>(channels.size()), frames);
}

// The file as the format library reads it; no channels when it does not open.
inline SoundFileFacts readSoundFileFacts(const juce::File& file) {
    SoundFileFacts facts;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return facts;
    facts.sampleRate = reader->sampleRate;
    facts.channels = static_cast<int>(reader->numChannels);
    facts.bitsPerSample = static_cast<int>(reader->bitsPerSample);
    facts.floatingPoint = reader->usesFloatingPointData;
    const auto frames = static_cast<int>(reader->lengthInSamples);
    facts.samples.assign(static_cast<std::size_t>(facts.channels),
                         std::vector<float>(static_cast<std::size_t>(frames)));
    std::vector<float*> pointers;
    for (auto& channel : facts.samples)
        pointers.push_back(channel.data());
    reader->read(pointers.data(), facts.channels, 0, frames);
    return facts;
}

} // namespace tk::qel::test
