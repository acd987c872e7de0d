// One contract per widget-level view interface, run over the fake that the
// presenter tests use (tests/support/views) and over the real adapter on a
// JUCE widget, so that the two cannot drift apart: what a setter reports,
// what a user's action reports and when, and the listener rules (null and a
// repeated registration ignored, a removed listener silent).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/factory/IModelFactory.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComboBoxAdapter.h"
#include "plugin/ui/adapters/ComponentShowableAdapter.h"
#include "plugin/ui/adapters/EnableableAdapter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/LevelIndicatorAdapter.h"
#include "plugin/ui/adapters/ProgressBarAdapter.h"
#include "plugin/ui/adapters/SliderAdapter.h"
#include "plugin/ui/adapters/TextEditorAdapter.h"
#include "plugin/ui/adapters/ToggleAdapter.h"
#include "plugin/ui/gestureeditor/CurveEditableAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationEditableAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryEditableAdapter.h"
#include "support/plugin/MessageLoop.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeComboBox.h"
#include "support/views/FakeEnableable.h"
#include "support/views/FakeKnob.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeLevelIndicator.h"
#include "support/views/FakeProgressBar.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeSlider.h"
#include "support/views/FakeTextEditor.h"
#include "support/views/FakeToggle.h"
#include "support/views/ViewContract.h"
#include "uicore/controls/LevelIndicator.h"
#include "uicore/controls/ProgressBar.h"

