/*
 * Checks the arithmetic that moves and centres a window of visible keys, then the presenters that
 * apply it to a keyboard view. The window functions run through tables of cases. Each presenter
 * test builds a fake keyboard, keeps the state it shares with the test and hands the view itself
 * to a presenter made by the factory. The test then acts through the fakes' states and reads the
 * recorded calls there. A scroll or a pointed key is passed on to listeners by deliverPending, so
 * tests that expect a reaction deliver after they act.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/IKeyboardFactory.h"
#include "core/model/app/KeyScrollDirection.h"
#include "core/presenters/keyboard/KeyWindowFunctions.h"
#include "core/values/IPresenter.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeKeyRange.h"
#include "support/views/FakeKeySlotMap.h"
#include "support/views/FakeLabel.h"

namespace tk::qel::core {
namespace {

TEST(KeyWindowFunctions, MovingKeepsTheSpanInsideTheKeyboard) {
    struct Case {
        KeyWindow window;
        int first;
        KeyWindow expected;
    };
    // Both ends of a window are inclusive, so {70, 117} has its last key 47 above its first and
    // can start no later than 127 - 47 = 80. A request for 82 therefore gives {80, 127}.
    const std::vector<Case> cases{
        {{0, 47}, -12, {0, 47}},
        {{80, 127}, 92, {80, 127}},
        {{70, 117}, 82, {80, 127}},
        {{36, 83}, 48, {48, 95}},
        {{0, 0}, 127, {127, 127}},
        {{0, 140}, 10, {0, 140}}, // wider than the keyboard: always from 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(movedKeyWindow(c.window, c.first), c.expected);
    }
}

TEST(KeyWindowFunctions, CentringPutsTheKeyAtTheMiddleWithinTheKeyboard) {
    struct Case {
        KeyWindow window;
        int key;
        KeyWindow expected;
    };
    // The first key is the wanted key minus half the window's size, held inside the keyboard. With
    // 48 keys, 69 - 24 gives 45, 5 - 24 = -19 becomes 0, and 120 - 24 = 96 becomes 80.
    const std::vector<Case> cases{
        {{0, 47}, 69, {45, 92}},  {{0, 47}, 5, {0, 47}},    {{0, 47}, 120, {80, 127}},
        {{0, 47}, 64, {40, 87}},  {{10, 22}, 64, {58, 70}}, // 13 keys: 64 - 6
        {{0, 200}, 64, {0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(centredKeyWindow(c.window, c.key), c.expected);
    }
    // Both ends count: 92 - 45 + 1 = 48.
    EXPECT_EQ(keyWindowSize({45, 92}), 48);
    EXPECT_NE((KeyWindow{0, 47}), (KeyWindow{0, 48}));
}

// One keyboard view per presenter, as the editor gives each its own key-range
// adapter: 48 keys, first key 0..80.
struct Keyboard {
    explicit Keyboard(int first = 0)
        : range(std::make_unique<test::FakeKeyRange>())
        , state(range->state()) {
        state->window = {first, first + 47};
    }
    // Must stay declared before state, whose initialiser calls range->state(). Tests move this
    // pointer into a presenter and carry on through state, which outlives the view.
    std::unique_ptr<test::FakeKeyRange> range;
    std::shared_ptr<test::FakeKeyRangeState> state;
};

TEST(KeyRangePresenters, TheInitialWindowIsCentredOn69Once) {
    Keyboard keyboard;
    auto presenter = keyboardFactory().createInitialKeyWindowPresenter(std::move(keyboard.range));
    EXPECT_EQ(keyboard.state->setFirstVisibleKeyCalls, std::vector<int>{45});

    // Neither the report of the presenter's own move nor a later scroll to 0 may add a second
    // call, or the user could never scroll away from 69.
    keyboard.state->deliverPending();
    keyboard.state->scrollTo(0);
    keyboard.state->deliverPending();
    EXPECT_EQ(keyboard.state->setFirstVisibleKeyCalls, std::vector<int>{45});

    presenter.reset();
    EXPECT_TRUE(keyboard.state->destroyed);
}

TEST(KeyRangePresenters, EachArrowClickMovesTheWindowAnOctaveAndStopsAtTheEnds) {
    struct Case {
        KeyScrollDirection direction;
        int first;
        int expectedFirst;
    };
    // An octave is 12 keys and 80 is the highest first key, so 45 goes to 33 or 57, 5 - 12 stops
    // at 0 and 70 + 12 stops at 80.
    const std::vector<Case> cases{
        {KeyScrollDirection::Down, 0, 0},   {KeyScrollDirection::Down, 5, 0},
        {KeyScrollDirection::Down, 45, 33}, {KeyScrollDirection::Up, 80, 80},
        {KeyScrollDirection::Up, 70, 80},   {KeyScrollDirection::Up, 45, 57},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) +
                     (c.direction == KeyScrollDirection::Up ? " up" : " down"));
        Keyboard keyboard(c.first);
        auto button = std::make_unique<test::FakeButton>();
        auto clicks = button->state();
        auto presenter = keyboardFactory().createKeyRangeScrollPresenter(
            std::move(button), std::move(keyboard.range), c.direction);

        clicks->click();

        // The view receives the value already clamped, and receives it even when the window is at
        // its end and does not move.
        EXPECT_EQ(keyboard.state->setFirstVisibleKeyCalls, std::vector<int>{c.expectedFirst});
        EXPECT_EQ(keyboard.state->window, (KeyWindow{c.expectedFirst, c.expectedFirst + 47}));
        // Reaching an end does not disable the arrow.
        EXPECT_TRUE(clicks->enabledCalls.empty());
    }
}

TEST(KeyRangePresenters, TheSlotMapShowsTheWindowAndCentresItOnAPointedKey) {
    struct Case {
        int key;
        KeyWindow expected;
    };
    for (const Case c : {Case{5, {0, 47}}, Case{120, {80, 127}}, Case{64, {40, 87}}}) {
        SCOPED_TRACE(c.key);
        Keyboard keyboard(45);
        auto slotMap = std::make_unique<test::FakeKeySlotMap>();
        auto map = slotMap->state();
        auto presenter = keyboardFactory().createKeySlotMapPresenter(std::move(slotMap),
                                                                     std::move(keyboard.range));
        // The window is sent once on construction, before the keyboard has reported anything.
        EXPECT_EQ(map->windows, (std::vector<KeyWindow>{{45, 92}}));

        map->point(c.key);
        // The overview follows only when the keyboard reports its new window.
        EXPECT_EQ(map->windows.size(), 1u);
        keyboard.state->deliverPending();

        EXPECT_EQ(keyboard.state->window, c.expected);
        EXPECT_EQ(map->windows.back(), c.expected);
    }
}

TEST(KeyRangePresenters, TheSlotMapFollowsAWindowMovedByAnything) {
    Keyboard keyboard;
    auto slotMap = std::make_unique<test::FakeKeySlotMap>();
    auto map = slotMap->state();
    auto presenter =
        keyboardFactory().createKeySlotMapPresenter(std::move(slotMap), std::move(keyboard.range));

    keyboard.state->scrollTo(30);
    keyboard.state->deliverPending();
    EXPECT_EQ(map->windows.back(), (KeyWindow{30, 77}));

    presenter.reset();
    EXPECT_TRUE(map->destroyed);
    EXPECT_TRUE(keyboard.state->destroyed);
}

TEST(KeyRangePresenters, TheLabelNamesTheVisibleRangeAndTheFixedSlotCount) {
    Keyboard keyboard(48);
    auto label = std::make_unique<test::FakeLabel>();
    auto texts = label->state();
    auto presenter =
        keyboardFactory().createKeyRangeLabelPresenter(std::move(label), std::move(keyboard.range));
    // "C3–B6 · 128 slots": an en dash (E2 80 93) and a middle dot (C2 B7).
    EXPECT_EQ(texts->texts, std::vector<std::string>{"C3\xE2\x80\x93"
                                                     "B6 \xC2\xB7 128 slots"});

    // Octave numbers are key / 12 - 1, so key 0 is C-1 and key 47, the last of this window, is B2.
    keyboard.state->scrollTo(0);
    keyboard.state->deliverPending();
    EXPECT_EQ(texts->texts.back(), "C-1\xE2\x80\x93"
                                   "B2 \xC2\xB7 128 slots");

    // A ten-key window is set and announced by hand here. The slot count must stay at 128 although
    // the range shrinks, and black keys are written with sharps. The literal below is split
    // because the A would otherwise be read as part of the hex escape.
    keyboard.state->window = {61, 70};
    keyboard.state->listeners.notify([](auto& listener) {
        listener.visibleWindowChanged({61, 70});
    });
    EXPECT_EQ(texts->texts.back(), "C#4\xE2\x80\x93"
                                   "A#4 \xC2\xB7 128 slots");

    presenter.reset();
    EXPECT_TRUE(texts->destroyed);
    EXPECT_TRUE(keyboard.state->destroyed);
}

} // namespace
} // namespace tk::qel::core
