/*
 * Checks the shared style pieces: colour constants, the one shared font, and icons that are loaded
 * white and tinted later. Colours are checked while compiling, the rest at run time. Icon tests
 * build or fetch SVG text, pass it through loadWhiteIcon, paint the result and count pixels near a
 * colour. tintIcon works from a colour record held by the caller, which starts as white because
 * that is how a loaded icon is stroked, and which must keep matching the drawable from call to
 * call.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <BinaryData.h>
#include <gtest/gtest.h>

#include "support/uicore/WidgetImages.h"
#include "uicore/style/Font.h"
#include "uicore/style/Icon.h"
#include "uicore/style/Styles.h"

namespace tk::uicore {
namespace {

// The colours are usable in constant expressions, so no widget can see them
// before they are initialised.
static_assert(styles::highlight == 0xFFF7AE65u);
// The values are ARGB, so the leading FF makes these colours opaque. A changed constant stops the
// build here instead of failing a test.
static_assert(styles::background == 0xFF053D57u);
static_assert(styles::foreground == 0xFF97BCC7u);
static_assert(styles::playing == 0xFF60D184u);
static_assert(styles::iconPlate == 0xFF131822u);
static_assert(styles::iconPlateSelected == 0xFF182338u);
static_assert(styles::iconBorder == 0xFF2E3949u);
static_assert(styles::iconBorderSelected == 0xFF3A6AD8u);
static_assert(styles::iconGlyph == 0xFF75818Fu);
static_assert(styles::iconGlyphSelected == 0xFFD2E6F8u);

TEST(Font, IsOneSharedRobotoCondensedAtHeight14) {
    const auto& first = getRobotoCondensed();
    // Equal addresses show that both calls return the same object, not two equal fonts.
    EXPECT_EQ(&first, &getRobotoCondensed());
    EXPECT_EQ(first.getTypefaceName(), "Roboto Condensed");
    EXPECT_FLOAT_EQ(first.getHeight(), 14.0f);
}

TEST(Font, FirstUseFromTwoThreadsCreatesOneFont) {
    // The tests before this one have made the font already, so the race runs
    // in a process of its own: a "threadsafe" death test starts the test
    // program again and runs only this statement there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 0 only if both threads got the same non-null
    // address. Each thread writes its own array slot, and the join comes before the comparison, so
    // the test adds no race of its own. _Exit ends the child without running static destructors.
    EXPECT_EXIT(
        {
            const juce::Font* seen[2] = {};
            std::thread other([&] { seen[0] = &getRobotoCondensed(); });
            seen[1] = &getRobotoCondensed();
            other.join();
            std::_Exit(seen[0] != nullptr && seen[0] == seen[1] ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

std::unique_ptr<juce::Drawable> load(const std::string& text) {
    return loadWhiteIcon(text.data(), text.size());
}

// The icon painted 24 x 24 over transparent black.
juce::Image render(juce::Drawable& drawable) {
    // The last argument clears the image, so unpainted pixels stay transparent and cannot be
    // counted as a colour.
    juce::Image image(juce::Image::ARGB, 24, 24, true);
    juce::Graphics g(image);
    drawable.drawWithin(g, {0.0f, 0.0f, 24.0f, 24.0f}, juce::RectanglePlacement::centred, 1.0f);
    return image;
}

// The 4-unit stroke is centred on the outline, so it covers the ring between a square from 2 to 22
// and one from 6 to 18. With fill off, colour can come only from the stroke.
std::string strokedSquare(const std::string& stroke) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 "
           "24\" fill=\"none\" stroke=\"" +
           stroke +
           "\" stroke-width=\"4\"><rect x=\"4\" y=\"4\" width=\"16\" height=\"16\"/></svg>";
}

TEST(LoadWhiteIcon, ReplacesOnlyTheExactCurrentColor) {
    const juce::Image exact = render(*load(strokedSquare("currentColor")));
    EXPECT_GT(test::countNear(exact, exact.getBounds(), juce::Colours::white), 20);

    for (const char* other : {"currentcolor", "CurrentColor", "CURRENTCOLOR"}) {
        SCOPED_TRACE(other);
        // Either outcome is accepted, no drawable or one that is not white. What must not happen
        // is that another spelling is treated as currentColor.
        auto drawable = load(strokedSquare(other));
        if (drawable == nullptr)
            continue; // JUCE may refuse the unknown colour; white it is not
        const juce::Image image = render(*drawable);
        EXPECT_EQ(test::countNear(image, image.getBounds(), juce::Colours::white), 0);
    }
}

TEST(LoadWhiteIcon, BadBytesGiveNoDrawable) {
    const std::string valid = strokedSquare("currentColor");
    // C3 opens a two-byte UTF-8 sequence, but 28 is not a valid second byte.
    const std::string notUtf8 = "<svg>\xC3\x28</svg>";
    // One byte over the limit, the smallest size that must be refused.
    const std::string huge(kMaxIconBytes + 1, ' ');
    struct Case {
        const char* name;
        const void* data;
        std::size_t size;
    };
    // The null case has a non-zero size and the empty case a valid pointer, so each condition is
    // tested by itself.
    const Case cases[] = {
        {"null data", nullptr, 10},
        {"empty", valid.data(), 0},
        {"not XML", "just some words", 15},
        {"unclosed element", "<svg><rect", 10},
        {"XML but no SVG", "<html><body/></html>", 20},
        {"not UTF-8", notUtf8.data(), notUtf8.size()},
        {"larger than the limit", huge.data(), huge.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadWhiteIcon(c.data, c.size), nullptr);
    }
    // The same bytes load at their full size, so the empty case above failed for its size and not
    // for its content.
    EXPECT_NE(loadWhiteIcon(valid.data(), valid.size()), nullptr);
}

// A drawable that counts its recolourings.
class CountingDrawable : public juce::DrawableComposite {
public:
    // Counts the call and then passes it on, so the normal recolouring still takes place.
    bool replaceColour(juce::Colour from, juce::Colour to) override {
        ++replacements;
        return juce::DrawableComposite::replaceColour(from, to);
    }
    int replacements = 0;
};

TEST(TintIcon, RecoloursOnlyWhenTheColourChanges) {
    CountingDrawable drawable;
    juce::Colour tint = juce::Colours::white;
    // The first call goes from white to red and the second finds red already recorded, so the
    // count stays at 1. The record is updated although this composite has no children to recolour.
    // Later, half-transparent red counts as a new colour, so alpha is part of the comparison.
    tintIcon(&drawable, tint, juce::Colours::red);
    tintIcon(&drawable, tint, juce::Colours::red);
    EXPECT_EQ(drawable.replacements, 1);
    EXPECT_EQ(tint, juce::Colours::red);
    tintIcon(&drawable, tint, juce::Colours::red.withAlpha(0.5f));
    EXPECT_EQ(drawable.replacements, 2);
    EXPECT_EQ(tint, juce::Colours::red.withAlpha(0.5f));
}

// If the record moved to red without a drawable, a white icon tinted later would be searched for
// red and keep its old colour.
TEST(TintIcon, NullDrawableLeavesTheRecordAlone) {
    juce::Colour tint = juce::Colours::white;
    tintIcon(nullptr, tint, juce::Colours::red);
    EXPECT_EQ(tint, juce::Colours::white);
}

TEST(TintIcon, StrokesFollowTheRecordThroughSeveralColours) {
    auto drawable = load(strokedSquare("currentColor"));
    ASSERT_NE(drawable, nullptr);
    juce::Colour tint = juce::Colours::white;
    // replaceColour looks for the colour the strokes have now, so one wrong record would break
    // each later step. White in the middle checks the way back to the starting colour.
    for (auto colour : {juce::Colours::red, juce::Colours::blue, juce::Colours::white,
                        juce::Colour(0xFF75818F)}) {
        tintIcon(drawable.get(), tint, colour);
        const auto image = render(*drawable);
        EXPECT_GT(test::countNear(image, image.getBounds(), colour), 20);
    }
}

TEST(IconResources, EverySeventeenIconLoadsAsA24PixelStrokeIcon) {
    const char* names[] = {"play_svg",      "pause_svg",    "stop_svg", "room_svg",  "trash_svg",
                           "copy_svg",      "pencil_svg",   "eye_svg",  "plus_svg",  "minus_svg",
                           "chartline_svg", "scissors_svg", "wave_svg", "width_svg", "x_svg",
                           "question_svg",  "loader_svg"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        int size = 0;
        // Returns null for an unknown name and otherwise sets size, so a renamed or dropped
        // resource fails at the next check.
        const char* data = BinaryData::getNamedResource(name, size);
        ASSERT_NE(data, nullptr);
        const std::string text(data, static_cast<std::size_t>(size));
        EXPECT_NE(text.find("viewBox=\"0 0 24 24\""), std::string::npos);
        // This exact spelling is what loadWhiteIcon replaces, so an icon saved with a fixed stroke
        // colour would not come out white.
        EXPECT_NE(text.find("stroke=\"currentColor\""), std::string::npos);
        auto drawable = loadWhiteIcon(data, static_cast<std::size_t>(size));
        ASSERT_NE(drawable, nullptr);
        const juce::Image image = render(*drawable);
        // The low count shows only that something near white was painted. It does not check the
        // icon's shape.
        EXPECT_GT(test::countNear(image, image.getBounds(), juce::Colours::white, 8), 4);
    }
}

} // namespace
} // namespace tk::uicore