namespace tk::qel {
namespace {

using test::expectListenerRules;

using test::runMessages;

// Each harness below gives the view under test (view()), plays the user's
// actions on it and runs the message loop where the real widget reports
// later (settle()).

// IButton ------------------------------------------------------------------

struct ButtonRecorder : core::IButton::Listener {
    void clicked() override { ++clicks; }
    // Each recorder with listener events has a heard() of this name and type, whatever it stores,
    // so code templated on the recorder can count calls without knowing the event.
    int heard() const { return clicks; }
    int clicks = 0;
};

struct FakeButtonHarness {
    test::FakeButton fake;
    core::IButton& view() { return fake; }
    void click() { fake.state()->click(); }
    // The tests read the recorder straight after settle(), so the fake has to deliver inside
    // click().
    void settle() {}
};

struct ButtonAdapterHarness {
    // Declared before the adapter because the adapter is built on it; members are destroyed in
    // reverse, so the adapter also goes before the button it is attached to. The other adapter
    // harnesses keep the same order.
    juce::TextButton button{"b"};
    ButtonAdapter adapter{button};
    core::IButton& view() { return adapter; }
    // triggerClick() only posts a message. The click is handled when the message loop next runs,
    // so a test that reads the recorder without settle() would still see no click.
    void click() { button.triggerClick(); }
    void settle() { runMessages(50); }
};

// The alias gives the shared fixture a suite name of its own for each interface. Every TYPED_TEST
// then runs once per harness type, with TypeParam as the harness and h as its instance in the
// fixture.
template <typename Harness>
using ButtonContract = test::ViewContract<Harness>;
using ButtonHarnesses = ::testing::Types<FakeButtonHarness, ButtonAdapterHarness>;
TYPED_TEST_SUITE(ButtonContract, ButtonHarnesses);

TYPED_TEST(ButtonContract, AClickReachesEachListenerOnceAndTheSettersReportNothing) {
    // The harness action is passed in as a lambda, so the same listener rules run for any
    // interface; each suite picks an action that its view must report.
    expectListenerRules<TypeParam, ButtonRecorder>(this->h,
                                                   [](TypeParam& harness) { harness.click(); });
    // A fresh recorder, so nothing reported during the listener rules above is counted here.
    ButtonRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.view().setToggleState(true);
    this->h.view().setEnabled(true);
    // Messages run before the check, so that a notification the setters had merely posted would be
    // caught too.
    this->h.settle();
    EXPECT_EQ(recorder.clicks, 0);
    // The recorder is a local and the harness belongs to the fixture, which outlives the test
    // body; the registration has to end before the recorder does.
    this->h.view().removeListener(&recorder);
}

TYPED_TEST(ButtonContract, ADisabledButtonTakesNoClicks) {
    ButtonRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.view().setEnabled(false);
    this->h.click();
    // Must come before the button is enabled again: the JUCE button checks whether it is enabled
    // when the posted click is handled, not when it is posted. Without this step the first click
    // would be handled on an enabled button and the count would end at 2.
    this->h.settle();
    EXPECT_EQ(recorder.clicks, 0);
    this->h.view().setEnabled(true);
    // The counterpart to the silent click: without it the test would also pass for a view that
    // never reports anything.
    this->h.click();
    this->h.settle();
    EXPECT_EQ(recorder.clicks, 1);
    this->h.view().removeListener(&recorder);
}

// IToggle ------------------------------------------------------------------

struct ToggleRecorder : core::IToggle::Listener {
    // Stores the reported state and not just a count, so the test can check that the report
    // carries the state after the click.
    void toggled(bool on) override { states.push_back(on); }
    int heard() const { return static_cast<int>(states.size()); }
    std::vector<bool> states;
};

struct FakeToggleHarness {
    test::FakeToggle fake;
    core::IToggle& view() { return fake; }
    void click() { fake.state()->click(); }
    void settle() {}
};

struct ToggleAdapterHarness {
    juce::ToggleButton box{"t"};
    ToggleAdapter adapter{box};
    core::IToggle& view() { return adapter; }
    void click() { box.triggerClick(); }
    void settle() { runMessages(50); }
};

template <typename Harness>
using ToggleContract = test::ViewContract<Harness>;
using ToggleHarnesses = ::testing::Types<FakeToggleHarness, ToggleAdapterHarness>;
TYPED_TEST_SUITE(ToggleContract, ToggleHarnesses);

TYPED_TEST(ToggleContract, EachClickReportsTheStateItLeft) {
    expectListenerRules<TypeParam, ToggleRecorder>(this->h,
                                                   [](TypeParam& harness) { harness.click(); });
    ToggleRecorder recorder;
    this->h.view().addListener(&recorder);
    // Read, not assumed, because the listener rules have already clicked this harness. If it is
    // false here, the two clicks must report true and then false.
    const bool before = this->h.view().isOn();
    this->h.click();
    this->h.settle();
    this->h.click();
    this->h.settle();
    EXPECT_EQ(recorder.states, (std::vector<bool>{!before, before}));
    // Two flips bring the toggle back to where it began.
    EXPECT_EQ(this->h.view().isOn(), before);
    this->h.view().removeListener(&recorder);
}

// ISlider ------------------------------------------------------------------

struct SliderRecorder : core::ISlider::Listener {
    void valueChanged(float value) override { values.push_back(value); }
    int heard() const { return static_cast<int>(values.size()); }
    std::vector<float> values;
};

struct FakeSliderHarness {
    test::FakeSlider fake;
    core::ISlider& view() { return fake; }
    void move(float value) { fake.state()->moveTo(value); }
    void settle() {}
};

struct SliderAdapterHarness {
    struct Slider : juce::Slider {
        // JUCE sliders start with a range of 0 to 10, which would clamp 12.5 and 40. An interval
        // of 0 means no snapping, so 12.5 stays 12.5. As the constructor of the nested type does
        // this, the range is set before the adapter is attached.
        Slider() { setRange(0.0, 100.0, 0.0); }
    } slider;
    SliderAdapter adapter{slider};
    core::ISlider& view() { return adapter; }
    // Stands in for the user's drag: the synchronous notification calls the slider's listeners
    // before setValue() returns.
    void move(float value) { slider.setValue(value, juce::sendNotificationSync); }
    void settle() { runMessages(50); }
};

template <typename Harness>
using SliderContract = test::ViewContract<Harness>;
using SliderHarnesses = ::testing::Types<FakeSliderHarness, SliderAdapterHarness>;
TYPED_TEST_SUITE(SliderContract, SliderHarnesses);

TYPED_TEST(SliderContract, SetValueReportsAChangeBeforeItReturnsAndAnEqualValueNothing) {
    // The setter itself is the action here, since a slider reports its own setValue(). The knob
    // and the combo box stay silent on theirs, so their suites pass a user action instead.
    expectListenerRules<TypeParam, SliderRecorder>(
        this->h, [](TypeParam& harness) { harness.view().setValue(7.0f); });
    SliderRecorder recorder;
    this->h.view().addListener(&recorder);
    // Differs from the 7 used above, so it counts as a change.
    this->h.view().setValue(12.5f);
    // Checked before settle() on purpose; after it, a report that came late would look the same as
    // one made inside the call.
    EXPECT_EQ(recorder.values, std::vector<float>{12.5f}) << "reported before setValue returned";
    this->h.view().setValue(12.5f);
    // Gives a late second report the chance to arrive, so the single entry checked next proves
    // that the equal value was dropped and not just delayed.
    this->h.settle();
    EXPECT_EQ(recorder.values, std::vector<float>{12.5f});
    EXPECT_FLOAT_EQ(this->h.view().getValue(), 12.5f);
    this->h.view().removeListener(&recorder);
}

TYPED_TEST(SliderContract, AUserMoveReportsTheNewValue) {
    SliderRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.move(40.0f);
    this->h.settle();
    EXPECT_EQ(recorder.values, std::vector<float>{40.0f});
    EXPECT_FLOAT_EQ(this->h.view().getValue(), 40.0f);
    this->h.view().removeListener(&recorder);
}

// IKnob --------------------------------------------------------------------

struct KnobRecorder : core::IKnob::Listener {
    // Values and drag ends go into one list of strings so that their order can be checked.
    // std::to_string() writes six decimals, so 0.5 is stored as "value 0.500000".
    void valueChanged(float value) override { events.push_back("value " + std::to_string(value)); }
    void dragEnded() override { events.push_back("end"); }
    int heard() const { return static_cast<int>(events.size()); }
    std::vector<std::string> events;
};

struct FakeKnobHarness {
    test::FakeKnob fake;
    core::IKnob& view() { return fake; }
    // A single step without a release, so no "end" may follow it.
    void turn(float value) { fake.state()->turnTo(value); }
    // A drag of two steps, then the release.
    void drag() {
        fake.state()->turnTo(0.6f);
        fake.state()->turnTo(0.7f);
        fake.state()->endDrag();
    }
    void settle() {}
};

struct KnobAdapterHarness {
    KnobAdapterHarness() {
        knob.setRange(0.0, 1.0);
        // The size matters for drag(): its points, at x 30 and y from 30 up to 10, lie inside this
        // 60 by 60 area.
        knob.setBounds(0, 0, 60, 60);
        // The last argument stops a held modifier key from switching the slider to velocity mode,
        // so the keyboard's state during the run cannot change how the drag is read.
        knob.setVelocityModeParameters(1.0, 1, 0.0, false);
        window.setBounds(0, 0, 60, 60);
        window.addAndMakeVisible(knob);
    }
    // The window does not own the knob, which is a member. This body runs before any member is
    // destroyed, so the two are parted while both still exist.
    ~KnobAdapterHarness() { window.removeAllChildren(); }
    core::IKnob& view() { return adapter; }
    // Changes the value with a synchronous notification but without mouse events, so the slider
    // starts no drag and reports no drag end.
    void turn(float value) { knob.setValue(value, juce::sendNotificationSync); }
    void drag() {
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        // Builds a left-button event at the given height, and the handlers are called with it
        // directly, so the drag needs no window on screen. Every event names (30, 30) as the point
        // where the button went down.
        const auto at = [&](float y) {
            const auto now = juce::Time::getCurrentTime();
            return juce::MouseEvent(source, {30.0f, y}, juce::ModifierKeys::leftButtonModifier,
                                    1.0f, 0, 0, 0, 0, &knob, &knob, now, {30.0f, 30.0f}, now, 1,
                                    true);
        };
        knob.mouseDown(at(30.0f));
        // With the vertical drag style, moving up raises the value: y goes from 30 to 20 to 10,
        // two steps in the same direction. The release comes at the last point, so it adds no
        // further movement.
        knob.mouseDrag(at(20.0f));
        knob.mouseDrag(at(10.0f));
        knob.mouseUp(at(10.0f));
    }
    void settle() { runMessages(50); }

