// The shared view fakes follow the views' notification rules, on which the
// presenters rely: which setters report at once, which later, which never.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/views/FakeButton.h"
#include "support/views/FakeComboBox.h"
#include "support/views/FakeConfirmation.h"
#include "support/views/FakeKeyRange.h"
#include "support/views/FakeKnob.h"
#include "support/views/FakeSlider.h"
#include "support/views/FakeTextEditor.h"
#include "support/views/FakeTooltipSource.h"

namespace tk::qel::test {
namespace {

// Listens to every kind of view at once and writes each report as text into one log, so that
// order, number and content can be compared in a single step.
struct Recorder final : core::IButton::Listener,
                        core::IComboBox::Listener,
                        core::IKnob::Listener,
                        core::ISlider::Listener,
                        core::ITextEditor::Listener,
                        core::IKeyRange::Listener,
                        core::ITooltipSource::Listener {
    void clicked() override { calls.push_back("clicked"); }
    void selectionChanged(int id) override { calls.push_back("selected " + std::to_string(id)); }
    // One override answers for both the knob and the slider. Expected texts use std::to_string
    // too, because it writes a fixed six decimals.
    void valueChanged(float value) override { calls.push_back("value " + std::to_string(value)); }
    void dragEnded() override { calls.push_back("drag ended"); }
    void textChanged(const std::string& text) override { calls.push_back("text " + text); }
    void visibleWindowChanged(const core::KeyWindow& w) override {
        calls.push_back("window " + std::to_string(w.first) + "-" + std::to_string(w.last));
    }
    void tooltipChanged(const std::string& tooltip) override {
        calls.push_back("tooltip " + tooltip);
    }

    std::vector<std::string> calls;
};

TEST(ViewFakesTest, ButtonComboBoxAndKnobSettersReportNothingButUserActionsDo) {
    Recorder recorder;
    FakeButton button;
    FakeComboBox combo;
    FakeKnob knob;
    button.addListener(&recorder);
    combo.addListener(&recorder);
    knob.addListener(&recorder);
    button.setToggleState(true);
    button.setEnabled(true);
    combo.setSelected(3);
    knob.setValue(0.5f);
    // The log must still be empty here, so everything found in it later comes from the user
    // actions below.
    EXPECT_TRUE(recorder.calls.empty());

    button.state()->click();
    // The state object is the test's side of a fake: its methods play the user, while the setters
    // on the view itself play the presenter.
    combo.state()->choose(4);
    knob.state()->turnTo(0.25f);
    knob.state()->endDrag();
    button.setEnabled(false);
    button.state()->click(); // a disabled button takes no clicks
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"clicked", "selected 4", "value " + std::to_string(0.25f),
                                        "drag ended"}));
}

TEST(ViewFakesTest, SliderSetValueReportsAChangeToEveryListenerIncludingTheSetterBeforeReturning) {
    // A presenter that sets the slider and hears its own change.
    struct Setter final : core::ISlider::Listener {
        explicit Setter(FakeSlider& s)
            : slider(s) {}
        void set(float value) {
            slider.setValue(value);
            // Notes how many reports had arrived by the time setValue returned. A report delivered
            // later would leave 0 here after the first call.
            heardBeforeReturn.push_back(heard.size());
        }
        void valueChanged(float value) override { heard.push_back(value); }
        FakeSlider& slider;
        std::vector<float> heard;
        std::vector<std::size_t> heardBeforeReturn;
    };
    FakeSlider slider;
    Setter setter(slider);
    Recorder other;
    slider.addListener(&setter);
    slider.addListener(&other);
    setter.set(2.0f);
    setter.set(2.0f); // no change, no report
    EXPECT_EQ(setter.heard, std::vector<float>{2.0f});
    // The first set is heard before it returns, giving 1; the second changes nothing, so the count
    // stays at 1.
    EXPECT_EQ(setter.heardBeforeReturn, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(slider.getValue(), 2.0f);
}

TEST(ViewFakesTest, TextEditorSetTextReportsANewTextOnceLaterAndTypingAtOnce) {
    Recorder recorder;
    FakeTextEditor editor;
    editor.addListener(&recorder);
    editor.setText("ab");
    editor.setText("abc");
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(editor.getText(), "abc");
    // The two setText calls leave a single pending report, which carries the latest text.
    // Delivering it uses it up, so the second delivery adds nothing.
    editor.state()->deliverPending();
    editor.state()->deliverPending();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"text abc"});

    editor.setText("abc"); // the shown text: nothing to report
    editor.state()->deliverPending();
    // Typing needs no deliverPending, and the reported text is "x", not "abcx": type gives the
    // whole new text instead of appending.
    editor.state()->type("x");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"text abc", "text x"}));
}

