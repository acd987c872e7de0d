// Starts JUCE's GUI support (message manager, fonts, image painting) once for
// the whole widget-kit test run, on the test thread. No display is needed.
#include <memory>

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace {

class JuceGuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { gui_ = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { gui_.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JuceGuiEnvironment);

} // namespace
