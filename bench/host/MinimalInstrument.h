#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace tk::qel::bench {

// The smallest instrument a JUCE plug-in makes: one sine voice that follows
// the last key pressed, a level the host stores in its state, no editor. The
// session benchmark loads it beside QEL as what any JUCE instrument costs a
// host. [audio thread] for the block; the rest [message thread].
class MinimalInstrument final : public juce::AudioProcessor {
public:
    MinimalInstrument();

    const juce::String getName() const override;
    void prepareToPlay(double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    double getTailLengthSeconds() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& name) override;

    // The state is the level, four bytes.
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

private:
    std::atomic<float> level_{0.25f};
    double sampleRate_ = 48000.0;
    double phase_ = 0.0;
    double step_ = 0.0;
    int key_ = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MinimalInstrument)
};

} // namespace tk::qel::bench
