/*
 * Checks the presenters between the on-screen keyboard and the room's gestures: one plays on a
 * press, one selects on a shift press, two mark the keys that gestures use, and one lights the
 * keys that sound. The play and select presenters each have their own fake keyboard, so press()
 * and release() send one event to both. The marking tests change gestures and read the last list
 * pushed to the view. The playback indicator is not told of changes; it compares the players'
 * states on a clock tick, so a test has to tick before it looks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/engine/ISamplePlayerProvider.h"
#include "core/factory/IKeyboardFactory.h"
#include "core/model/errors/PlayerNotFoundException.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureColors.h"
#include "core/model/room/Room.h"
#include "core/presenters/keyboard/KeyMarking.h"
#include "core/values/IPresenter.h"
#include "support/core/PresenterTestRoom.h"
#include "support/engine/FakeKeyedSamplePlayers.h"
#include "support/engine/FakeSamplePlayer.h"
#include "support/platform/FakeClock.h"
#include "support/views/FakeKeyHighlighter.h"
#include "support/views/FakeKeyMarker.h"
#include "support/views/FakeKeyPlaybackIndicator.h"
#include "support/views/FakeKeyboard.h"

namespace tk::qel::core {
namespace {

using Call = test::FakeSamplePlayer::Call;

// The player binding as the gesture pool makes it: each gesture is bound to
// the player of the key it had when it was bound; an unbound gesture has
// none.
class BoundPlayers : public ISamplePlayerProvider {
public:
    explicit BoundPlayers(test::FakeKeyedSamplePlayers& players)
        : players_(players) {}
    void bind(Gesture& gesture) {
        // The key is read once, at binding, so a later key change leaves the gesture with its old
        // player. Binding again replaces the entry, and a key outside the list makes at() throw.
        bound_[&gesture] =
            &players_.players.at(static_cast<std::size_t>(gesture.getKeyValue().get()));
    }
    ISamplePlayer& getPlayer(Gesture& gesture) override {
        const auto found = bound_.find(&gesture);
        if (found == bound_.end())
            throw PlayerNotFoundException("no player is bound to the gesture");
        return *found->second;
    }

private:
    test::FakeKeyedSamplePlayers& players_;
    // Gestures are told apart by address and neither side is owned, so gestures and players have
    // to outlive their entries here.
    std::map<const Gesture*, ISamplePlayer*> bound_;
};

class KeyPresentersTest : public ::testing::Test {
protected:
    KeyPresentersTest() {
        // The gestures on keys 60, 62 and 64 get the indices 0, 1 and 2, which the selection tests
        // rely on.
        for (int key : {60, 62, 64})
            bindings.bind(env.add("G" + std::to_string(key), key));
        const IKeyboardFactory& factory = keyboardFactory();
        auto playKeyboard = std::make_unique<test::FakeKeyboard>();
        play = playKeyboard->state();
        playPresenter =
            factory.createGestureKeyPlayPresenter(std::move(playKeyboard), env.room, bindings);
        auto selectKeyboard = std::make_unique<test::FakeKeyboard>();
        select = selectKeyboard->state();
        selectPresenter =
            factory.createGestureKeySelectPresenter(std::move(selectKeyboard), env.room);
    }

    test::FakeSamplePlayer& player(int key) {
        return players.players.at(static_cast<std::size_t>(key));
    }
    // The press, as the editor's keyboard reports it to both presenters.
    void press(int key, KeyModifier modifier = KeyModifier::None) {
        // Both presenters hear each press and decide by the modifier whether it concerns them.
        play->press(key, modifier);
        select->press(key, modifier);
    }
    void release(int key) {
        play->release(key);
        select->release(key);
    }

    test::PresenterTestRoom env;
    test::FakeKeyedSamplePlayers players;
    // Declared after players, which it refers to, and before the presenters that use it.
    BoundPlayers bindings{players};
    std::shared_ptr<test::FakeKeyboardState> play;
    std::shared_ptr<test::FakeKeyboardState> select;
    std::unique_ptr<IPresenter> playPresenter;
    std::unique_ptr<IPresenter> selectPresenter;
};

TEST_F(KeyPresentersTest, PressingAKeyRestartsItsGestureAndReleasingStopsIt) {
    press(62);
    // Stop comes before Play even on a silent player, so a repeated press starts the sound over.
    EXPECT_EQ(player(62).calls, (std::vector<Call>{Call::Stop, Call::Play}));

    press(62);
    EXPECT_EQ(player(62).calls,
              (std::vector<Call>{Call::Stop, Call::Play, Call::Stop, Call::Play}));

    release(62);
    EXPECT_EQ(player(62).calls.back(), Call::Stop);
    // Two presses make four calls and the release adds the fifth.
    EXPECT_EQ(player(62).calls.size(), 5u);

    // The key is no longer held, so a second release must not send another Stop.
    release(62);
    EXPECT_EQ(player(62).calls.size(), 5u);
    // Plain presses on key 62 leave the selection at index 0 and do not move it to index 1.
    EXPECT_EQ(env.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(0));
}

TEST_F(KeyPresentersTest, AKeyWithoutAGestureOrAShiftPressPlaysNothing) {
    press(61);
    release(61);
    press(64, KeyModifier::Shift);
    // The shift press did not start key 64, so its release has nothing to stop.
    release(64);

    // Looks at the whole set of players, so a sound sent to a wrong key would show as well.
    for (const auto& p : players.players)
        EXPECT_TRUE(p.calls.empty());
}

TEST_F(KeyPresentersTest, AShiftPressSelectsTheGestureOnTheKeyAndAPlainPressDoesNot) {
    press(64, KeyModifier::Shift);
    EXPECT_EQ(env.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(2));

    press(62);
    // No gesture lies on key 61, so the shift press keeps the selection instead of clearing it.
    press(61, KeyModifier::Shift);
    EXPECT_EQ(env.room.getSelectedGestureIndexValue().get(), std::optional<std::size_t>(2));
}

TEST_F(KeyPresentersTest, AGestureWhoseKeyChangesWhileHeldSoundsUntilTheOldKeyIsReleased) {
    press(60);
    // The gesture moves from key 60 to 70 while key 60 is still down.
    env.room.getGesture(0).getKeyValue().set(70);

    // Key 70 was never pressed, so its release must not stop the sound, although the gesture now
    // belongs to that key.
    release(70);
    EXPECT_EQ(player(60).calls, (std::vector<Call>{Call::Stop, Call::Play}));

    // What was started is remembered by the pressed key, so this release still finds the right
    // player.
    release(60);
    EXPECT_EQ(player(60).calls, (std::vector<Call>{Call::Stop, Call::Play, Call::Stop}));
}

TEST_F(KeyPresentersTest, AGestureWithoutABoundPlayerIsReportedByTheProvider) {
    // Added after the constructor bound the others, so the provider has no entry for it.
    env.add("Unbound", 66);

    // The press goes to the play keyboard alone; the exception passes through the presenter and
    // out to the caller.
    EXPECT_THROW(play->press(66, KeyModifier::None), PlayerNotFoundException);
}

TEST_F(KeyPresentersTest, DestroyingThePlayPresenterForgetsHeldKeysWithoutStoppingThem) {
    press(60);
    playPresenter.reset();
    selectPresenter.reset();

    EXPECT_TRUE(play->destroyed);
    EXPECT_TRUE(select->destroyed);
    // There is no Stop at the end: whoever destroys the presenter while a key is held has to stop
    // the player in another way.
    EXPECT_EQ(player(60).calls, (std::vector<Call>{Call::Stop, Call::Play}));
}

// The key-slot overview and the keyboard marks over one room.
class KeyMarkingPresentersTest : public ::testing::Test {
protected:
    // Runs after the test has added its first gestures, so the first push already has to cover
    // them. Both states are fetched before the views are moved.
    void build() {
        auto highlighterView = std::make_unique<test::FakeKeyHighlighter>();
        ticks = highlighterView->state();
        auto markerView = std::make_unique<test::FakeKeyMarker>();
        marks = markerView->state();
        highlight = keyboardFactory().createGestureKeyHighlightPresenter(std::move(highlighterView),
                                                                         env.room);
        marker = keyboardFactory().createGestureKeyMarkerPresenter(std::move(markerView), env.room);
    }
    // Needs build() to have run, as marks is null before it.
    const std::vector<KeyMarking>& lastMarks() const { return marks->markingLists.back(); }

    test::PresenterTestRoom env;
    std::shared_ptr<test::FakeKeyHighlighterState> ticks;
    std::shared_ptr<test::FakeKeyMarkerState> marks;
    std::unique_ptr<IPresenter> highlight;
    std::unique_ptr<IPresenter> marker;
};

TEST_F(KeyMarkingPresentersTest, TheOverviewTicksEveryGesturesKeyInListOrderDuplicatesIncluded) {
    env.add("A", 64);
    env.add("B", 60);
    build();
    // The order is that of the gestures, not of the keys: 64 stays ahead of 60.
    EXPECT_EQ(ticks->keyLists.back(), (std::vector<int>{64, 60}));

    env.room.getGesture(1).getKeyValue().set(64);
    // Two gestures on one key give two entries, which a set of keys would merge.
    EXPECT_EQ(ticks->keyLists.back(), (std::vector<int>{64, 64}));

    env.add("C", 10);
    EXPECT_EQ(ticks->keyLists.back(), (std::vector<int>{64, 64, 10}));

    env.room.removeGesture(0);
    // Removing A takes away one of the two 64s; the other belongs to B and stays.
    EXPECT_EQ(ticks->keyLists.back(), (std::vector<int>{64, 10}));
}

TEST_F(KeyMarkingPresentersTest,
       EachGestureIsMarkedInItsDisplayColourAndOnlyTheSelectedOneIsSelected) {
    Gesture& a = env.add("A", 60);
    Gesture& b = env.add("B", 62);
    a.getColorValue().set("ff102030");
    b.getColorValue().set(Gesture::kUnassignedColor);
    // Adding gestures leaves the first one selected, so the selection is cleared to begin with no
    // mark selected.
    env.room.getSelectedGestureIndexValue().set(std::nullopt);
    build();
    // A gesture without a colour of its own takes one from the palette by its key: 62 % 11 is
    // entry 7.
    const std::string paletteOf62 = defaultGestureColors()[62 % 11];
    EXPECT_EQ(lastMarks(),
              (std::vector<KeyMarking>{{60, "ff102030", false}, {62, paletteOf62, false}}));

    env.room.getSelectedGestureIndexValue().set(std::size_t{0});
    EXPECT_EQ(lastMarks(),
              (std::vector<KeyMarking>{{60, "ff102030", true}, {62, paletteOf62, false}}));

    a.getColorValue().set("ffabcdef");
    EXPECT_EQ(lastMarks().at(0).color, "ffabcdef");

    b.getKeyValue().set(63);
    // The palette colour follows the key, from entry 7 for key 62 to entry 8 for key 63.
    EXPECT_EQ(lastMarks().at(1), (KeyMarking{63, defaultGestureColors()[63 % 11], false}));
}

TEST_F(KeyMarkingPresentersTest, AfterAGestureIsRemovedOnlyTheRemainingOnesAreFollowed) {
    env.add("A", 60);
    Gesture& b = env.add("B", 62);
    build();

    env.room.removeGesture(0);
    // Counted after the removal, so that the colour change below accounts for exactly one more
    // push. Two pushes would mean that B is followed twice.
    const auto pushes = marks->markingLists.size();
    b.getColorValue().set("ff000000");

    EXPECT_EQ(marks->markingLists.size(), pushes + 1);
    // B has moved up to index 0 and is now the selected gesture.
    EXPECT_EQ(lastMarks(), (std::vector<KeyMarking>{{62, "ff000000", true}}));

    marker.reset();
    highlight.reset();
    EXPECT_TRUE(marks->destroyed);
    EXPECT_TRUE(ticks->destroyed);
    // The key and the selection both change after the reset, and neither may add a list.
    b.getKeyValue().set(1);
    env.room.getSelectedGestureIndexValue().set(std::nullopt);
    EXPECT_EQ(marks->markingLists.size(), pushes + 1);
}

class KeyPlaybackIndicatorPresenterTest : public ::testing::Test {
protected:
    // The players have to be set up first where a test wants to see the initial push, since the
    // presenter reads them while it is made.
    void build() {
        auto indicatorView = std::make_unique<test::FakeKeyPlaybackIndicator>();
        lit = indicatorView->state();
        auto clockSource = std::make_unique<test::FakeClock>();
        clock = clockSource->state();
        presenter = keyboardFactory().createKeyPlaybackIndicatorPresenter(
            std::move(indicatorView), std::move(clockSource), players);
    }

    test::FakeKeyedSamplePlayers players;
    std::shared_ptr<test::FakeKeyPlaybackIndicatorState> lit;
    std::shared_ptr<test::FakeClock::State> clock;
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(KeyPlaybackIndicatorPresenterTest, OnlyKeysWhoseStateChangedAreSent) {
    players.players[60].playing = true;
    players.players[62].playing = true;
    build();
    // Keys that already sound are sent without a tick and in rising order; the silent ones are not
    // sent at all.
    EXPECT_EQ(lit->calls, (std::vector<std::pair<int, bool>>{{60, true}, {62, true}}));

    players.players[60].playing = false;
    clock->tick();
    // Only the change of key 60 is added; key 62 still sounds and is not sent again.
    EXPECT_EQ(lit->calls, (std::vector<std::pair<int, bool>>{{60, true}, {62, true}, {60, false}}));

    clock->tick();
    // Nothing changed since the last tick, so the count stays at 3.
    EXPECT_EQ(lit->calls.size(), 3u);

    players.players[0].playing = true;
    // Keys 0 and 127 are the ends of the MIDI range, so a polling loop that leaves out either end
    // fails here.
    players.players[127].playing = true;
    clock->tick();
    // The three calls so far and one for each of the two new keys.
    EXPECT_EQ(lit->calls.size(), 5u);
    EXPECT_TRUE(lit->shown[0]);
    EXPECT_TRUE(lit->shown[127]);
}

TEST_F(KeyPlaybackIndicatorPresenterTest,
       AnIdleKeyboardSendsNothingAndADestroyedPresenterStopsPolling) {
    build();
    clock->tick();
    EXPECT_TRUE(lit->calls.empty());

    presenter.reset();
    // The presenter owns the clock, so the polling ends together with it.
    EXPECT_TRUE(clock->destroyed);
    EXPECT_TRUE(lit->destroyed);
}

} // namespace
} // namespace tk::qel::core
