/*
 * Checks the on-screen piano keyboard in four respects: what it paints, when it asks for a
 * repaint, when its key state check is due, and which notes a mouse press sends to the shared
 * MidiKeyboardState. The fixture lays the keyboard out in pure black and white at a fixed key
 * width, so a probed pixel shows the tint, overlay, marker or outline alone. Mouse tests put the
 * keyboard in a headless window and listen to the state, not to the keyboard, since that is where
 * presses come out.
 */
#include "uicore/keyboard/Keyboard.h"

#include "support/plugin/MessageLoop.h"
#include "support/uicore/HeadlessWindow.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace tk::uicore {
namespace {

constexpr int kKeyWidth = 20;
constexpr int kHeight = 80;
// Below every black key (0.7 of the height) and above any marker dot.
constexpr float kWhiteBodyY = 62.0f;
// Black keys reach down to 0.7 * 80 = 56 and their marker is probed at 56 - 7 = 49, so row 30 is
// on the key but clear of the marker.
constexpr float kBlackBodyY = 30.0f;

const juce::Colour kWhite{0xFFFFFFFF};
const juce::Colour kBlack{0xFF000000};
// The same value as the default playing colour checked in the constructor test. Its alpha of 0x8C
// is about 0.55, so the key beneath still shows through and the expected colours have to be mixed.
const juce::Colour kPlaying{0x8C60D184};

// Counts the repaints a component asks for, which headless reach no window.
class RepaintCounter : public juce::CachedComponentImage {
public:
    void paint(juce::Graphics&) override {}
    // Returning true tells JUCE to carry on with the repaint as usual; the counter only listens
    // in.
    bool invalidateAll() override {
        ++count;
        return true;
    }
    bool invalidate(const juce::Rectangle<int>&) override {
        ++count;
        return true;
    }
    void releaseResources() override {}
    int count = 0;
};

class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() { layOut(keyboard); }

    // Four octaves from C3 at 20 px a key, in plain black and white, so that
    // probes read the decorations alone.
    static void layOut(Keyboard& k) {
        k.setAvailableRange(0, 127);
        k.setKeyWidth(kKeyWidth);
        // Four octaves have 28 white keys, which at 20 px makes 560 px. Starting from key 48 this
        // shows C3 to B6, with middle C (60) at x = 140.
        k.setSize(28 * kKeyWidth, kHeight);
        k.setLowestVisibleKey(48);
        k.setColour(juce::MidiKeyboardComponent::whiteNoteColourId, kWhite);
        k.setColour(juce::MidiKeyboardComponent::blackNoteColourId, kBlack);
        // Separator lines and shadow would otherwise darken pixels near the key edges, where the
        // outline is probed.
        k.setColour(juce::MidiKeyboardComponent::keySeparatorLineColourId,
                    juce::Colours::transparentBlack);
        k.setColour(juce::MidiKeyboardComponent::shadowColourId, juce::Colours::transparentBlack);
        // JUCE ignores repaint requests from an invisible component, so without this the repaint
        // counters would stay at 0.
        k.setVisible(true);
    }

    juce::Image paint() { return test::paintToImage(keyboard); }

    // The order of these members matters: JUCE has to be running before the keyboard is built, the
    // keyboard refers to the state, and destruction runs the other way round.
    juce::ScopedJuceInitialiser_GUI juce_;
    juce::MidiKeyboardState state;
    Keyboard keyboard{state, juce::KeyboardComponentBase::horizontalKeyboard};
};

void expectColourNear(juce::Colour actual, juce::Colour expected, const std::string& what) {
    // The bytes are widened to int before the subtraction, so a negative difference is fine. Three
    // steps per channel allow for rounding in the blending; alpha is not compared.
    const auto near = [](juce::uint8 a, juce::uint8 b) { return std::abs(a - b) <= 3; };
    EXPECT_TRUE(near(actual.getRed(), expected.getRed()) &&
                near(actual.getGreen(), expected.getGreen()) &&
                near(actual.getBlue(), expected.getBlue()))
        << what << ": got " << actual.toDisplayString(true) << ", want "
        << expected.toDisplayString(true);
}

