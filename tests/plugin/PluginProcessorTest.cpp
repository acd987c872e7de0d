#include <gtest/gtest.h>

#include "plugin/PluginProcessor.h"

namespace tk::qel {
namespace {

struct JuceScope {
    juce::ScopedJuceInitialiser_GUI gui;
};

TEST(PluginProcessor, IsAnInstrumentWithOneStereoOutputAndNoInput)
{
    JuceScope scope;
    PluginProcessor processor;
    EXPECT_EQ(processor.getName(), juce::String("QEL"));
    EXPECT_EQ(processor.getBusCount(true), 0);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(false, 0)->getName(), juce::String("Output"));
    EXPECT_EQ(processor.getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
}

TEST(PluginProcessor, AcceptsOnlyAStereoMainOutput)
{
    JuceScope scope;
    PluginProcessor processor;
    juce::AudioProcessor::BusesLayout stereo;
    stereo.outputBuses.add(juce::AudioChannelSet::stereo());
    juce::AudioProcessor::BusesLayout mono;
    mono.outputBuses.add(juce::AudioChannelSet::mono());
    const juce::AudioProcessor::BusesLayout none;
    EXPECT_TRUE(processor.isBusesLayoutSupported(stereo));
    EXPECT_FALSE(processor.isBusesLayoutSupported(mono));
    EXPECT_FALSE(processor.isBusesLayoutSupported(none));
}

} // namespace
} // namespace tk::qel
