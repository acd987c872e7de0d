/*
 * Renders one sine voice, cutting each block at its MIDI events so that a note starts or stops on
 * its own sample. Key, phase and step carry over between blocks, and prepareToPlay silences the
 * voice and sets the rate that note-ons divide by. The state calls share just the atomic level
 * with rendering, which reads it once per block.
 */
#include "MinimalInstrument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tk::qel::bench {

MinimalInstrument::MinimalInstrument()
    : AudioProcessor(
          BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo(), true)) {}

const juce::String MinimalInstrument::getName() const {
    return "QEL Minimal Instrument";
}

void MinimalInstrument::prepareToPlay(double sampleRate, int) {
    // A rate of zero or below would break the division at note-on.
    sampleRate_ = sampleRate > 0.0 ? sampleRate : 48000.0;
    phase_ = 0.0;
    key_ = -1;
}

void MinimalInstrument::releaseResources() {}

void MinimalInstrument::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) {
    buffer.clear();
    const float level = level_.load(std::memory_order_relaxed);
    int frame = 0;
    // frame outlives each call, so rendering resumes where the last call stopped: with one event
    // at 100 in a 512-frame block, frames 0-99 use the old key and 100-511 the new.
    const auto render = [&](int end) {
        for (; frame < end; ++frame) {
            if (key_ < 0)
                continue;
            const auto sample = static_cast<float>(std::sin(phase_)) * level;
            // Wrapping keeps the phase below two pi, so precision holds on long notes.
            phase_ = std::fmod(phase_ + step_, juce::MathConstants<double>::twoPi);
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                buffer.setSample(channel, frame, sample);
        }
    };
    for (const juce::MidiMessageMetadata event : midi) {
        render(std::min(event.samplePosition, buffer.getNumSamples()));
        const juce::MidiMessage message = event.getMessage();
        if (message.isNoteOn()) {
            key_ = message.getNoteNumber();
            // Key 69 is 440 Hz, about 0.0576 radians per frame at 48000 Hz.
            step_ = juce::MathConstants<double>::twoPi *
                    juce::MidiMessage::getMidiNoteInHertz(key_) / sampleRate_;
        } else if (message.isNoteOff() && message.getNoteNumber() == key_) {
            // Releasing an earlier key changes nothing: after 60 then 64, letting go of 60 leaves
            // 64 sounding.
            key_ = -1;
        }
    }
    render(buffer.getNumSamples());
}

bool MinimalInstrument::hasEditor() const {
    return false;
}

juce::AudioProcessorEditor* MinimalInstrument::createEditor() {
    return nullptr;
}

bool MinimalInstrument::acceptsMidi() const {
    return true;
}

bool MinimalInstrument::producesMidi() const {
    return false;
}

double MinimalInstrument::getTailLengthSeconds() const {
    return 0.0;
}

int MinimalInstrument::getNumPrograms() {
    return 1;
}

int MinimalInstrument::getCurrentProgram() {
    return 0;
}

void MinimalInstrument::setCurrentProgram(int) {}

const juce::String MinimalInstrument::getProgramName(int) {
    return {};
}

void MinimalInstrument::changeProgramName(int, const juce::String&) {}

void MinimalInstrument::getStateInformation(juce::MemoryBlock& destData) {
    const float level = level_.load(std::memory_order_relaxed);
    destData.replaceAll(&level, sizeof(level));
}

void MinimalInstrument::setStateInformation(const void* data, int sizeInBytes) {
    if (data == nullptr || sizeInBytes != static_cast<int>(sizeof(float)))
        return;
    float level = 0.0f;
    std::memcpy(&level, data, sizeof(level));
    // NaN and infinity leave the current level; finite values are clamped, so 1.5 becomes 1.
    if (std::isfinite(level))
        level_.store(juce::jlimit(0.0f, 1.0f, level), std::memory_order_relaxed);
}

} // namespace tk::qel::bench

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() {
    return new tk::qel::bench::MinimalInstrument();
}
