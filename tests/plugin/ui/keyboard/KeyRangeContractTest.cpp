// The keyboard's visible window, run over the fake the presenter tests use
// and over the real adapter on the scrolling keyboard: the window moves at
// once within the keyboard's limits, and a change is reported later, once,
// whatever moved it.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/ui/keyboard/KeyRangeAdapter.h"
#include "support/plugin/MessageLoop.h"
#include "support/views/FakeKeyRange.h"
#include "support/views/ViewContract.h"
#include "uicore/keyboard/KeyboardView.h"

namespace tk::qel {
namespace {

using core::KeyWindow;

// The same typed tests run once for each harness, so the fake can't drift from the behaviour of
// the real adapter. A test moves the window through view() or scroll(), reads it back at once, and
// then calls settle() to have the pending report delivered to the recorder. Both harnesses have to
// start at keys 36 to 83, a window of 48 keys, since the expected numbers are shared.
struct KeyRangeRecorder : core::IKeyRange::Listener {
    void visibleWindowChanged(const KeyWindow& window) override { windows.push_back(window); }
    int heard() const { return static_cast<int>(windows.size()); }
    std::vector<KeyWindow> windows;
};

// Each harness gives the view (view()), lets the user scroll the keyboard
// itself (scroll()) and runs the message loop that delivers reports
// (settle()).
struct FakeKeyRangeHarness {
    test::FakeKeyRange fake;
    core::IKeyRange& view() { return fake; }
    void scroll(int first) { fake.state()->scrollTo(first); }
    // Stands in for the message loop: pending reports go out here.
    void settle() { fake.state()->deliverPending(); }
};

struct KeyRangeAdapterHarness {
    // The size decides how many keys are visible, and at this one the window must hold the same 48
    // keys as the fake's.
    KeyRangeAdapterHarness() { keyboard.setSize(560, 80); }
    core::IKeyRange& view() { return adapter; }
    // Moves the keyboard directly and bypasses the adapter, which has to notice the change by
    // itself.
    void scroll(int first) { keyboard.setLowestVisibleKey(first); }
    void settle() { test::runMessages(50); }

    // Each of these three is built on the one before, so their order can't be changed.
    juce::MidiKeyboardState state;
    uicore::KeyboardView keyboard{state};
    KeyRangeAdapter adapter{keyboard};
};

template <typename Harness>
using KeyRangeContract = test::ViewContract<Harness>;
using KeyRangeHarnesses = ::testing::Types<FakeKeyRangeHarness, KeyRangeAdapterHarness>;
TYPED_TEST_SUITE(KeyRangeContract, KeyRangeHarnesses);

TYPED_TEST(KeyRangeContract, ListenersRegisterOnceAndARemovedOneHearsNothing) {
    // Key 60 differs from the starting key 36, so the move is a change that listeners should hear
    // about.
    test::expectListenerRules<TypeParam, KeyRangeRecorder>(
        this->h, [](TypeParam& harness) { harness.view().setFirstVisibleKey(60); });
}

TYPED_TEST(KeyRangeContract, TheWindowMovesAtOnceWithinTheLimitsAndIsReportedLaterOnce) {
    struct Step {
        const char* what;
        int first;
        KeyWindow expected;
        bool reported;
    };
    // Each step starts from the window the previous one left. With 48 keys shown the highest first
    // key is 128 - 48 = 80, so 200 becomes 80, and 90 after it changes nothing.
    const std::vector<Step> steps{
        {"a key in range", 45, {45, 92}, true},
        {"beyond the highest first key", 200, {80, 127}, true},
        {"beyond it again: no change", 90, {80, 127}, false},
        {"below the lowest", -5, {0, 47}, true},
        {"the same key", 0, {0, 47}, false},
    };
    auto& keys = this->h;
    EXPECT_EQ(keys.view().getVisibleWindow(), (KeyWindow{36, 83})) << "the keyboard's start";
    KeyRangeRecorder recorder;
    keys.view().addListener(&recorder);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        recorder.windows.clear();
        keys.view().setFirstVisibleKey(step.first);
        EXPECT_EQ(keys.view().getVisibleWindow(), step.expected) << "moved before the call returns";
        EXPECT_TRUE(recorder.windows.empty()) << "reported later";
        keys.settle();
        EXPECT_EQ(recorder.windows,
                  step.reported ? std::vector<KeyWindow>{step.expected} : std::vector<KeyWindow>{});
    }
    // The recorder is a local and is destroyed before the harness, so it must not stay registered.
    keys.view().removeListener(&recorder);
}

TYPED_TEST(KeyRangeContract, MovesBeforeTheLoopRunsGiveOneReportOfTheLastWindowWhateverMovedThem) {
    auto& keys = this->h;
    KeyRangeRecorder recorder;
    keys.view().addListener(&recorder);
    keys.view().setFirstVisibleKey(10);
    // A scroll by the user between two calls must join the same pending report.
    keys.scroll(20);
    keys.view().setFirstVisibleKey(30);
    keys.settle();
    // Only the last position counts: 30 to 30 + 47 = 77, with no trace of 10 or 20.
    EXPECT_EQ(recorder.windows, (std::vector<KeyWindow>{{30, 77}}));
    keys.scroll(64);
    keys.settle();
    EXPECT_EQ(recorder.windows, (std::vector<KeyWindow>{{30, 77}, {64, 111}}));
    keys.view().removeListener(&recorder);
}

} // namespace
} // namespace tk::qel