// Keys 21 to 108 are the 88 keys of a piano, A0 to C8. A selection of -1 means that no key is
// selected.
TEST_F(KeyboardTest, ConstructorSetsRangeOctaveAndDefaultColours) {
    juce::MidiKeyboardState other;
    Keyboard fresh(other, juce::KeyboardComponentBase::horizontalKeyboard);
    EXPECT_EQ(fresh.getRangeStart(), 21);
    EXPECT_EQ(fresh.getRangeEnd(), 108);
    EXPECT_EQ(fresh.getOctaveForMiddleC(), 4);
    EXPECT_EQ(fresh.getSelection(), -1);
    EXPECT_EQ(fresh.findColour(Keyboard::selectionColourId).getARGB(), 0xFFFF0000u);
    EXPECT_EQ(fresh.findColour(Keyboard::playingColourId).getARGB(), 0x8C60D184u);
}

// The octave is key / 12 - 1 when middle C is C4: 60 gives 4, 0 gives -1 and 120 gives 9. The
// other keys, white or black, get an empty text.
TEST_F(KeyboardTest, OnlyCKeysAreLabelledWithMiddleCInOctaveFour) {
    EXPECT_EQ(keyboard.getWhiteNoteText(60), "C4");
    EXPECT_EQ(keyboard.getWhiteNoteText(0), "C-1");
    EXPECT_EQ(keyboard.getWhiteNoteText(120), "C9");
    EXPECT_EQ(keyboard.getWhiteNoteText(62), "");
    EXPECT_EQ(keyboard.getWhiteNoteText(61), "");
}

// Each case decorates keys of a fresh keyboard, then probes one point of one
// key: the key's body, its marker spot or its outline.
enum class Probe { body, marker, outline };

struct KeyCase {
    const char* name;
    int key;
    std::function<void(Keyboard&)> decorate;
    Probe probe;
    juce::Colour expected;
};