    juce::Component window;
    juce::Slider knob{juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox};
    KnobAdapter adapter{knob};
};

template <typename Harness>
using KnobContract = test::ViewContract<Harness>;
using KnobHarnesses = ::testing::Types<FakeKnobHarness, KnobAdapterHarness>;
TYPED_TEST_SUITE(KnobContract, KnobHarnesses);

TYPED_TEST(KnobContract, SetValueReportsNothingAndAUserStepReportsItsValue) {
    // turn() is the action because setValue() on a knob must not report.
    expectListenerRules<TypeParam, KnobRecorder>(this->h,
                                                 [](TypeParam& harness) { harness.turn(0.25f); });
    KnobRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.view().setValue(0.75f);
    this->h.settle();
    EXPECT_TRUE(recorder.events.empty());
    // 0.5 differs from the 0.75 just set, so the widget sees a change; turning to the value
    // already held would report nothing.
    this->h.turn(0.5f);
    this->h.settle();
    // The expected text is built with the same std::to_string() as the recorder's, so the two
    // cannot differ in formatting alone. The list must hold this one entry and no "end".
    EXPECT_EQ(recorder.events, std::vector<std::string>{"value " + std::to_string(0.5f)});
    this->h.view().removeListener(&recorder);
}

TYPED_TEST(KnobContract, ADragReportsItsStepsThenItsEndOnce) {
    KnobRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.drag();
    this->h.settle();
    // An ASSERT, because front() and back() below are undefined on an empty list. Only a lower
    // bound is checked, one step and the end: the fake's values are given, while the widget works
    // its own out from the mouse movement, so the step values are not compared.
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_NE(recorder.events.front(), "end");
    EXPECT_EQ(recorder.events.back(), "end");
    // The check on the last entry alone would miss a second "end" earlier in the list.
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "end"), 1);
    this->h.view().removeListener(&recorder);
}

