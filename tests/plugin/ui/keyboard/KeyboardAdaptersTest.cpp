// The keyboard adapters between the widget kit's keyboard, the key-range
// strip and the real key presenters.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/factory/Factory.h"
#include "core/factory/IKeyboardFactory.h"
#include "core/model/app/KeyScrollDirection.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/keyboard/KeyMarkerAdapter.h"
#include "plugin/ui/keyboard/KeyRangeAdapter.h"
#include "plugin/ui/keyboard/KeyRangeStripComponent.h"
#include "plugin/ui/keyboard/KeySlotMapAdapter.h"
#include "plugin/ui/keyboard/KeySlotTickAdapter.h"
#include "plugin/ui/keyboard/KeyboardAdapter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/plugin/MessageLoop.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"
#include "uicore/keyboard/KeyboardView.h"

namespace tk::qel {
namespace {

using core::Factory;
using core::keyboardFactory;

// A button's triggerClick and the adapter's window announcements are only queued by the call that
// causes them, so a test must run the message loop before it checks their effect.
void runKeyboardMessages() {
    test::runMessages(30);
}

// The view is built on the state by reference, so the state is declared first and outlives it. The
// size is set in the constructor because the tests compare visible windows and painted pixels.
struct Keys {
    Keys() { view.setSize(560, 80); }
    juce::MidiKeyboardState state;
    uicore::KeyboardView view{state};
};

// Wires four presenters to one keyboard view, each through a KeyRangeAdapter of its own. The two
// arrow buttons and the slot map move the view, and the slot map and readout learn of it only
// through the announced window.
TEST(KeyboardAdapters, ArrowsMoveTheWindowByOctavesAndTheStripFollows) {
    Keys keys;
    KeyRangeStripComponent strip;
    strip.setSize(948, 17);
    const core::IKeyboardFactory& factory = core::keyboardFactory();
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    presenters.push_back(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(strip.previousButton()),
        std::make_unique<KeyRangeAdapter>(keys.view), core::KeyScrollDirection::Down));
    presenters.push_back(factory.createKeyRangeScrollPresenter(
        std::make_unique<ButtonAdapter>(strip.nextButton()),
        std::make_unique<KeyRangeAdapter>(keys.view), core::KeyScrollDirection::Up));
    presenters.push_back(
        factory.createKeySlotMapPresenter(std::make_unique<KeySlotMapAdapter>(strip.slotMap()),
                                          std::make_unique<KeyRangeAdapter>(keys.view)));
    presenters.push_back(
        factory.createKeyRangeLabelPresenter(std::make_unique<LabelAdapter>(strip.readout()),
                                             std::make_unique<KeyRangeAdapter>(keys.view)));
    // Both ends of a window are inclusive: 36 to 83 is 48 keys, so the highest possible first key
    // is 128 - 48 = 80.
    EXPECT_EQ(strip.slotMap().window, (core::KeyWindow{36, 83}));
    EXPECT_TRUE(strip.readout().getText().endsWith("128 slots"));

    struct Step {
        juce::Button* button;
        core::KeyWindow expected;
    };
    // The steps build on each other, so their order matters. Up adds 12: 36, 48, 60, 72, then 84
    // is held at 80 because 80 + 47 = 127. Down then counts from the held 80, giving 68 and 56,
    // not 72 and 60.
    const std::vector<Step> steps{
        {&strip.nextButton(), {48, 95}},      {&strip.nextButton(), {60, 107}},
        {&strip.nextButton(), {72, 119}},     {&strip.nextButton(), {80, 127}}, // never above 127
        {&strip.previousButton(), {68, 115}}, {&strip.previousButton(), {56, 103}},
    };
    for (const auto& step : steps) {
        step.button->triggerClick();
        runKeyboardMessages();
        // Names the step in a failure message, since the same two checks run for each row.
        SCOPED_TRACE(step.expected.first);
        EXPECT_EQ(keys.view.getLowestVisibleKey(), step.expected.first);
        EXPECT_EQ(strip.slotMap().window, step.expected) << "the overview's band follows";
    }
    // Kept while the window starts at 56, to be compared once pointing has moved it elsewhere.
    const auto readout = strip.readout().getText();
    EXPECT_FALSE(readout.isEmpty());

