// A click that closes the panel its button sits on must not leave JUCE's
// press flash ticking: nothing would ever paint the button again, and the
// idle window would wake ten times a second for as long as it lives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/plugin/MessageLoop.h"
#include "support/uicore/HeadlessWindow.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/TimerThreadWakeups.h"
#include "uicore/buttons/ReleasingButton.h"

namespace tk::uicore {
namespace {

using testing::HeadlessWindow;
using testing::SyntheticMouse;
using testing::timerThreadWakeupsPerSecond;

// The span handed to both measurements of a case, so the idle rate and the rate after the click
// are taken the same way and can be compared.
constexpr int kSpell = 1500;

TEST(ReleasingButton, AClickThatHidesItsPanelLeavesNoTimerTicking) {
    struct ClickCase {
        const char* name;
        bool releasing;
        // A quick mouse click, or a press from the keyboard or accessibility.
        std::function<void(juce::Button&)> click;
    };
    const auto mouse = [](juce::Button& button) {
        SyntheticMouse pointer(button);
        pointer.press(5, 5);
        pointer.release(5, 5);
    };
    // triggerClick only posts a message, so onClick has not run when this returns; the message
    // loop has to turn before the click can be counted.
    const auto keyboard = [](juce::Button& button) { button.triggerClick(); };
    const ClickCase cases[] = {
        {"quick mouse click", true, mouse},
        {"keyboard press", true, keyboard},
        // JUCE's own button, for contrast: what the class is there for.
        {"plain JUCE button, quick mouse click", false, mouse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the button and the window, so it is destroyed last, after the window
        // that shows it and the child that sits on it.
        juce::Component panel;
        panel.setBounds(0, 0, 200, 100);
        std::unique_ptr<juce::TextButton> button =
            c.releasing ? std::make_unique<ReleasingButton<juce::TextButton>>("Close")
                        : std::make_unique<juce::TextButton>("Close");
        button->setBounds(10, 10, 80, 30);
        panel.addAndMakeVisible(*button);
        int clicks = 0;
        button->onClick = [&] {
            ++clicks;
            panel.setVisible(false);
        };
        HeadlessWindow window(panel);
        // Other timers in the process may wake the same thread, so the limits below are set
        // relative to this rate and not to zero.
        const double idle = timerThreadWakeupsPerSecond(kSpell);
        ASSERT_GE(idle, 0.0) << "JUCE's timer thread is there to watch";

        c.click(*button);
        // Delivers the posted keyboard click, which would otherwise leave clicks at 0 and the
        // panel still open.
        qel::test::runMessages(50);
        ASSERT_EQ(clicks, 1);
        ASSERT_FALSE(panel.isShowing());
        const double afterwards = timerThreadWakeupsPerSecond(kSpell);
        // A 100 ms timer adds about ten wakeups a second. With an idle rate of 1, the plain button
        // should give about 11, over its limit of 7, and the releasing one should stay under 6.
        if (c.releasing)
            EXPECT_LT(afterwards, idle + 5.0) << "no timer runs once the panel is closed";
        else
            EXPECT_GT(afterwards, idle + 6.0) << "JUCE's flash keeps its 100 ms timer";
    }
}

TEST(ReleasingButton, AClickThatLeavesItOnScreenStillWorksAsBefore) {
    juce::Component panel;
    panel.setBounds(0, 0, 200, 100);
    ReleasingButton<juce::TextButton> button("Apply");
    button.setBounds(10, 10, 80, 30);
    panel.addAndMakeVisible(button);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    HeadlessWindow window(panel);
    SyntheticMouse pointer(button);
    pointer.press(5, 5);
    pointer.release(5, 5);
    // The mouse click has been counted by now, while this one waits for runMessages; together they
    // make the 2 expected below.
    button.triggerClick();
    qel::test::runMessages(50);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button.isShowing());
}

TEST(ReleasingButton, AClickThatDeletesItIsSafe) {
    auto panel = std::make_unique<juce::Component>();
    panel->setBounds(0, 0, 200, 100);
    auto* button = new ReleasingButton<juce::TextButton>("Delete");
    button->setBounds(10, 10, 80, 30);
    panel->addAndMakeVisible(button);
    auto window = std::make_unique<HeadlessWindow>(*panel);
    // The window goes first because it was built on the panel. The panel does not own its child,
    // so the button needs its own delete, which comes last: it also destroys the running lambda,
    // and nothing captured may be used after it.
    button->onClick = [&] {
        window.reset();
        panel.reset();
        delete button;
    };
    SyntheticMouse pointer(*button);
    pointer.press(5, 5);
    pointer.release(5, 5);
    EXPECT_EQ(panel, nullptr);
}

} // namespace
} // namespace tk::uicore