// The layers go on in a fixed order: key colour, tint, playing overlay, marker. Expected colours
// are built with overlaidWith in that order, and swapping two translucent layers would change the
// result. Half-transparent blue over white, for example, comes to about (127, 127, 255), while
// over black it is a dark blue.
TEST_F(KeyboardTest, KeyKindsPaintTheirColoursAndOverlays) {
    const juce::Colour translucentBlue{0x800000FF};
    const juce::Colour translucentRed{0x80FF0000};
    const std::vector<KeyCase> cases = {
        {"plain white", 50, [](Keyboard&) {}, Probe::body, kWhite},
        {"plain black", 49, [](Keyboard&) {}, Probe::body, kBlack},
        {"translucent tint mixes with white", 52,
         [&](Keyboard& k) { k.setColor(52, translucentBlue); }, Probe::body,
         kWhite.overlaidWith(translucentBlue)},
        {"translucent tint mixes with black", 51,
         [&](Keyboard& k) { k.setColor(51, translucentBlue); }, Probe::body,
         kBlack.overlaidWith(translucentBlue)},
        {"opaque tint replaces black", 54,
         [](Keyboard& k) { k.setColor(54, juce::Colour(0xFF00FF00)); }, Probe::body,
         juce::Colour(0xFF00FF00)},
        {"cleared tint restores the key", 53,
         [&](Keyboard& k) {
             k.setColor(53, translucentBlue);
             k.clearColor(53);
         },
         Probe::body, kWhite},
        {"all tints cleared", 55,
         [&](Keyboard& k) {
             k.setColor(55, translucentBlue);
             k.clearColors();
         },
         Probe::body, kWhite},
        {"playing white", 55, [](Keyboard& k) { k.setPlaying(55, true); }, Probe::body,
         kWhite.overlaidWith(kPlaying)},
        {"playing black", 56, [](Keyboard& k) { k.setPlaying(56, true); }, Probe::body,
         kBlack.overlaidWith(kPlaying)},
        {"tint under the playing overlay", 57,
         [&](Keyboard& k) {
             k.setColor(57, translucentRed);
             k.setPlaying(57, true);
             k.setMarker(57, juce::Colour(0x400000FF));
         },
         Probe::body, kWhite.overlaidWith(translucentRed).overlaidWith(kPlaying)},
        {"marker above tint and playing, forced opaque", 57,
         [&](Keyboard& k) {
             k.setColor(57, translucentRed);
             k.setPlaying(57, true);
             // The marker's alpha is only 0x40, yet the probe expects solid blue: the colour is
             // made opaque before it is drawn, so tint and overlay do not shine through.
             k.setMarker(57, juce::Colour(0x400000FF));
         },
         Probe::marker, juce::Colour(0xFF0000FF)},
        {"marker on a black key", 58, [](Keyboard& k) { k.setMarker(58, juce::Colours::blue); },
         Probe::marker, juce::Colours::blue},
        {"cleared marker", 59,
         [](Keyboard& k) {
             k.setMarker(59, juce::Colours::blue);
             k.clearMarker(59);
         },
         Probe::marker, kWhite},
        {"all markers cleared", 59,
         [](Keyboard& k) {
             k.setMarker(59, juce::Colours::blue);
             k.clearMarkers();
         },
         Probe::marker, kWhite},
        {"selected white key outline", 59, [](Keyboard& k) { k.setSelection(59); }, Probe::outline,
         juce::Colours::red},
        {"selected white key body untouched", 59, [](Keyboard& k) { k.setSelection(59); },
         Probe::body, kWhite},
        {"selected black key outline", 61, [](Keyboard& k) { k.setSelection(61); }, Probe::outline,
         juce::Colours::red},
        {"selection moved away", 59,
         [](Keyboard& k) {
             k.setSelection(59);
             k.setSelection(-1);
         },
         Probe::outline, kWhite},
    };

    for (const auto& c : cases) {
        // A fresh state and keyboard for each case, since several cases decorate the same key and
        // leftovers would add up.
        juce::MidiKeyboardState caseState;
        Keyboard k(caseState, juce::KeyboardComponentBase::horizontalKeyboard);
        layOut(k);
        c.decorate(k);
        const auto image = test::paintToImage(k);

        const auto rect = k.getRectangleForKey(c.key);
        const bool black = juce::MidiMessage::isMidiNoteBlack(c.key);
        juce::Point<float> at;
        // With a height of 80 the marker is probed at row 73 on a white key and at row 49 on a
        // black one, 7 px above the key's lower end. For the outline of key 59, the seventh white
        // key from the left, the key starts at x = 120 and the probe reads column 121.
        switch (c.probe) {
        case Probe::body:
            at = {rect.getCentreX(), black ? kBlackBodyY : kWhiteBodyY};
            break;
        case Probe::marker:
            at = {rect.getCentreX(), rect.getBottom() - 7.0f};
            break;
        case Probe::outline:
            // The first pixel wholly inside the 2-px outline.
            at = {std::ceil(rect.getX() + 1.0f), black ? kBlackBodyY : kWhiteBodyY};
            break;
        }
        expectColourNear(image.getPixelAt(static_cast<int>(at.x), static_cast<int>(at.y)),
                         c.expected, c.name);
    }
}

// The marker is set at both heights but drawn only at 12. The probe keeps its distance of 7 px
// from the bottom, so it reads row 4 of the 11 px key and row 5 of the 12 px one.
TEST_F(KeyboardTest, MarkerNeedsAKeyTallerThanElevenPixels) {
    for (const int height : {11, 12}) {
        keyboard.setSize(keyboard.getWidth(), height);
        keyboard.setMarker(50, juce::Colours::blue);
        const auto image = paint();
        const auto rect = keyboard.getRectangleForKey(50);
        const auto pixel = image.getPixelAt(juce::roundToInt(rect.getCentreX()), height - 7);
        expectColourNear(pixel, height == 11 ? kWhite : juce::Colours::blue,
                         height == 11 ? "no marker at 11 px" : "marker at 12 px");
    }
}

TEST_F(KeyboardTest, OctaveLabelSitsInTheTopLeftCornerOfTheCKey) {
    keyboard.setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colours::red);
    const auto image = paint();
    const auto rect = keyboard.getRectangleForKey(60).toNearestInt();

    const auto countRed = [&](juce::Rectangle<int> box) {
        int count = 0;
        for (int y = box.getY(); y < box.getBottom(); ++y)
            for (int x = box.getX(); x < box.getRight(); ++x) {
                const auto p = image.getPixelAt(x, y);
                // Red text on a white key keeps its red channel high while green drops with
                // coverage, so the green limit picks pixels that are more than half covered. The
                // red limit leaves out the black keys.
                count += p.getRed() > 150 && p.getGreen() < 120 ? 1 : 0;
            }
        return count;
    };
    // The black key C#4 covers the top right of the C key, so the label's
    // box is what is left of the top band: text starts 4 px in, 2 px down.
    EXPECT_GT(countRed({rect.getX() + 3, rect.getY() + 1, 10, 13}), 5);
    EXPECT_EQ(countRed({rect.getX(), rect.getY() + 16, rect.getWidth(), kHeight - 16}), 0)
        << "nothing of JUCE's own label, which sits at the bottom";
}