TEST(ViewFakesTest, KeyRangeScrollsWithinItsLimitsAndReportsTheNewWindowLater) {
    Recorder recorder;
    FakeKeyRange range;
    range.addListener(&recorder);
    // The window spans 48 keys and may not pass key 127, so its highest start is 80. A request for
    // 200 therefore gives 80-127, readable at once although the report is still pending.
    range.setFirstVisibleKey(200);
    EXPECT_EQ(range.getVisibleWindow(), (core::KeyWindow{80, 127}));
    EXPECT_TRUE(recorder.calls.empty());
    range.state()->deliverPending();
    range.setFirstVisibleKey(90); // still the highest window: no change
    range.state()->deliverPending();
    // Clamped at the lower end to 0, which gives the window 0-47.
    range.setFirstVisibleKey(-5);
    range.state()->deliverPending();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"window 80-127", "window 0-47"}));
}

TEST(ViewFakesTest, TooltipSourceReportsOnlyADifferentText) {
    Recorder recorder;
    FakeTooltipSource source;
    source.addListener(&recorder);
    auto state = source.state();
    state->hover("Play");
    state->hover("Play");
    // An empty text is a change like any other and is reported as such; only the repeated "Play"
    // stays silent.
    state->hover("");
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"tooltip Play", "tooltip "}));
    EXPECT_EQ(source.getTooltip(), "");
}

TEST(ViewFakesTest, AConfirmationShowsOneQuestionAtATimeAndRunsItsActionOnlyOnConfirm) {
    FakeConfirmation confirmation;
    int runs = 0;
    auto state = confirmation.state();
    confirmation.confirm("Delete?", "Really?", "Delete", "Cancel", [&runs] { ++runs; });
    // The press methods return whether a question was open to answer. Cancelling closes it without
    // running its action, so runs is still 0.
    EXPECT_TRUE(state->pressCancel());
    EXPECT_FALSE(state->pressConfirm()) << "a cancelled question is closed";
    confirmation.confirm("Delete?", "Really?", "Delete", "Cancel", [&runs] { ++runs; });
    // Adds 10 where the replaced question adds 1, so the total tells which actions ran: 10 means
    // only this one, 11 would mean both.
    confirmation.confirm("Again?", "Sure?", "Yes", "No", [&runs] { runs += 10; });
    EXPECT_TRUE(state->pressConfirm());
    EXPECT_FALSE(state->pressConfirm()) << "the replaced question is gone, not queued";
    EXPECT_EQ(runs, 10);
    confirmation.confirm("Delete?", "Really?", "Delete", "Cancel", [&runs] { ++runs; });
    confirmation.notify("Saved", "Done.", "OK");
    EXPECT_FALSE(state->questionOpen()) << "a notice drops the open question";
    EXPECT_EQ(runs, 10);
    // The state keeps every question asked, in order, so the first is still found here long after
    // it was closed.
    EXPECT_EQ(state->questions[0], (AskedQuestion{"Delete?", "Really?", "Delete", "Cancel"}));
}

TEST(ViewFakesTest, ListenersRegisterOnceIgnoreNullAndOneRemovedDuringAReportIsNotCalled) {
    struct Remover final : core::IButton::Listener {
        void clicked() override {
            ++count;
            // Both pointers must be set before this listener removes anything; second leaves them
            // null and merely counts its clicks.
            if (button != nullptr && other != nullptr)
                button->removeListener(other);
        }
        FakeButton* button = nullptr;
        core::IButton::Listener* other = nullptr;
        int count = 0;
    };
    FakeButton button;
    Remover first;
    Remover second;
    button.addListener(&first);
    button.addListener(&first);
    button.addListener(nullptr);
    button.addListener(&second);
    // Four calls to addListener leave two registrations: the repeated one and the null are
    // dropped.
    EXPECT_EQ(button.state()->listeners.size(), 2u);
    first.button = &button;
    first.other = &second;
    // first was registered first, so it takes second off the list before second's turn comes, and
    // second's count stays 0.
    button.state()->click();
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(second.count, 0);
}

TEST(ViewFakesTest, ADestroyedFakeForgetsItsListenersAndDropsReportsNotYetDelivered) {
    Recorder recorder;
    auto editor = std::make_unique<FakeTextEditor>();
    // Taken while the editor exists, because the test goes on acting through the state after the
    // editor is destroyed.
    auto state = editor->state();
    editor->addListener(&recorder);
    editor->setText("pending");
    editor.reset();
    // Two routes to the recorder are tried after destruction: the report queued by setText, and
    // typing, which would otherwise report at once.
    state->deliverPending();
    state->type("typed");
    EXPECT_TRUE(state->destroyed);
    EXPECT_TRUE(recorder.calls.empty());
}

} // namespace
} // namespace tk::qel::test