// IComboBox ----------------------------------------------------------------

struct ComboBoxRecorder : core::IComboBox::Listener {
    void selectionChanged(int id) override { ids.push_back(id); }
    int heard() const { return static_cast<int>(ids.size()); }
    std::vector<int> ids;
};

struct FakeComboBoxHarness {
    test::FakeComboBox fake;
    core::IComboBox& view() { return fake; }
    void choose(int id) { fake.state()->choose(id); }
    void settle() {}
};

struct ComboBoxAdapterHarness {
    struct Box : juce::ComboBox {
        Box() {
            // The ids run from 1 because JUCE keeps 0 for "nothing selected". The items are added
            // in the constructor, so they exist before the adapter is attached.
            addItem("one", 1);
            addItem("two", 2);
            addItem("three", 3);
        }
    } box;
    ComboBoxAdapter adapter{box};
    core::IComboBox& view() { return adapter; }
    // Plays the user's choice; the synchronous notification is what separates it from a silent
    // change made by the program.
    void choose(int id) { box.setSelectedId(id, juce::sendNotificationSync); }
    void settle() { runMessages(50); }
};

template <typename Harness>
using ComboBoxContract = test::ViewContract<Harness>;
using ComboBoxHarnesses = ::testing::Types<FakeComboBoxHarness, ComboBoxAdapterHarness>;
TYPED_TEST_SUITE(ComboBoxContract, ComboBoxHarnesses);

TYPED_TEST(ComboBoxContract, SetSelectedReportsNothingAndAUserChoiceReportsItsId) {
    expectListenerRules<TypeParam, ComboBoxRecorder>(this->h,
                                                     [](TypeParam& harness) { harness.choose(3); });
    ComboBoxRecorder recorder;
    this->h.view().addListener(&recorder);
    // The ids used go 3, 1, 2, each different from the one before. That matters because the JUCE
    // box reports only a changed selection: choosing the current item again would say nothing
    // about the adapter.
    this->h.view().setSelected(1);
    // Without this, a report that was only posted would escape the check for silence.
    this->h.settle();
    EXPECT_TRUE(recorder.ids.empty());
    this->h.choose(2);
    this->h.settle();
    EXPECT_EQ(recorder.ids, std::vector<int>{2});
    this->h.view().removeListener(&recorder);
}

// ITextEditor --------------------------------------------------------------

struct TextRecorder : core::ITextEditor::Listener {
    void textChanged(const std::string& text) override { texts.push_back(text); }
    int heard() const { return static_cast<int>(texts.size()); }
    std::vector<std::string> texts;
};

