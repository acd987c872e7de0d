// The status line's tooltip source, run over the fake the presenter tests use
// and over the real adapter in a window under the real pointer: a report only
// when the text under the pointer changes, the text read back, and the
// listener rules.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "support/views/FakeTooltipSource.h"
#include "support/views/ViewContract.h"
#include "support/xvfb/PointerWarp.h"

namespace tk::qel {
namespace {

// What the pointer visits: two elements with one tooltip, one with another,
// and a part of the scope with none.
enum Element { kPlay, kPlayAgain, kStop, kNothing };
const std::array<std::string, 4> kTips{"Play", "Play", "Stop", ""};

struct TooltipRecorder : core::ITooltipSource::Listener {
    void tooltipChanged(const std::string& tip) override { tips.push_back(tip); }
    int heard() const { return static_cast<int>(tips.size()); }
    std::vector<std::string> tips;
};

// Each harness gives the view (view()), moves the pointer over an element
// (hover()) and lets the source look (settle()).
struct FakeTooltipSourceHarness {
    test::FakeTooltipSource fake;
    core::ITooltipSource& view() { return fake; }
    void hover(Element e) { fake.state()->hover(kTips[e]); }
    void settle() {}
};

struct TooltipSourceAdapterHarness {
    struct Window : juce::Component {
        Window() {
            int x = 0;
            for (auto* button : {&play, &playAgain, &stop}) {
                button->setBounds(x, 0, 80, 40);
                addAndMakeVisible(button);
                x += 100;
            }
            play.setTooltip(kTips[kPlay]);
            playAgain.setTooltip(kTips[kPlayAgain]);
            stop.setTooltip(kTips[kStop]);
            bare.setBounds(0, 60, 280, 40);
            addAndMakeVisible(bare);
            setBounds(100, 100, 300, 100);
            setOpaque(true);
        }
        ~Window() override { removeAllChildren(); }
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

        juce::TextButton play, playAgain, stop;
        juce::Component bare;
    };

    TooltipSourceAdapterHarness() {
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.setVisible(true);
    }
    ~TooltipSourceAdapterHarness() { window.removeFromDesktop(); }

    core::ITooltipSource& view() { return adapter; }
    void hover(Element e) {
        juce::Component* over[] = {&window.play, &window.playAgain, &window.stop, &window.bare};
        const auto centre = over[e]->getBounds().getCentre();
        const auto global = window.localPointToGlobal(centre);
        EXPECT_EQ(test::warpPointer(window, global), global) << "the server's pointer moved";
    }
    // One look, as a mouse event over the scope makes it.
    void settle() { adapter.poll(); }

    Window window;
    TooltipSourceAdapter adapter{window};
};

template <typename Harness>
class TooltipSourceContract : public ::testing::Test {
protected:
    void SetUp() override {
        if constexpr (std::is_same_v<Harness, TooltipSourceAdapterHarness>) {
            ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
                << "this test runs under Xvfb";
        }
        harness = std::make_unique<Harness>();
    }
    std::unique_ptr<Harness> harness;
};
using TooltipSourceHarnesses =
    ::testing::Types<FakeTooltipSourceHarness, TooltipSourceAdapterHarness>;
TYPED_TEST_SUITE(TooltipSourceContract, TooltipSourceHarnesses);

TYPED_TEST(TooltipSourceContract, ListenersRegisterOnceAndARemovedOneHearsNothing) {
    test::expectListenerRules<TypeParam, TooltipRecorder>(*this->harness,
                                                          [](TypeParam& h) { h.hover(kStop); });
}

TYPED_TEST(TooltipSourceContract, OnlyANewTextIsReportedAndTheTextUnderThePointerIsReadBack) {
    auto& h = *this->harness;
    EXPECT_EQ(h.view().getTooltip(), "") << "nothing before the first look";
    TooltipRecorder recorder;
    h.view().addListener(&recorder);
    for (const Element e : {kPlay, kPlayAgain, kStop, kNothing, kStop}) {
        SCOPED_TRACE(e);
        h.hover(e);
        h.settle();
        EXPECT_EQ(h.view().getTooltip(), kTips[e]);
    }
    EXPECT_EQ(recorder.tips, (std::vector<std::string>{"Play", "Stop", "", "Stop"}))
        << "nothing between two elements of the same text";
    h.view().removeListener(&recorder);
}

} // namespace
} // namespace tk::qel