TEST_F(KeyboardTest, LabelHeightFollowsNarrowKeys) {
    // 12 px at most, else 0.9 of the key width: a 10-px key gives 9 px text.
    keyboard.setColour(juce::MidiKeyboardComponent::textLabelColourId, juce::Colours::red);
    // At the fixture's 20 px the 12 px limit applies, since 0.9 * 20 = 18; only a narrower key
    // brings the second rule into play.
    keyboard.setKeyWidth(10);
    keyboard.setBlackNoteWidthProportion(0.2f); // keep the label clear of C#
    const auto image = paint();
    const auto rect = keyboard.getRectangleForKey(60).toNearestInt();
    // Rows are scanned from top to bottom and each hit overwrites the last, so the lowest red row
    // remains. The -1 tells a missing label apart from one that fits.
    int lowestRow = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = rect.getX(); x < rect.getRight(); ++x)
            if (image.getPixelAt(x, y).getRed() > 150 && image.getPixelAt(x, y).getGreen() < 120)
                lowestRow = y;
    ASSERT_GE(lowestRow, 0);
    EXPECT_LE(lowestRow, 2 + 9) << "text of 9 px starting 2 px down";
}

TEST_F(KeyboardTest, RepaintsOnlyWhenTheDecorationChanges) {
    // The component takes ownership, so the counter must not be deleted here, and the pointer is
    // dead once the cached image is set to null at the end.
    RepaintCounter* counter = new RepaintCounter;
    keyboard.setCachedComponentImage(counter);

    const auto repaintsOf = [&](const std::function<void()>& action) {
        const int before = counter->count;
        action();
        return counter->count - before;
    };
    // Setting the same value twice costs one repaint, not two. The steps share one keyboard, so
    // later ones depend on earlier ones: 60 is still playing when it is switched off below, while
    // 61 never was, which makes its switch-off free.
    EXPECT_EQ(repaintsOf([&] {
                  keyboard.setPlaying(60, true);
                  keyboard.setPlaying(60, true);
              }),
              1);
    EXPECT_EQ(repaintsOf([&] { keyboard.setPlaying(61, false); }), 0);
    EXPECT_EQ(repaintsOf([&] { keyboard.setPlaying(60, false); }), 1);
    EXPECT_EQ(repaintsOf([&] {
                  keyboard.setSelection(62);
                  keyboard.setSelection(62);
              }),
              1);
    EXPECT_EQ(repaintsOf([&] { keyboard.setColor(62, juce::Colours::red); }), 1);
    EXPECT_EQ(repaintsOf([&] { keyboard.setMarker(62, juce::Colours::red); }), 1);
    keyboard.setCachedComponentImage(nullptr);
}

// JUCE's keyboard looks at its key state on a timer; it runs from a change
// of the state to the look that takes it, and never while nothing changes.
TEST_F(KeyboardTest, TheKeyStateIsLookedAtOnlyAfterItChanged) {
    RepaintCounter* counter = new RepaintCounter;
    keyboard.setCachedComponentImage(counter);
    // Gives a check left over from building and laying out the keyboard time to run, so that the
    // test starts from rest.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(100);
    EXPECT_FALSE(keyboard.isKeyStateCheckDue()) << "at rest";

    // The press has to come first: JUCE's state ignores a note-off for a key that is not down, and
    // the second round would then have no change to report.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down ? "pressed" : "released");
        const int before = counter->count;
        if (down)
            state.noteOn(1, 60, 1.0f);
        else
            state.noteOff(1, 60, 0.0f);
        // Read before any message has run, so the change itself must mark the check as due; the
        // loop below then lets the timer carry it out.
        EXPECT_TRUE(keyboard.isKeyStateCheckDue());
        EXPECT_TRUE(qel::test::runMessagesUntil([&] { return !keyboard.isKeyStateCheckDue(); }))
            << "looked at once, then still";
        EXPECT_GT(counter->count, before) << "the key drawn again";
    }
    keyboard.setCachedComponentImage(nullptr);
}