struct FakeTextEditorHarness {
    test::FakeTextEditor fake;
    core::ITextEditor& view() { return fake; }
    void type(const std::string& text) { fake.state()->type(text); }
    // The fake holds its report back until asked, in the way the widget posts its own, so a test
    // that forgets settle() fails on both harnesses.
    void settle() { fake.state()->deliverPending(); }
};

struct TextEditorAdapterHarness {
    juce::TextEditor editor{"e"};
    TextEditorAdapter adapter{editor};
    core::ITextEditor& view() { return adapter; }
    void type(const std::string& text) {
        // The second argument asks the editor to send its change message, which it posts and does
        // not deliver at once. fromUTF8() is needed because the std::string holds UTF-8 bytes.
        editor.setText(juce::String::fromUTF8(text.c_str()), true);
    }
    void settle() { runMessages(50); }
};

template <typename Harness>
using TextEditorContract = test::ViewContract<Harness>;
using TextEditorHarnesses = ::testing::Types<FakeTextEditorHarness, TextEditorAdapterHarness>;
TYPED_TEST_SUITE(TextEditorContract, TextEditorHarnesses);

TYPED_TEST(TextEditorContract, ANewTextIsReportedOnceAfterSetTextReturnsAndTheSameTextNot) {
    expectListenerRules<TypeParam, TextRecorder>(
        this->h, [](TypeParam& harness) { harness.view().setText("first"); });
    TextRecorder recorder;
    this->h.view().addListener(&recorder);
    // The two escaped bytes are one accented letter in UTF-8, so the test also checks that text
    // survives the way into the widget's string type and back.
    this->h.view().setText("Hall \xc3\xa9");
    EXPECT_TRUE(recorder.texts.empty()) << "reported later, not inside setText";
    // The text itself is in place at once; only the report is late. A listener that reads the view
    // when called therefore sees the text it was told about.
    EXPECT_EQ(this->h.view().getText(), "Hall \xc3\xa9");
    this->h.settle();
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"Hall \xc3\xa9"});
    this->h.view().setText("Hall \xc3\xa9");
    this->h.settle();
    // Still the one report from before: setting the same text again adds none.
    EXPECT_EQ(recorder.texts.size(), 1u);
    this->h.view().removeListener(&recorder);
}

TYPED_TEST(TextEditorContract, TypingReportsTheWholeText) {
    TextRecorder recorder;
    this->h.view().addListener(&recorder);
    this->h.type("Room 2");
    this->h.settle();
    // One entry with the whole text, not one for each letter.
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"Room 2"});
    EXPECT_EQ(this->h.view().getText(), "Room 2");
    this->h.view().removeListener(&recorder);
}

// Views without listeners: what they are told last is what they show ------

struct FakeLabelHarness {
    test::FakeLabel fake;
    core::ILabel& view() { return fake; }
    // back() needs at least one recorded call. The contract always sets a value before it reads,
    // and the same holds for the other fakes below that read the last entry of a list.
    std::string shown() const { return fake.state()->texts.back(); }
};
struct LabelAdapterHarness {
    juce::Label label{"l"};
    LabelAdapter adapter{label};
    core::ILabel& view() { return adapter; }
    std::string shown() const { return label.getText().toStdString(); }
};

struct FakeEnableableHarness {
    test::FakeEnableable fake;
    core::IEnableable& view() { return fake; }
    bool shown() const { return fake.state()->enabledCalls.back(); }
};
struct EnableableAdapterHarness {
    juce::TextButton button{"b"};
    EnableableAdapter adapter{button};
    core::IEnableable& view() { return adapter; }
    // JUCE also counts a parent's enabled state here. The button has no parent, so this is its own
    // flag alone.
    bool shown() const { return button.isEnabled(); }
};

