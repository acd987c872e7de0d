// The widget adapters between real JUCE widgets and the real presenters they
// serve: what a presenter hears for a programmatic set and for a user's edit,
// and what the widget shows for a presenter's push.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/factory/Factory.h"
#include "core/factory/IInspectorFactory.h"
#include "core/factory/IRoomFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComboBoxAdapter.h"
#include "plugin/ui/adapters/ComponentShowableAdapter.h"
#include "plugin/ui/adapters/ComponentVisibilityAdapter.h"
#include "plugin/ui/adapters/EnableableAdapter.h"
#include "plugin/ui/adapters/KnobAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/adapters/LevelIndicatorAdapter.h"
#include "plugin/ui/adapters/ProgressBarAdapter.h"
#include "plugin/ui/adapters/SliderAdapter.h"
#include "plugin/ui/adapters/TextEditorAdapter.h"
#include "plugin/ui/adapters/ToggleAdapter.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/platform/FakeClock.h"
#include "support/plugin/MessageLoop.h"
#include "support/views/FakeRoomVisual.h"
#include "uicore/controls/RotarySlider.h"
#include "uicore/controls/RotarySliderLookAndFeel.h"

namespace tk::qel {
namespace {

using core::Factory;
using core::inspectorFactory;
using core::roomFactory;
using core::trimFactory;
using core::widgetPresenterFactory;

using test::runMessages;

// A room-size slider: metres, 1 to 50 in centimetre steps, at 10.
struct MetresSlider : juce::Slider {
    explicit MetresSlider(const char* name)
        : juce::Slider(name) {
        setRange(1.0, 50.0, 0.01);
        setValue(10.0, juce::dontSendNotification);
    }
};

// The toggle-button presenter over a button adapter and a value: a click
// inverts the value; the value's change shows on the button without a click.
TEST(AdaptersWithPresenters, ButtonClicksReachTheValueAndTheValueShowsWithoutAClick) {
    juce::ToggleButton button("render");
    core::Value<bool> value(false);
    auto presenter = widgetPresenterFactory().createToggleButtonPresenter(
        std::make_unique<ButtonAdapter>(button), value);

    button.triggerClick();
    runMessages(50);
    EXPECT_TRUE(value.get()) << "a user's click flips the model";
    EXPECT_TRUE(button.getToggleState());

    value.set(false); // pushed by the presenter with setToggleState: no click heard
    EXPECT_FALSE(button.getToggleState());
    EXPECT_FALSE(value.get());
}

// The same presenter over a component's visibility: hiding the component
// directly (not through the adapter) reaches the button, hiding its parent
// does not, and a click shows or hides the component.
TEST(AdaptersWithPresenters, VisibilityAdapterReportsOwnFlipsOnly) {
    juce::Component parent;
    juce::Component panel;
    parent.addAndMakeVisible(panel);
    parent.setVisible(true);
    juce::ToggleButton button("panel");
    ComponentVisibilityAdapter visibility(panel);
    auto presenter = widgetPresenterFactory().createToggleButtonPresenter(
        std::make_unique<ButtonAdapter>(button), visibility);
    EXPECT_TRUE(button.getToggleState());

    panel.setVisible(false);
    EXPECT_FALSE(button.getToggleState());
    panel.setVisible(true);
    parent.setVisible(false);
    EXPECT_TRUE(button.getToggleState()) << "the parent's flag is not the panel's";

    button.triggerClick();
    runMessages(50);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(visibility.get());
    presenter.reset();
    parent.removeAllChildren();
}

// The room editor's size presets over a real combo box and three real
// sliders: the slider adapter echoes, the combo adapter does not.
TEST(AdaptersWithPresenters, SizePresetsMoveSlidersAndSlidersSelectCustom) {
    juce::ComboBox presets("size");
    for (int id = 1; id <= 14; ++id)
        presets.addItem("item " + juce::String(id), id);
    MetresSlider width("width");
    MetresSlider height("height");
    MetresSlider depth("depth");
    test::FakeRoomVisual* preview = nullptr;
    auto visual = std::make_unique<test::FakeRoomVisual>();
    preview = visual.get();
    auto previewState = preview->state();
    const core::IRoomFactory& factory = core::roomFactory();
    auto sizes = factory.createRoomSizePresenter(
        std::make_unique<SliderAdapter>(width), std::make_unique<SliderAdapter>(height),
        std::make_unique<SliderAdapter>(depth), std::move(visual));
    auto presenter = factory.createRoomSizePresetPresenter(
        std::make_unique<ComboBoxAdapter>(presets), std::make_unique<SliderAdapter>(width),
        std::make_unique<SliderAdapter>(height), std::make_unique<SliderAdapter>(depth));
    EXPECT_EQ(presets.getSelectedId(), 14) << "10 x 10 x 10 m is no preset";

    presets.setSelectedId(1, juce::sendNotificationSync); // the user picks the first preset
    EXPECT_EQ(presets.getSelectedId(), 1) << "the sliders' echoes select the same preset";
    EXPECT_NE(width.getValue(), 10.0);
    ASSERT_FALSE(previewState->calls.empty());
    EXPECT_FLOAT_EQ(previewState->calls.back().metres, static_cast<float>(depth.getValue()))
        << "the preview heard every slider the preset moved";

    width.setValue(width.getValue() + 0.37, juce::sendNotificationSync); // a user's drag step
    EXPECT_EQ(presets.getSelectedId(), 14);
    presenter.reset();
    sizes.reset();
}

TEST(AdaptersWithPresenters, SliderAdapterEchoesClampedValuesAndNotRepeats) {
    MetresSlider slider("width");
    SliderAdapter adapter(slider);
    struct Recorder : core::ISlider::Listener {
        void valueChanged(float v) override { heard.push_back(v); }
        std::vector<float> heard;
    } recorder;
    adapter.addListener(&recorder);
    adapter.addListener(&recorder);
    adapter.addListener(nullptr);

    struct Case {
        float set;
        std::vector<float> heard;
    };
    const std::vector<Case> cases{
        {12.5f, {12.5f}}, // heard at once, once
        {12.5f, {}},      // no change, nothing heard
        {80.0f, {50.0f}}, // clamped to the range
        {-3.0f, {1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        recorder.heard.clear();
        adapter.setValue(c.set);
        EXPECT_EQ(recorder.heard, c.heard);
    }
    adapter.removeListener(&recorder);
}

// A mixer knob over the kit's rotary slider: the presenter's push is not
// echoed; the user's drag writes the model at every step.
TEST(AdaptersWithPresenters, KnobPushIsSilentAndDragWritesTheValue) {
    uicore::RotarySlider<uicore::RotarySliderLookAndFeel> knob("gain", 1, "dB");
    knob.setRange(-24.0, 24.0, 0.0);
    core::Value<float> gain(3.0f);
    auto presenter =
        inspectorFactory().createGestureMixKnobPresenter(std::make_unique<KnobAdapter>(knob), gain);
    EXPECT_FLOAT_EQ(static_cast<float>(knob.getValue()), 3.0f);
    EXPECT_FLOAT_EQ(gain.get(), 3.0f);

    knob.setValue(-6.0, juce::sendNotificationSync); // as a drag step delivers it
    EXPECT_FLOAT_EQ(gain.get(), -6.0f);
}

TEST(AdaptersWithPresenters, KnobAdapterReportsUserStepsAndTheDragEnd) {
    juce::Slider knob(juce::Slider::Rotary, juce::Slider::NoTextBox);
    knob.setRange(0.0, 1.0);
    KnobAdapter adapter(knob);
    struct Recorder : core::IKnob::Listener {
        void valueChanged(float v) override { events.push_back("value " + std::to_string(v)); }
        void dragEnded() override { events.push_back("end"); }
        std::vector<std::string> events;
    } recorder;
    adapter.addListener(&recorder);

    adapter.setValue(0.25f);
    EXPECT_TRUE(recorder.events.empty()) << "a presenter's set is not echoed";
    EXPECT_DOUBLE_EQ(knob.getValue(), 0.25);

    knob.setBounds(0, 0, 60, 60);
    knob.setSliderStyle(juce::Slider::RotaryVerticalDrag);
    knob.setVelocityModeParameters(1.0, 1, 0.0, false);
    juce::Component window;
    window.setBounds(0, 0, 60, 60);
    window.addAndMakeVisible(knob);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto event = [&](float y) {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent(source, {30.0f, y}, juce::ModifierKeys::leftButtonModifier, 1.0f, 0,
                                0, 0, 0, &knob, &knob, now, {30.0f, 30.0f}, now, 1, true);
    };
    knob.mouseDown(event(30.0f));
    knob.mouseDrag(event(20.0f));
    knob.mouseDrag(event(10.0f));
    knob.mouseUp(event(10.0f));
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events.back(), "end");
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "end"), 1);
    EXPECT_NE(recorder.events.front(), "end");
    window.removeAllChildren();
}

// The Save button follows the name field: text set by a presenter is heard
// (later, on the message thread) as typing is.
TEST(AdaptersWithPresenters, TextEditorChangesEnableSave) {
    juce::TextEditor name("name");
    juce::TextButton save("Save");
    auto nameAdapter = std::make_unique<TextEditorAdapter>(name);
    auto* nameView = nameAdapter.get();
    auto presenter = roomFactory().createRoomSaveEnablePresenter(
        std::make_unique<EnableableAdapter>(save), std::move(nameAdapter));
    EXPECT_FALSE(save.isEnabled());

    nameView->setText("Hall \xc3\xa9"); // UTF-8 in
    runMessages(50);
    EXPECT_TRUE(save.isEnabled());
    EXPECT_EQ(nameView->getText(), "Hall \xc3\xa9"); // and out

    name.setText("", true); // the user clears the field
    runMessages(50);
    EXPECT_FALSE(save.isEnabled());
}

TEST(AdaptersWithPresenters, LabelsProgressAndShowables) {
    juce::Label label("title");
    core::Value<std::string> gestureName("Swirl");
    auto namePresenter = widgetPresenterFactory().createNameLabelPresenter(
        std::make_unique<LabelAdapter>(label), gestureName);
    EXPECT_EQ(label.getText(), "Swirl");
    gestureName.set("Fly \xe2\x86\x92 by");
    EXPECT_EQ(label.getText().toStdString(), "Fly \xe2\x86\x92 by");

    uicore::ProgressBar bar("progress");
    core::Value<float> progress(0.0f);
    auto progressPresenter = inspectorFactory().createRenderProgressPresenter(
        std::make_unique<ProgressBarAdapter>(bar), progress);
    progress.set(0.4f);
    EXPECT_FLOAT_EQ(bar.getProgress(), 0.4f);

    juce::Component overlay;
    juce::TextButton trim("Trim");
    ComponentShowableAdapter showable(overlay);
    auto trimPresenter = trimFactory().createTrimComponentVisibilityPresenter(
        std::make_unique<ButtonAdapter>(trim), showable);
    EXPECT_FALSE(overlay.isVisible());
    trim.triggerClick();
    runMessages(50);
    EXPECT_TRUE(overlay.isVisible());
}

TEST(AdaptersWithPresenters, MasterMetersFollowThePeaksOnTheClock) {
    uicore::LevelIndicator left("left", uicore::LevelIndicator::Orientation::vertical);
    uicore::LevelIndicator right("right", uicore::LevelIndicator::Orientation::vertical);
    test::FakeOutputLevel level;
    auto clock = std::make_unique<test::FakeClock>();
    auto ticks = clock->state();
    auto presenter = inspectorFactory().createMasterLevelPresenter(
        std::make_unique<LevelIndicatorAdapter>(left),
        std::make_unique<LevelIndicatorAdapter>(right), std::move(clock), level);
    EXPECT_FLOAT_EQ(left.getLevel(), 0.0f);
    level.peaks = {1.0f, 0.0f};
    ticks->tick();
    EXPECT_GT(left.getLevel(), 0.5f);
    EXPECT_FLOAT_EQ(right.getLevel(), 0.0f);
}

// A toggle reports the state its click left, however many listeners there
// are; a listener that unregisters another during the walk is safe.
TEST(AdaptersWithPresenters, ToggleAdapterReportsTheNewStateAndSurvivesUnregistering) {
    juce::ToggleButton box("offer");
    ToggleAdapter adapter(box);
    struct Recorder : core::IToggle::Listener {
        void toggled(bool on) override {
            heard.push_back(on);
            if (other != nullptr)
                owner->removeListener(other);
        }
        std::vector<bool> heard;
        ToggleAdapter* owner = nullptr;
        core::IToggle::Listener* other = nullptr;
    } a, b;
    a.owner = b.owner = &adapter;
    a.other = &b;
    b.other = &a;
    adapter.addListener(&a);
    adapter.addListener(&b);

    box.triggerClick();
    runMessages(50);
    EXPECT_TRUE(adapter.isOn());
    EXPECT_EQ(a.heard.size() + b.heard.size(), 1u) << "the first removes the second";
    box.triggerClick();
    runMessages(50);
    EXPECT_EQ(a.heard.size() + b.heard.size(), 2u);
    EXPECT_FALSE((a.heard.empty() ? b.heard : a.heard).back());
}

// A listener whose click destroys the adapter (a view rebuilt from inside a
// click) ends the notification there: no other listener is called through
// the destroyed adapter.
TEST(AdaptersWithPresenters, AListenerMayDestroyItsAdapterDuringAClick) {
    juce::TextButton button("delete");
    auto adapter = std::make_unique<ButtonAdapter>(button);
    struct Listener : core::IButton::Listener {
        void clicked() override {
            ++calls;
            adapter->reset();
        }
        std::unique_ptr<ButtonAdapter>* adapter = nullptr;
        int calls = 0;
    } a, b;
    a.adapter = b.adapter = &adapter;
    adapter->addListener(&a);
    adapter->addListener(&b);
    button.triggerClick();
    runMessages(50);
    EXPECT_EQ(adapter, nullptr);
    EXPECT_EQ(a.calls + b.calls, 1);
}

// A widget that kept a destroyed adapter as its listener would call into
// freed memory, which shows only under a sanitizer. So each adapter is built
// in storage of the test's own and destroyed, and a spy of the same JUCE
// listener kind is built exactly where the adapter's listener part was: a
// widget that still held the adapter now calls the spy, and the count shows
// it. (The C-style cast reaches the adapters' private listener base, as no
// other cast may.)
struct SpyCalls {
    int whileListening = 0;   // the spy itself registered: shows the poke reaches listeners
    int afterDestruction = 0; // the spy where a destroyed adapter was
};

template <typename Adapter, typename JuceListener, typename Spy, typename Widget>
SpyCalls spyCalls(Widget& widget, const std::function<void()>& poke) {
    SpyCalls result;
    {
        Spy listening;
        widget.addListener(&listening);
        poke();
        widget.removeListener(&listening);
        result.whileListening = listening.calls;
    }
    alignas(std::max_align_t) std::byte storage[sizeof(Adapter) + sizeof(Spy)];
    auto* adapter = new (storage) Adapter(widget);
    void* listenerPart = (JuceListener*)adapter;
    adapter->~Adapter();
    auto* spy = new (listenerPart) Spy;
    poke();
    result.afterDestruction = spy->calls;
    spy->~Spy();
    return result;
}

struct ButtonSpy : juce::Button::Listener {
    void buttonClicked(juce::Button*) override { ++calls; }
    void buttonStateChanged(juce::Button*) override { ++calls; }
    int calls = 0;
};
struct SliderSpy : juce::Slider::Listener {
    void sliderValueChanged(juce::Slider*) override { ++calls; }
    void sliderDragStarted(juce::Slider*) override { ++calls; }
    void sliderDragEnded(juce::Slider*) override { ++calls; }
    int calls = 0;
};
struct ComboBoxSpy : juce::ComboBox::Listener {
    void comboBoxChanged(juce::ComboBox*) override { ++calls; }
    int calls = 0;
};
struct TextEditorSpy : juce::TextEditor::Listener {
    void textEditorTextChanged(juce::TextEditor&) override { ++calls; }
    void textEditorReturnKeyPressed(juce::TextEditor&) override { ++calls; }
    void textEditorFocusLost(juce::TextEditor&) override { ++calls; }
    int calls = 0;
};

// Destroying an adapter leaves its widget with no callback into it: a click,
// a value, a choice or a text after the adapter has gone reaches nothing of
// it; each poke does reach a listener that is registered.
TEST(AdaptersWithPresenters, DestroyedAdaptersLeaveTheirWidgetsSilent) {
    juce::TextButton button("b");
    juce::Slider slider("s");
    juce::ComboBox box("c");
    box.addItem("one", 1);
    box.addItem("two", 2);
    juce::TextEditor editor("t");
    double value = 0.0;
    const auto click = [&] {
        button.triggerClick();
        runMessages(50);
    };
    const auto move = [&] {
        value += 0.25;
        slider.setValue(value, juce::sendNotificationSync);
    };
    const auto choose = [&] {
        box.setSelectedId(box.getSelectedId() == 1 ? 2 : 1, juce::sendNotificationSync);
    };
    const auto type = [&] {
        editor.setText(editor.getText() + "x", true);
        runMessages(50);
    };

    struct Case {
        const char* adapter;
        SpyCalls calls;
    };
    const Case cases[] = {
        {"ButtonAdapter",
         spyCalls<ButtonAdapter, juce::Button::Listener, ButtonSpy>(button, click)},
        {"ToggleAdapter",
         spyCalls<ToggleAdapter, juce::Button::Listener, ButtonSpy>(button, click)},
        {"SliderAdapter", spyCalls<SliderAdapter, juce::Slider::Listener, SliderSpy>(slider, move)},
        {"KnobAdapter", spyCalls<KnobAdapter, juce::Slider::Listener, SliderSpy>(slider, move)},
        {"ComboBoxAdapter",
         spyCalls<ComboBoxAdapter, juce::ComboBox::Listener, ComboBoxSpy>(box, choose)},
        {"TextEditorAdapter",
         spyCalls<TextEditorAdapter, juce::TextEditor::Listener, TextEditorSpy>(editor, type)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adapter);
        EXPECT_GT(c.calls.whileListening, 0) << "the poke reaches a listener";
        EXPECT_EQ(c.calls.afterDestruction, 0) << "the widget still calls the destroyed adapter";
    }
}

} // namespace
} // namespace tk::qel