// With all 128 keys available there are 75 white keys, 1500 px in all, so none of these widths can
// show them all. That is when JUCE's layout would bring its scroll buttons back, and each resize
// runs that layout again.
TEST_F(KeyboardTest, ScrollButtonsStayHiddenAfterEveryLayout) {
    for (const int width : {200, 560, 300}) {
        keyboard.setSize(width, kHeight);
        for (auto* child : keyboard.getChildren()) {
            if (dynamic_cast<juce::Button*>(child) != nullptr) {
                EXPECT_FALSE(child->isVisible()) << "width " << width;
            }
        }
    }
}

// Records the keys the shared state hears and whether shift was held then,
// which is what the keyboard adapters read to tell select from play.
struct NoteRecorder : juce::MidiKeyboardState::Listener {
    void handleNoteOn(juce::MidiKeyboardState*, int, int key, float) override {
        ons.push_back(key);
        // Has to be read inside the callback: by the time the test looks at the results, the press
        // is over and the modifiers may have changed.
        shift.push_back(juce::ModifierKeys::currentModifiers.isShiftDown());
    }
    void handleNoteOff(juce::MidiKeyboardState*, int, int key, float) override {
        offs.push_back(key);
    }
    std::vector<int> ons, offs;
    std::vector<bool> shift;
};

// A black key lies on top of its neighbours and wins wherever it covers them. Its left edge lies
// over C3, so 1 px inside that edge gives 49 at y = 10 but 48 just below the black key's end, and
// 2 px to the left of the edge gives 48 as well.
TEST_F(KeyboardTest, PressesReportTheKeyUnderTheMouse) {
    const auto white = keyboard.getRectangleForKey(50); // D3
    const auto black = keyboard.getRectangleForKey(49); // C#3, overlapping C3 and D3
    struct Press {
        const char* where;
        juce::Point<float> at;
        int key;
    };
    const std::vector<Press> presses = {
        {"white key below the black keys", {white.getCentreX(), kWhiteBodyY}, 50},
        {"black key", {black.getCentreX(), kBlackBodyY}, 49},
        {"black key over the white key's upper part", {black.getX() + 1.0f, 10.0f}, 49},
        {"white key just left of the black key", {black.getX() - 2.0f, 10.0f}, 48},
        {"white key just below the black key", {black.getX() + 1.0f, black.getBottom() + 2.0f}, 48},
    };

    for (const auto& p : presses) {
        // New for each press, so comparing with a list of one key also proves that no second note
        // was sent. It is taken off the state before it goes out of scope, because the state
        // outlives it.
        NoteRecorder recorder;
        state.addListener(&recorder);
        testing::HeadlessWindow window(keyboard);
        testing::SyntheticMouse mouse(keyboard);
        mouse.press(p.at.x, p.at.y);
        mouse.release(p.at.x, p.at.y);
        state.removeListener(&recorder);
        EXPECT_EQ(recorder.ons, std::vector<int>{p.key}) << p.where;
        EXPECT_EQ(recorder.offs, std::vector<int>{p.key}) << p.where;
    }
}

TEST_F(KeyboardTest, ShiftClickReachesTheStateWithShiftHeld) {
    NoteRecorder recorder;
    state.addListener(&recorder);
    const auto key = keyboard.getRectangleForKey(52);
    testing::HeadlessWindow window(keyboard);
    testing::SyntheticMouse mouse(keyboard);
    mouse.press(key.getCentreX(), kWhiteBodyY, juce::ModifierKeys::shiftModifier);
    mouse.release(key.getCentreX(), kWhiteBodyY);
    // The same click again without shift: the second entry must be false, so the modifier from the
    // first press may not linger.
    mouse.press(key.getCentreX(), kWhiteBodyY);
    mouse.release(key.getCentreX(), kWhiteBodyY);
    state.removeListener(&recorder);

    EXPECT_EQ(recorder.ons, (std::vector<int>{52, 52}));
    EXPECT_EQ(recorder.shift, (std::vector<bool>{true, false}));
    // Both releases come without shift, and the key pressed with shift must still be let go,
    // otherwise it would stay down in the state.
    EXPECT_EQ(recorder.offs, (std::vector<int>{52, 52}));
}

} // namespace
} // namespace tk::uicore