    // Pointing on the overview centres the window on the key pointed at.
    uicore::testing::SyntheticMouse mouse(strip.slotMap());
    // The map's 892 pixels are shared by 128 slots, nearly 7 pixels each. Multiplying by 64.5 aims
    // at the middle of slot 64, at x of about 449.5, so rounding cannot land on a neighbour.
    const float column = 892.0f / 128.0f;
    mouse.press(column * 64.5f, 8.0f);
    runKeyboardMessages();
    // Half of the 48 visible keys lie below the one pointed at, so the window should start at 64 -
    // 24 = 40.
    EXPECT_EQ(strip.slotMap().window.first + 24, 64);
    mouse.drag(-40.0f, 8.0f); // far past the left end
    runKeyboardMessages();
    EXPECT_EQ(keys.view.getLowestVisibleKey(), 0);
    mouse.release(-40.0f, 8.0f);
    EXPECT_NE(strip.readout().getText(), readout);

    // The presenters are destroyed here and not at the end of the scope, so that the test can
    // still look at the strip afterwards and see that the pointing callback went with them.
    while (!presenters.empty())
        presenters.pop_back();
    EXPECT_FALSE(static_cast<bool>(strip.slotMap().onSlotPointed)) << "callback cleared";
}

// Asks for a first key that is too high and checks that the listener hears the window actually
// reached, once, and only when the message loop runs.
TEST(KeyboardAdapters, KeyRangeAnnouncesTheWindowAfterTheCallReturns) {
    Keys keys;
    KeyRangeAdapter range(keys.view);
    struct Recorder : core::IKeyRange::Listener {
        void visibleWindowChanged(const core::KeyWindow& w) override { heard.push_back(w); }
        std::vector<core::KeyWindow> heard;
    } recorder;
    range.addListener(&recorder);
    // 90 + 47 would be 137, beyond key 127, so the view stops at 80 and the announcement carries
    // 80 to 127.
    range.setFirstVisibleKey(90);
    EXPECT_TRUE(recorder.heard.empty()) << "asynchronous";
    runKeyboardMessages();
    // Stops the test here if nothing was heard, as reading element 0 of an empty vector would be
    // undefined.
    ASSERT_EQ(recorder.heard.size(), 1u);
    EXPECT_EQ(recorder.heard[0], (core::KeyWindow{80, 127}));
    EXPECT_EQ(range.getVisibleWindow(), (core::KeyWindow{80, 127}));
    // The recorder is declared after the adapter and so is destroyed first; without this the
    // adapter would be left with a pointer to a dead listener.
    range.removeListener(&recorder);
}

// Two adapters listen to the same keyboard state: one belongs to the presenter and drives the
// selection, the other feeds the recorder. The gestures get indices 0 for key 40 and 1 for key 60.
TEST(KeyboardAdapters, ShiftClickSelectsTheKeysGestureAndReleasesAreNoteOffs) {
    test::PresenterTestRoom room;
    room.add("low", 40);
    room.add("high", 60);
    Keys keys;
    auto presenter = keyboardFactory().createGestureKeySelectPresenter(
        std::make_unique<KeyboardAdapter>(keys.state), room.room);

    struct Recorder : core::IKeyboard::Listener {
        void noteOn(int key, core::KeyModifier m) override {
            events.push_back("on " + std::to_string(key) + " " +
                             std::to_string(static_cast<int>(m)));
        }
        void noteOff(int key) override { events.push_back("off " + std::to_string(key)); }
        std::vector<std::string> events;
    } recorder;
    KeyboardAdapter adapter(keys.state);
    adapter.addListener(&recorder);

    // A note-on from the state carries no modifier, so the adapter's answer depends on JUCE's
    // global current modifiers. They must be set before the press, and are cleared right after it
    // so that the plain press below, and later tests, do not see shift.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    keys.state.noteOn(1, 60, 1.0f);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    keys.state.noteOff(1, 60, 0.0f);
    EXPECT_EQ(room.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(1));

    keys.state.noteOn(1, 40, 1.0f); // a plain press selects nothing
    keys.state.noteOff(1, 40, 0.0f);
    EXPECT_EQ(room.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(1));
    // The number after a pressed key is the modifier's enum value, 1 with shift and 0 without.
    // Releases carry none.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"on 60 1", "off 60", "on 40 0", "off 40"}));
    adapter.removeListener(&recorder);
}

// Compares painted images of the same view in three states: before any marker, with nothing
// selected, and with the first gesture selected.
TEST(KeyboardAdapters, MarkersDotEveryGestureKeyAndTintOnlyTheSelected) {
    test::PresenterTestRoom room;
    auto& first = room.add("a", 40);
    room.add("b", 43);
    first.getColorValue().set("003A6AD8"); // alpha 00: the dot is still drawn opaque
    Keys keys;
    auto& keyboard = keys.view.keyboard();
    // Taken before the presenter exists, so it shows the bare keyboard that the last check must
    // get back.
    const auto blank = uicore::test::paintToImage(keys.view);
    auto marker = keyboardFactory().createGestureKeyMarkerPresenter(
        std::make_unique<KeyMarkerAdapter>(keyboard), room.room);

    // A key's rectangle is relative to the inner keyboard, while the image shows the whole view,
    // so it is moved by the keyboard's position.
    const auto area = [&](int key) {
        return keyboard.getRectangleForKey(key).toNearestInt().translated(keyboard.getX(),
                                                                          keyboard.getY());
    };
    room.room.getSelectedGestureIndexValue().set(std::nullopt);
    auto image = uicore::test::paintToImage(keys.view);
    EXPECT_GT(uicore::test::countNear(image, area(40), juce::Colour(0xFF3A6AD8u), 10), 0);

    room.room.getSelectedGestureIndexValue().set(std::size_t{0});
    const auto selected = uicore::test::paintToImage(keys.view);
    // The same point, the centre of the key's upper third, is read from both images, so a
    // difference there comes from the selection alone.
    const auto top = area(40).withHeight(area(40).getHeight() / 3);
    EXPECT_NE(selected.getPixelAt(top.getCentreX(), top.getCentreY()),
              image.getPixelAt(top.getCentreX(), top.getCentreY()))
        << "the selected gesture's key is tinted";

    // A second, temporary adapter can clear what the presenter's adapter drew, because the marks
    // stay with the keyboard and not with the adapter that set them.
    KeyMarkerAdapter(keyboard).setMarkedKeys({});
    EXPECT_TRUE(uicore::test::sameImage(uicore::test::paintToImage(keys.view), blank))
        << "an empty list removes every dot and the tint";
}

// The ticks are in the order of the gestures, and a changed key replaces its tick in place. No
// message loop is run, so the presenter has to update the map within the call to set.
TEST(KeyboardAdapters, TicksFollowTheGestureKeys) {
    test::PresenterTestRoom room;
    room.add("a", 40);
    auto& second = room.add("b", 43);
    KeySlotMapComponent map;
    auto presenter = keyboardFactory().createGestureKeyHighlightPresenter(
        std::make_unique<KeySlotTickAdapter>(map), room.room);
    EXPECT_EQ(map.ticks, (std::vector<int>{40, 43}));
    second.getKeyValue().set(70);
    EXPECT_EQ(map.ticks, (std::vector<int>{40, 70}));
}

} // namespace
} // namespace tk::qel
