/*
 * Paints icon buttons into images and judges them by their pixels. The first tests take the base
 * button apart: colours and opacity per state, plate outline, missing or broken glyphs, and the
 * repaint after a colour change. The later ones compare each ready-made button with a plain button
 * built from the SVG resource it should show. Both sides go through the same helper that sets
 * toggle, enablement and press, so a difference in the images comes from the button class itself.
 */
#include <functional>
#include <memory>
#include <string>

#include <BinaryData.h>
#include <gtest/gtest.h>

#include "support/plugin/MessageLoop.h"
#include "support/uicore/WidgetImages.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {
namespace {

using test::countNear;
using test::near;
using test::paintToImage;
using test::sameImage;

// Converts the int size that BinaryData reports into the unsigned size handed to the button's
// constructor.
std::size_t bytes(int size) {
    return static_cast<std::size_t>(size);
}

// The expected colours come from the shared styles, so a change of palette there needs no change
// in these tests.
const juce::Colour kPlate(styles::iconPlate), kPlateOn(styles::iconPlateSelected);
const juce::Colour kBorder(styles::iconBorder), kBorderOn(styles::iconBorderSelected);
const juce::Colour kGlyph(styles::iconGlyph), kGlyphOn(styles::iconGlyphSelected);

// The glyph area of a 40 x 40 button: the plate inset by 22 %.
const juce::Rectangle<int> kGlyphArea(9, 9, 22, 22);

// The combinations of toggle, enablement and press under test. `down` is a press with the toggle
// off, which keeps it apart from `on`.
enum class State { off, on, down, disabled, onDisabled };

// Sets all three properties on every call, so one button can pass through several states with
// nothing left from the last. The press is set at the end because JUCE works the button state out
// anew when enablement changes, which would undo an earlier press.
void apply(IconButton& button, State state) {
    button.setToggleState(state == State::on || state == State::onDisabled,
                          juce::dontSendNotification);
    button.setEnabled(state != State::disabled && state != State::onDisabled);
    button.setState(state == State::down ? juce::Button::buttonDown : juce::Button::buttonNormal);
}

TEST(IconButton, StatesPaintTheirColoursAndOpacity) {
    struct Case {
        State state;
        juce::Colour plate, border, glyph, otherGlyph;
        float alpha;
    };
    // A pressed button expects the selected colours although its toggle is off. Disabling keeps
    // the colours of the toggle and only lowers the opacity to 0.4.
    const Case cases[] = {
        {State::off, kPlate, kBorder, kGlyph, kGlyphOn, 1.0f},
        {State::on, kPlateOn, kBorderOn, kGlyphOn, kGlyph, 1.0f},
        {State::down, kPlateOn, kBorderOn, kGlyphOn, kGlyph, 1.0f},
        {State::disabled, kPlate, kBorder, kGlyph, kGlyphOn, 0.4f},
        {State::onDisabled, kPlateOn, kBorderOn, kGlyphOn, kGlyph, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        StopButton button;
        button.setSize(40, 40);
        apply(button, c.state);
        const auto image = paintToImage(button);
        // Plate: inside the circle, outside the glyph area.
        EXPECT_TRUE(near(image.getPixelAt(5, 20), c.plate.withMultipliedAlpha(c.alpha)));
        // Border: the 1-px ring at the top, centred on y = 0.5 (disabled, it
        // blends with the translucent plate below it).
        const auto border = image.getPixelAt(20, 0);
        if (c.alpha == 1.0f) {
            EXPECT_TRUE(near(border, c.border, 12));
        } else {
            // An opaque colour at 0.4 has alpha 102 (0.4 x 255). The range leaves room for part of
            // the plate showing beneath; a full plate under a full border would reach about 163 (1
            // - 0.6 x 0.6 = 0.64).
            EXPECT_GT(border.getAlpha(), 90);
            EXPECT_LT(border.getAlpha(), 140);
        }
        // Outside the circle nothing is painted.
        EXPECT_EQ(image.getPixelAt(1, 1).getAlpha(), 0);
        // Glyph colours are counted only at full opacity, since a translucent glyph blends with
        // the plate and matches neither colour. The second count proves that no pixel keeps the
        // tint of the opposite state.
        if (c.alpha == 1.0f) {
            EXPECT_GT(countNear(image, kGlyphArea, c.glyph), 10);
            EXPECT_EQ(countNear(image, kGlyphArea, c.otherGlyph, 12), 0);
        }
    }
}

TEST(IconButton, EnablingAgainRestoresFullOpacity) {
    StopButton button;
    button.setSize(40, 40);
    const auto before = paintToImage(button);
    button.setEnabled(false);
    const auto disabled = paintToImage(button);
    // Without this check the test would also pass for a button that ignores being disabled.
    EXPECT_FALSE(sameImage(before, disabled));
    button.setEnabled(true);
    EXPECT_TRUE(sameImage(before, paintToImage(button)));
}

TEST(IconButton, MouseOverChangesNothing) {
    StopButton button;
    button.setSize(40, 40);
    // Calls paintButton directly with the hover flag, so no real mouse is needed, and paints into
    // a fresh cleared image each time.
    for (bool down : {false, true}) {
        juce::Image plain(juce::Image::ARGB, 40, 40, true), over(juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g(plain);
            button.paintButton(g, false, down);
        }
        {
            juce::Graphics g(over);
            button.paintButton(g, true, down);
        }
        EXPECT_TRUE(sameImage(plain, over));
    }
}

TEST(IconButton, PlateShapeAndCornerRadius) {
    struct Case {
        IconButton::Shape shape;
        int w, h;
        juce::Point<int> probe;
        bool painted;
    };
    // Pixel centres decide the probes. On 40 x 40, (4, 4) lies about 21.9 from the centre (15.5 x
    // 1.414), beyond the circle's 19.5. On 60 x 30, (3, 15) is inside the ellipse, while a circle
    // of the shorter side would only start near x = 15. There (8, 3) is outside: (21.5 / 29.5)² +
    // (11.5 / 14.5)² is about 1.16, more than 1.
    const Case cases[] = {
        // Square bounds: the circle leaves the corner region empty.
        {IconButton::Shape::circle, 40, 40, {4, 4}, false},
        {IconButton::Shape::roundedSquare, 40, 40, {4, 4}, true},
        // 60 x 30: an ellipse, not a circle of the shorter side.
        {IconButton::Shape::circle, 60, 30, {3, 15}, true},
        {IconButton::Shape::circle, 60, 30, {8, 3}, false},
        // Rounded corner radius 0.2 x 29 = 5.8: (3, 3) lies inside it, (0, 0)
        // outside; a radius taken from the longer side would leave (3, 3) out.
        {IconButton::Shape::roundedSquare, 60, 30, {3, 3}, true},
        {IconButton::Shape::roundedSquare, 60, 30, {0, 0}, false},
        {IconButton::Shape::roundedSquare, 60, 30, {8, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.shape) << " " << c.w << "x" << c.h
                                          << " at " << c.probe.x << "," << c.probe.y);
        IconButton button(nullptr, 0); // no glyph: only plate and border
        button.setShape(c.shape);
        button.setSize(c.w, c.h);
        const auto pixel = paintToImage(button).getPixelAt(c.probe.x, c.probe.y);
        if (c.painted)
            EXPECT_TRUE(near(pixel, kPlate, 12));
        else
            EXPECT_EQ(pixel.getAlpha(), 0);
    }
}

// The expected image comes from a button given no SVG at all, so equality means the glyph added
// nothing at sizes 0 and 1.
TEST(IconButton, TinyBoundsPaintNoGlyph) {
    for (int size : {0, 1}) {
        StopButton withGlyph;
        IconButton withoutGlyph(nullptr, 0);
        withGlyph.setSize(size, size);
        withoutGlyph.setSize(size, size);
        EXPECT_TRUE(sameImage(paintToImage(withGlyph), paintToImage(withoutGlyph)));
    }
}

TEST(IconButton, BadSvgPaintsPlateAndBorderOnly) {
    // An unclosed tag, which does not parse as XML.
    const std::string broken = "<svg";
    IconButton button(broken.data(), broken.size());
    button.setSize(40, 40);
    const auto image = paintToImage(button);
    // Every one of the 22 x 22 = 484 pixels must match the plate, so a single stray glyph pixel
    // fails the test.
    EXPECT_EQ(countNear(image, kGlyphArea, kPlate), kGlyphArea.getWidth() * kGlyphArea.getHeight());
}

TEST(IconButton, ColourSetByAViewShowsAtOnce) {
    StopButton button;
    button.setSize(40, 40);
    auto& counter = test::RepaintCounter::install(button);
    button.setColour(IconButton::plateColourId, juce::Colours::red);
    // The test asks for no repaint itself, so setColour alone must cause one. More than one is
    // allowed.
    EXPECT_GE(counter.count(), 1);
    // Removes the cached component image first, so that the pixel below comes from the button's
    // own painting.
    button.setCachedComponentImage(nullptr);
    EXPECT_TRUE(near(paintToImage(button).getPixelAt(5, 20), juce::Colours::red));
}

// The image a plain icon button with one glyph paints in a given state.
juce::Image reference(const char* resource, IconButton::Shape shape, State state) {
    // Filled in by getNamedResource, so the lookup has to come before the size is used.
    int size = 0;
    const char* data = BinaryData::getNamedResource(resource, size);
    IconButton button(data, bytes(size));
    button.setShape(shape);
    button.setSize(40, 40);
    apply(button, state);
    return paintToImage(button);
}

TEST(GlyphButtons, EachChoosesItsGlyphShapeAndToggling) {
    using Shape = IconButton::Shape;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<IconButton>()> make;
        const char* glyph;
        Shape shape;
        bool toggles;
    };
    // The argument is a null pointer that serves only as a type tag and is never dereferenced. The
    // result is a factory for that type, which lets one table hold different button classes.
    auto make = [](auto* tag) {
        return [] { return std::make_unique<std::remove_pointer_t<decltype(tag)>>(); };
    };
    // Only Edit and Eye flip their toggle on a click; the other buttons here act without keeping a
    // state.
    const Case cases[] = {
        {"Stop", make((StopButton*)nullptr), "stop_svg", Shape::circle, false},
        {"Plus", make((PlusButton*)nullptr), "plus_svg", Shape::circle, false},
        {"Minus", make((MinusButton*)nullptr), "minus_svg", Shape::circle, false},
        {"Trash", make((TrashButton*)nullptr), "trash_svg", Shape::roundedSquare, false},
        {"Copy", make((CopyButton*)nullptr), "copy_svg", Shape::roundedSquare, false},
        {"Room", make((RoomButton*)nullptr), "room_svg", Shape::roundedSquare, false},
        {"Edit", make((EditButton*)nullptr), "pencil_svg", Shape::roundedSquare, true},
        {"Eye", make((EyeButton*)nullptr), "eye_svg", Shape::roundedSquare, true},
        {"Curve", make((CurveButton*)nullptr), "chartline_svg", Shape::roundedSquare, false},
        {"Waveform", make((WaveformButton*)nullptr), "wave_svg", Shape::roundedSquare, false},
        {"Width", make((WidthButton*)nullptr), "width_svg", Shape::roundedSquare, false},
        {"Trim", make((TrimButton*)nullptr), "scissors_svg", Shape::roundedSquare, false},
        {"Close", make((CloseButton*)nullptr), "x_svg", Shape::roundedSquare, false},
        {"Help", make((HelpButton*)nullptr), "question_svg", Shape::roundedSquare, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto button = c.make();
        EXPECT_EQ(button->getShape(), c.shape);
        EXPECT_EQ(button->getClickingTogglesState(), c.toggles);
        button->setSize(40, 40);
        // The same button runs through the states in turn, so a tint left over from the previous
        // one would show as a difference from the fresh reference.
        for (State state : {State::off, State::on, State::down}) {
            apply(*button, state);
            EXPECT_TRUE(sameImage(paintToImage(*button), reference(c.glyph, c.shape, state)));
        }
    }
}

// The toggle alone picks the glyph, while either the toggle or a press picks the selected colours.
// Hence a press while off must still show play, in the colours pause has when on.
TEST(GlyphButtons, PlayPauseShowsPlayOffAndPauseOnAndEachClickFlipsIt) {
    PlayPauseButton button;
    button.setSize(40, 40);
    EXPECT_EQ(button.getShape(), IconButton::Shape::circle);
    EXPECT_TRUE(button.getClickingTogglesState());
    const auto play = reference("play_svg", IconButton::Shape::circle, State::off);
    const auto pause = reference("pause_svg", IconButton::Shape::circle, State::on);
    // Held down while off: the play glyph in the selected colours.
    const auto playDown = reference("play_svg", IconButton::Shape::circle, State::down);

    EXPECT_TRUE(sameImage(paintToImage(button), play));
    button.setState(juce::Button::buttonDown);
    EXPECT_TRUE(sameImage(paintToImage(button), playDown));
    button.setState(juce::Button::buttonNormal);

    // The button starts off, so three clicks lead to on, off and on again, which shows the pause
    // glyph a second time after play has been drawn in between.
    for (bool expectedOn : {true, false, true}) {
        // The click arrives as a message; the button then flashes down until
        // its timer runs after the next paint. Both are waited for, not timed,
        // as a loaded machine runs them late.
        button.triggerClick();
        qel::test::runMessagesUntil([&] { return button.getToggleState() == expectedOn; });
        paintToImage(button);
        qel::test::runMessagesUntil(
            [&] { return button.getState() == juce::Button::buttonNormal; });
        // Read again after the second wait, so a click that flipped the toggle back meanwhile is
        // caught.
        EXPECT_EQ(button.getToggleState(), expectedOn);
        // Each glyph keeps its own tint record, so switching back and forth
        // always shows the right colours.
        EXPECT_TRUE(sameImage(paintToImage(button), expectedOn ? pause : play));
    }
}

// Clicking does not toggle these buttons, but code can still switch them on. They must then keep
// their single glyph in the selected colours rather than look for a second one, and return to the
// plain look when switched off.
TEST(GlyphButtons, OneGlyphButtonsShowTheirGlyphWhenSwitchedOnFromOutside) {
    StopButton button;
    button.setSize(40, 40);
    button.setToggleState(true, juce::dontSendNotification);
    EXPECT_TRUE(sameImage(paintToImage(button),
                          reference("stop_svg", IconButton::Shape::circle, State::on)));
    button.setToggleState(false, juce::dontSendNotification);
    EXPECT_TRUE(sameImage(paintToImage(button),
                          reference("stop_svg", IconButton::Shape::circle, State::off)));
}

} // namespace
} // namespace tk::uicore