// The editor views take edits only while enabled.
struct ElevationEditableHarness {
    ElevationComponent side;
    ElevationEditableAdapter adapter{side};
    core::IEnableable& view() { return adapter; }
    bool shown() const { return side.isEditable(); }
};
struct CurveEditableHarness {
    MotionComponent curve;
    CurveEditableAdapter adapter{curve};
    core::IEnableable& view() { return adapter; }
    bool shown() const { return curve.isEditable(); }
};
// The top view shows it through its clear button.
struct TrajectoryEditableHarness {
    TrajectoryComponent top{core::modelFactory()};
    TrajectoryEditableAdapter adapter{top};
    core::IEnableable& view() { return adapter; }
    // Read from the button and not from the view, so this harness passes only while the button
    // follows the view's enabled state.
    bool shown() { return top.getClearButton().isEnabled(); }
};

struct FakeShowableHarness {
    test::FakeShowable fake;
    core::IShowable& view() { return fake; }
    bool shown() const { return fake.state()->visibleCalls.back(); }
};
struct ShowableAdapterHarness {
    juce::Component component;
    ComponentShowableAdapter adapter{component};
    core::IShowable& view() { return adapter; }
    // The component's own flag, not whether it is on screen, so no window or parent is needed.
    bool shown() const { return component.isVisible(); }
};

struct FakeProgressBarHarness {
    test::FakeProgressBar fake;
    core::IProgressBar& view() { return fake; }
    float shown() const { return fake.state()->progresses.back(); }
};
struct ProgressBarAdapterHarness {
    uicore::ProgressBar bar{"p"};
    ProgressBarAdapter adapter{bar};
    core::IProgressBar& view() { return adapter; }
    float shown() const { return bar.getProgress(); }
};

struct FakeLevelIndicatorHarness {
    test::FakeLevelIndicator fake;
    core::ILevelIndicator& view() { return fake; }
    float shown() const { return fake.state()->levels.back(); }
};
struct LevelIndicatorAdapterHarness {
    uicore::LevelIndicator meter{"m", uicore::LevelIndicator::Orientation::vertical};
    LevelIndicatorAdapter adapter{meter};
    core::ILevelIndicator& view() { return adapter; }
    float shown() const { return meter.getLevel(); }
};

// The one setter of each passive view, with a value per step; returns the
// value it set.
std::string set(core::ILabel& view, int step) {
    // The three escaped bytes are one arrow character in UTF-8, so the second step also covers
    // text outside ASCII.
    const std::string text = step == 0 ? "Swirl" : "Fly \xe2\x86\x92 by";
    view.setText(text);
    return text;
}
// The overload is chosen by the interface type that the harness's view() returns, which lets one
// test body serve every passive view. The return type matches shown(), so the two compare
// directly. Step 0 is false and step 1 is true.
bool set(core::IEnableable& view, int step) {
    view.setEnabled(step != 0);
    return step != 0;
}
bool set(core::IShowable& view, int step) {
    view.setVisible(step != 0);
    return step != 0;
}
float set(core::IProgressBar& view, int step) {
    // 0.25, 0.5 and 0.75 are exact in binary, so these values and the level's can be compared with
    // EXPECT_EQ without a tolerance.
    const float progress = step == 0 ? 0.25f : 0.5f;
    view.setProgress(progress);
    return progress;
}
float set(core::ILevelIndicator& view, int step) {
    const float level = step == 0 ? 0.75f : 0.5f;
    view.setLevel(level);
    return level;
}

template <typename Harness>
using PassiveViewContract = test::ViewContract<Harness>;
using PassiveHarnesses =
    ::testing::Types<FakeLabelHarness, LabelAdapterHarness, FakeEnableableHarness,
                     EnableableAdapterHarness, ElevationEditableHarness, CurveEditableHarness,
                     TrajectoryEditableHarness, FakeShowableHarness, ShowableAdapterHarness,
                     FakeProgressBarHarness, ProgressBarAdapterHarness, FakeLevelIndicatorHarness,
                     LevelIndicatorAdapterHarness>;
TYPED_TEST_SUITE(PassiveViewContract, PassiveHarnesses);

TYPED_TEST(PassiveViewContract, TheLastValueSetIsTheOneShown) {
    // Each value is set, replaced and set again. A flag that already starts as false would pass
    // step 0 without the setter doing anything; the later steps need a real change each time, in
    // both directions.
    for (const int step : {0, 1, 0, 1}) {
        const auto value = set(this->h.view(), step);
        EXPECT_EQ(this->h.shown(), value) << "step " << step;
    }
}

} // namespace
} // namespace tk::qel
