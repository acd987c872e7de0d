// The gesture card on its own: layout, texts, painting, presses, the palette,
// the file chooser and dropped files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gesturelist/GestureRowComponent.h"
#include "support/plugin/GestureListFixture.h"
#include "support/plugin/TestSoundFiles.h"
#include "support/uicore/SyntheticMouse.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using test::PopupLog;
using test::runMessages;

// Asks JUCE for both click flags but returns only the component's own; the flag for its children
// is read because the call fills both, then dropped.
bool takesClicks(juce::Component& component) {
    bool self = false;
    bool children = false;
    component.getInterceptsMouseClicks(self, children);
    return self;
}
using uicore::test::countNear;
using uicore::test::paintToImage;

// A card at the list's usual 276 x 60 size with recording popups in place of real ones. It is made
// visible by hand because a JUCE component starts out hidden.
struct Card {
    explicit Card(int width = 276, int height = 60)
        : card(std::make_unique<test::RecordingPopups>(log)) {
        card.setBounds(0, 0, width, height);
        card.setVisible(true);
    }
    // Declared before the card because the constructor passes it to the card's popups: members are
    // built in this order and destroyed in reverse, so the log is there before the card and
    // outlives it.
    PopupLog log;
    GestureRowComponent card;
};

// Goes through CharPointer_UTF8 because a plain char pointer given to juce::String is taken as
// ASCII, which would spoil characters such as the middle dot, written as the bytes c2 b7.
juce::String utf8(const char* text) {
    return juce::String(juce::CharPointer_UTF8(text));
}

TEST(GestureRowComponent, ChildBoundsFollowTheCardSize) {
    struct Case {
        int width, height;
        juce::Rectangle<int> keyBox, name, subtitle, load, hint, thumbnail, spinner;
    };
    // The expected boxes follow the card's size: the thumbnail's x is width - 55 (276 gives 221,
    // 400 gives 345) and the subtitle's width is width - 136, held at 0 when 120 gives -16. The
    // key box's y is c - 9 and the thumbnail's is c - 18, so both turn negative on the 20 px card.
    const std::vector<Case> cases{
        // The list's 60 px rows: c = 28; thumbnail at 221, spinner side 18.
        {276,
         60,
         {12, 19, 58, 22},
         {76, 12, 110, 20},
         {76, 32, 140, 16},
         {76, 33, 44, 14},
         {126, 32, 95, 16},
         {221, 10, 40, 40},
         {192, 13, 18, 18}},
        // Narrow: the name keeps 40 px, the spinner has no room; the
        // subtitle never goes negative.
        {120,
         60,
         {12, 19, 58, 22},
         {76, 12, 40, 20},
         {76, 32, 0, 16},
         {76, 33, 44, 14},
         {126, 32, 95, 16},
         {65, 10, 40, 40},
         {122, 22, 0, 0}},
        // Wide and short: c = 8.
        {400,
         20,
         {12, -1, 58, 22},
         {76, 12, 110, 20},
         {76, 32, 264, 16},
         {76, 33, 44, 14},
         {126, 32, 95, 16},
         {345, -10, 40, 40},
         {192, 13, 18, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Card t(c.width, c.height);
        auto& card = t.card;
        EXPECT_EQ(card.keyBox().getBounds(), c.keyBox);
        EXPECT_EQ(card.nameLabel().getBounds(), c.name);
        EXPECT_EQ(card.soundfileLabel().getBounds(), c.subtitle);
        EXPECT_EQ(card.loadButton().getBounds(), c.load);
        EXPECT_EQ(card.dropHintLabel().getBounds(), c.hint);
        EXPECT_EQ(card.thumbnail().getBounds(), c.thumbnail);
        EXPECT_EQ(card.statusSpinner().getBounds(), c.spinner);
        // The stripe keeps 2 px free above and below, so a 60 px card has a stripe 56 px high and
        // the 20 px card one of 16 px.
        EXPECT_EQ(card.stripeBounds(), juce::Rectangle<int>(1, 2, 5, c.height - 4));
    }
}

TEST(GestureRowComponent, NewCardShowsTheDefaultsAndTheLoadButton) {
    Card t;
    auto& card = t.card;
    EXPECT_EQ(card.nameLabel().getText(), "gesture 1");
    EXPECT_EQ(card.keyBox().getNumItems(), 128);
    // Item ids are the key plus one, since JUCE keeps id 0 for "nothing selected"; id 1 is
    // therefore key 0. The next check goes by item index instead, where key 60 is simply 60.
    EXPECT_EQ(card.keyBox().getSelectedId(), 1);
    EXPECT_EQ(card.keyBox().getItemText(60), "C4") << "the key names of the model";
    EXPECT_TRUE(card.loadButton().isVisible());
    EXPECT_TRUE(card.dropHintLabel().isVisible());
    EXPECT_EQ(card.dropHintLabel().getText(), "or drag & drop");
    EXPECT_FALSE(card.soundfileLabel().isVisible());
    EXPECT_FALSE(card.statusSpinner().isVisible());
    // Until a colour is set the stripe is fully transparent.
    EXPECT_EQ(card.getStripeColour(), juce::Colours::transparentBlack);
    EXPECT_TRUE(card.getTooltip().startsWith("A gesture: a sound and the path it travels."));
}

TEST(GestureRowComponent, SubtitleFromNameChannelsAndDuration) {
    struct Case {
        const char* name;
        float duration;
        int channels;
        juce::String subtitle;
    };
    // Each case leaves out or strains one part: a channel count of 0 drops the [s] or [m] mark, a
    // duration of 0 drops the time with its dot, and an empty name drops everything even though
    // duration and channels are given. 12.25 is exact in binary, so its one-decimal text is a tie,
    // expected as 12.2.
    const std::vector<Case> cases{
        {"bee.wav", 1.5f, 2, utf8("bee.wav [s] \xc2\xb7 1.5s")},
        {"bee.wav", 0.04f, 1, utf8("bee.wav [m] \xc2\xb7 0.0s")},
        {"drone.aif", 12.25f, 0, utf8("drone.aif \xc2\xb7 12.2s")},
        {"only name.wav", 0.0f, 0, "only name.wav"},
        {"", 3.0f, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Card t;
        // The arguments after the duration are the number of gestures sharing the sound and then
        // the channel count; both are small integers, so swapping them compiles without complaint.
        t.card.setSoundfile(c.name, c.duration, 1, c.channels);
        EXPECT_EQ(t.card.soundfileLabel().getText(), c.subtitle);
        // The name alone decides which half of the card shows: the subtitle, or the load button
        // with its hint, never both.
        const bool hasSound = juce::String(c.name).isNotEmpty();
        EXPECT_EQ(t.card.soundfileLabel().isVisible(), hasSound);
        EXPECT_EQ(t.card.loadButton().isVisible(), !hasSound);
        EXPECT_EQ(t.card.dropHintLabel().isVisible(), !hasSound);
    }
}

TEST(GestureRowComponent, PaintsPlateStripeOutlineAndSelection) {
    Card t;
    auto& card = t.card;
    card.setStripeColour(juce::Colour(0xffff2020));
    auto image = paintToImage(card);
    // The sample points avoid all text: (3, 30) lies in the stripe, which covers x 1 to 5, and
    // (150, 52) lies below the subtitle, which ends at y 48.
    EXPECT_EQ(image.getPixelAt(3, 30), juce::Colour(0xffff2020)) << "stripe";
    EXPECT_EQ(image.getPixelAt(150, 52), juce::Colour(style::panelFill)) << "plate";
    // The wide tolerance of 40 allows for antialiasing, since the outline need not fall on whole
    // pixels; the flat fills above are compared exactly.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(150, 2), juce::Colour(style::panelBorder), 40))
        << "outline";
    EXPECT_EQ(image.getPixelAt(0, 30).getAlpha(), 0) << "outside the plate";
    EXPECT_LT(image.getPixelAt(1, 2).getAlpha(), 128) << "the stripe follows the rounded corner";

    card.setSelected(true);
    // The image is a snapshot, so the card has to be painted again after each change of state.
    image = paintToImage(card);
    EXPECT_EQ(image.getPixelAt(150, 52), juce::Colour(style::selectedFill));
    // Counts over a strip 100 px wide and 3 px high around the top edge, 300 pixels in all, so
    // more than 50 hits show a line without fixing the exact row or blend.
    EXPECT_GT(countNear(image, {100, 1, 100, 3}, juce::Colour(style::selectedStroke), 40), 50);
}

TEST(GestureRowComponent, ShareBadgeSitsAfterTheVisibleNameOnlyFromTwoUsers) {
    Card t;
    auto& card = t.card;
    card.setName("Bee");
    card.setSoundfile("bee.wav", 1.0f, 1, 1);
    auto image = paintToImage(card);
    // The bounds can be asked for even when no badge is drawn; the test looks for frame-coloured
    // pixels there and expects none.
    EXPECT_EQ(
        countNear(image, card.shareBadgeBounds().reduced(3, 2), juce::Colour(style::iconFrame)), 0)
        << "one user: no badge";

    card.setSoundfile("bee.wav", 1.0f, 2, 1);
    const auto badge = card.shareBadgeBounds();
    const float nameWidth = card.nameLabel().getFont().getStringWidthFloat("Bee");
    // The name starts at x 76, its text width is rounded up to whole pixels and 5 px of gap
    // follow. "Bee" is shorter than its label, so the badge follows the text and not the label's
    // right edge.
    EXPECT_EQ(badge.getX(), 76 + static_cast<int>(std::ceil(nameWidth)) + 5);
    EXPECT_EQ(badge.getY(), 15);
    EXPECT_EQ(badge.getHeight(), 14);
    image = paintToImage(card);
    // More than four full rows' worth of the badge's 14 rows must have the frame colour, which a
    // thin outline's top and bottom edges alone would not reach.
    EXPECT_GT(countNear(image, badge, juce::Colour(style::iconFrame)), badge.getWidth() * 4);

    // This name is cut off by the label, so the badge's position is now bounded by the label's
    // right edge instead of the text width.
    card.setName("A name far too wide for the label");
    EXPECT_EQ(card.shareBadgeBounds().getX(), card.nameLabel().getRight() + 5)
        << "after the label at most";
}

// The badges at the list's two card widths (276 px, and 268 once the list
// scrolls): each badge holds its whole text, none overlaps another or the
// visible name, all stay left of the thumbnail; the render badge's text reads
// against the card, selected or not.
TEST(GestureRowComponent, BadgesFitTheirTextAndNeverOverlapAtBothCardWidths) {
    struct State {
        const char* text;
        std::uint32_t colour;
        bool spinning;
    };
    // The four things the badge's place can hold here: nothing, a short text, the spinner alone,
    // and the longest of these texts. Text together with the spinner has its own test below.
    const State states[] = {{"", style::textSecondary, false},
                            {"Qd", style::textSecondary, false},
                            {"", style::accentBright, true},
                            {"READY", style::accent, false}};
    const char* names[] = {"Bee", "Wide Wandering Waves"};
    // Runs every combination, 2 widths x 2 names x 3 share counts x 4 states x 2 selections = 96
    // cards, because the parts compete for the same row and a change for one can push another out
    // of place.
    for (const int width : {276, 268})
        for (const char* name : names)
            for (const int share : {1, 2, 12})
                for (const State& state : states)
                    for (const bool selected : {false, true}) {
                        SCOPED_TRACE(juce::String(width) + " " + name + " x" + juce::String(share) +
                                     " " + state.text + (state.spinning ? "spinner" : "") +
                                     (selected ? " selected" : ""));
                        Card t(width);
                        auto& card = t.card;
                        card.setName(utf8(name));
                        card.setSoundfile("bee.wav", 1.0f, share, 1);
                        card.setRenderBadge(state.text, juce::Colour(state.colour), state.spinning);
                        card.setSelected(selected);
                        const auto label = card.nameLabel().getBounds();
                        // Where the name visibly ends: after its text if that fits, otherwise at
                        // the label's right edge, where it is cut off.
                        const int visibleName =
                            label.getX() +
                            std::min(label.getWidth(),
                                     static_cast<int>(std::ceil(
                                         card.nameLabel().getFont().getStringWidthFloat(name))));
                        // Badges must stop 6 px before the thumbnail; on the 276 px card that is
                        // 221 - 6 = 215.
                        const int limit = card.thumbnail().getX() - 6;
                        EXPECT_EQ(label.getX(), 76);
                        EXPECT_GE(label.getWidth(), 40);

                        // Stays empty when the sound has a single user, and the overlap check
                        // further down uses that emptiness to skip itself.
                        juce::Rectangle<int> share_;
                        if (share > 1) {
                            share_ = card.shareBadgeBounds();
                            EXPECT_GE(share_.getX(), visibleName + 5) << "clear of the name";
                            EXPECT_LE(share_.getRight(), limit);
                        }
                        juce::Rectangle<int> status;
                        if (juce::String(state.text).isNotEmpty()) {
                            status = card.statusBadgeBounds();
                            // Measured here in a 10 px font, so the check holds only while that
                            // matches the font the badge is painted with. The extra 6 px are 3 px
                            // of room on each side.
                            const float text = juce::Font(10.0f).getStringWidthFloat(state.text);
                            EXPECT_GE(static_cast<float>(status.getWidth()), text + 6.0f)
                                << "the whole text with room on either side";
                        } else if (state.spinning) {
                            // With no text the spinner takes the badge's place, so its bounds go
                            // through the same checks. The full 18 px are required because a card
                            // without room shrinks the spinner to nothing.
                            status = card.statusSpinner().getBounds();
                            EXPECT_EQ(status.getWidth(), 18) << "the whole spinner";
                        }
                        if (!status.isEmpty()) {
                            // Strictly greater, because getRight() is already the first x past the
                            // rectangle: at least one free pixel must lie between the two.
                            EXPECT_GT(status.getX(), label.getRight()) << "clear of the label";
                            EXPECT_LE(status.getRight(), limit);
                            if (!share_.isEmpty()) {
                                EXPECT_GT(status.getX(), share_.getRight())
                                    << "clear of the share badge";
                            }
                        }

                        if (juce::String(state.text) == "READY") {
                            // The clearest text pixel inside the outline.
                            const auto image = paintToImage(card);
                            const auto plate =
                                juce::Colour(selected ? style::selectedFill : style::panelFill);
                            // Starts from 1, the contrast ratio of two equal colours, and keeps
                            // the highest value found. Antialiased glyph edges blend into the
                            // plate and score low, so one well covered pixel is enough to pass.
                            float best = 1.0f;
                            // Two pixels are cut off on each side so that the outline, drawn in
                            // the badge's colour, cannot pass for readable text.
                            const auto inner = status.reduced(2);
                            for (int y = inner.getY(); y < inner.getBottom(); ++y)
                                for (int x = inner.getX(); x < inner.getRight(); ++x)
                                    best = std::max(
                                        best, style::contrastRatio(image.getPixelAt(x, y), plate));
                            EXPECT_GE(best, style::kReadableContrast);
                        }
                    }
}

// A sound loading shows its progress as text with the spinner: the spinner
// once turned over the text's first letters. It turns, whole, over the
// middle of the path's thumbnail, in front of it, and the text keeps the
// badge's room and reads whole.
TEST(GestureRowComponent, TheLoadingSpinnerTurnsClearOfTheProgressText) {
    for (const int width : {276, 268})
        for (const char* name : {"Bee", "Wide Wandering Waves"})
            for (const bool selected : {false, true}) {
                SCOPED_TRACE(juce::String(width) + " " + name + (selected ? " selected" : ""));
                Card t(width);
                auto& card = t.card;
                card.setName(utf8(name));
                card.setSoundfile("bee.wav", 1.0f, 1, 1);
                // Here text and spinner are both wanted, unlike the spinner-only state, so the
                // spinner has to give up its usual place beside the name.
                card.setRenderBadge("LOADING 100%", juce::Colour(style::accentBright), true);
                card.setSelected(selected);
                const auto badge = card.statusBadgeBounds();
                const auto spinner = card.statusSpinner().getBounds();
                EXPECT_TRUE(card.statusSpinner().isVisible());
                EXPECT_EQ(spinner.getWidth(), 18) << "the whole spinner";
                // On the 276 px card the thumbnail is at (221, 10) and 40 px wide, so both centres
                // are (241, 30).
                EXPECT_EQ(spinner.getCentre(), card.thumbnail().getBounds().getCentre());
                EXPECT_FALSE(spinner.intersects(badge)) << "clear of the text";
                // JUCE paints children in index order, so the last child is the one in front; at
                // any lower index the thumbnail could cover the spinner.
                EXPECT_EQ(card.getIndexOfChildComponent(&card.statusSpinner()),
                          card.getNumChildComponents() - 1)
                    << "in front of the thumbnail";
                const float text = juce::Font(10.0f).getStringWidthFloat("LOADING 100%");
                EXPECT_GE(static_cast<float>(badge.getWidth()), text + 6.0f) << "the whole text";
                EXPECT_GT(badge.getX(), card.nameLabel().getRight());
            }
}

TEST(GestureRowComponent, RenderBadgeOutlineInItsColourAndTheSpinner) {
    Card t;
    auto& card = t.card;
    card.setRenderBadge("Qd", juce::Colour(style::textSecondary), false);
    const auto badge = card.statusBadgeBounds();
    // x is the label's end plus a gap, 76 + 110 + 6 = 192, and the right edge is 192 + 23 = 215,
    // the 6 px limit before the thumbnail at 221.
    EXPECT_EQ(badge, juce::Rectangle<int>(192, 12, 23, 20));
    // The outline's top edge straddles two pixel rows.
    const juce::Rectangle<int> topEdge(badge.getX() + 4, 11, badge.getWidth() - 8, 2);
    auto image = paintToImage(card);
    // The strip covers x 196 to 210 on rows 11 and 12, 4 px in from each end to miss the corners.
    // None of its 30 pixels may still look like the bare plate.
    EXPECT_EQ(countNear(image, topEdge, juce::Colour(style::panelFill), 2), 0);
    EXPECT_FALSE(card.statusSpinner().isVisible());

    // Empty text with the spinner on: the colour that drew the outline and text before now has to
    // reach the spinner's glyph.
    card.setRenderBadge({}, juce::Colour(style::accentBright), true);
    EXPECT_TRUE(card.statusSpinner().isVisible());
    EXPECT_EQ(card.statusSpinner().findColour(uicore::Spinner::glyphColourId),
              juce::Colour(style::accentBright));
    image = paintToImage(card);
    // The same 30 pixels must now all be plate, which shows that the outline goes away with the
    // text.
    EXPECT_EQ(countNear(image, topEdge, juce::Colour(style::panelFill), 2), topEdge.getWidth() * 2)
        << "no outline without text";
}

TEST(GestureRowComponent, APressAnywhereSelectsAndOnlyTheStripeOpensThePalette) {
    Card t;
    auto& card = t.card;
    card.setStripeColour(juce::Colour(0xff00ff00));
    int selections = 0;
    std::vector<juce::Colour> picked;
    card.onSelected = [&] { ++selections; };
    card.onColorEdited = [&](juce::Colour c) { picked.push_back(c); };

    uicore::testing::SyntheticMouse(card).press(100, 50);
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(t.log.palette, nullptr);

    // The stripe covers x 1 to 5, so 6 is the first pixel beyond it; the press still selects the
    // card but must leave the palette closed.
    uicore::testing::SyntheticMouse(card).press(6, 30); // 6 px from the left edge
    EXPECT_EQ(t.log.palette, nullptr);

    uicore::testing::SyntheticMouse(card).press(1, 30); // inside the 5 px stripe
    // All three presses have selected the card, the one on the stripe included: opening the
    // palette comes on top of selecting and does not replace it.
    EXPECT_EQ(selections, 3);
    ASSERT_NE(t.log.palette, nullptr);
    EXPECT_EQ(t.log.palette->getSelectedColour(), juce::Colour(0xff00ff00));
    // The area is in screen coordinates, hence the conversion from the card's own space.
    EXPECT_EQ(t.log.paletteArea, card.localAreaToGlobal(card.stripeBounds()));

    t.log.palette->onColourPicked(juce::Colour(0xff123456));
    EXPECT_EQ(card.getStripeColour(), juce::Colour(0xff123456));
    // A repeated pick is reported again and not swallowed as unchanged, so the list of picks holds
    // the colour twice.
    t.log.palette->onColourPicked(juce::Colour(0xff123456)); // the same colour again
    EXPECT_EQ(picked,
              (std::vector<juce::Colour>{juce::Colour(0xff123456), juce::Colour(0xff123456)}));
}

TEST(GestureRowComponent, APickAfterTheCardIsGoneOnlyClosesThePalette) {
    // Lives outside the inner scope so that the palette it recorded can still be used after the
    // card is destroyed.
    PopupLog log;
    int picks = 0;
    {
        GestureRowComponent card(std::make_unique<test::RecordingPopups>(log));
        card.setBounds(0, 0, 276, 60);
        card.onColorEdited = [&](juce::Colour) { ++picks; };
        uicore::testing::SyntheticMouse(card).press(2, 30);
    }
    ASSERT_NE(log.palette, nullptr);
    // The palette's callback was set up by a card that no longer exists; it has to notice that and
    // neither touch the card nor report a pick.
    log.palette->onColourPicked(juce::Colours::red);
    EXPECT_EQ(picks, 0);
}

// JUCE hands a press on a child to the child's mouse listeners with the
// child as the event's component; the card measures it in its own space
// (the real dispatch runs in the test under Xvfb).
TEST(GestureRowComponent, PressesOnChildrenSelectAndAreMeasuredOnTheCard) {
    Card t;
    auto& card = t.card;
    int selections = 0;
    card.onSelected = [&] { ++selections; };
    // The vector's element type is spelled out because the four pointers have different types and
    // need their common base.
    for (juce::Component* child : std::vector<juce::Component*>{
             &card.keyBox(), &card.loadButton(), &card.thumbnail(), &card.dropHintLabel()}) {
        SCOPED_TRACE(child->getName());
        const int before = selections;
        // The position is in the child's own coordinates. (1, 1) of the key box at (12, 19) is
        // (13, 20) on the card, well to the right of the stripe.
        card.mouseDown(uicore::test::mouseEventAt(*child, {1.0f, 1.0f}));
        EXPECT_EQ(selections, before + 1);
        EXPECT_EQ(t.log.palette, nullptr) << "(1, 1) of a child is not the card's stripe";
    }
}

// While the card is not selected the label lets presses through to the card; once selected it
// takes them itself, so the first press selects and a later one edits.
TEST(GestureRowComponent, NameLabelTakesClicksOnlyWhileSelected) {
    Card t;
    auto& card = t.card;
    EXPECT_FALSE(takesClicks(card.nameLabel())) << "a press selects the card";
    card.setSelected(true);
    EXPECT_TRUE(takesClicks(card.nameLabel())) << "a press starts the edit";
    EXPECT_TRUE(card.nameLabel().isEditableOnSingleClick());
    EXPECT_FALSE(card.nameLabel().isEditableOnDoubleClick());
    card.setSelected(false);
    EXPECT_FALSE(takesClicks(card.nameLabel()));
}

TEST(GestureRowComponent, NameEditorTakesAtMostTwentyCharactersOfAnyKind) {
    Card t;
    auto& card = t.card;
    std::vector<juce::String> edits;
    card.onNameEdited = [&](const juce::String& text) { edits.push_back(text); };
    card.nameLabel().showEditor();
    auto* editor = card.nameLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText({});
    // Inserted at the caret, as typing or pasting does, because setText goes past an editor's
    // input filter and would show no limit.
    editor->insertTextAtCaret(utf8("\xc3\xa9t\xc3\xa9 / #1 \xe2\x80\x94 twenty-five chars"));
    EXPECT_EQ(editor->getText().length(), 20);
    card.nameLabel().hideEditor(false);
    ASSERT_EQ(edits.size(), 1u);
    // The limit counts characters, not bytes: the 20 that remain take 24 bytes in UTF-8, as each
    // accented letter needs two and the dash three. Slash, hash and dash all pass.
    EXPECT_EQ(edits[0], utf8("\xc3\xa9t\xc3\xa9 / #1 \xe2\x80\x94 twenty-fi"));
}

TEST(GestureRowComponent, KeyListGreysOutTheKeysOfOtherGesturesAndReportsAChoice) {
    Card t;
    auto& card = t.card;
    card.setKey(64);
    // The list may hold -1, which matches no item since ids start at 1 for key 0, and it must do
    // no harm. The card's own key, 64, is not in the list and stays open to choose.
    card.getUnavailableKeys = [] { return std::vector<int>{60, 61, -1, 127}; };
    std::vector<int> keys;
    card.onKeyEdited = [&](int key) { keys.push_back(key); };
    card.keyBox().onBeforePopup(); // what a press on the box runs first (no popup headless)
    for (int key : {60, 61, 127})
        EXPECT_FALSE(card.keyBox().isItemEnabled(key + 1)) << key;
    for (int key : {0, 64, 126})
        EXPECT_TRUE(card.keyBox().isItemEnabled(key + 1)) << key;

    // The card asks for the taken keys anew at each opening, so an item greyed out once must be
    // enabled again when its key becomes free.
    card.getUnavailableKeys = [] { return std::vector<int>{}; };
    card.keyBox().onBeforePopup(); // what a press on the box runs first (no popup headless)
    EXPECT_TRUE(card.keyBox().isItemEnabled(61)) << "re-enabled on the next opening";

    // Id 73 is key 72. The synchronous notification runs the callback inside this call, so the
    // next line can check the result without running messages.
    card.keyBox().setSelectedId(73, juce::sendNotificationSync);
    EXPECT_EQ(keys, std::vector<int>{72});
    // If writing the key from the model were reported as an edit, the card would send the model's
    // own value back to it as a user's choice.
    card.setKey(10); // the model's write reports nothing
    EXPECT_EQ(keys, std::vector<int>{72});
    runMessages();
}

// Writes real files for the tests that need a path on disk. Googletest builds a new fixture for
// each test, so every test has its own folders object.
class CardFiles : public ::testing::Test {
protected:
    // Writes a sine of 4800 samples per channel, a tenth of a second at the default rate. The
    // extension picks the format: aif or aiff gives AIFF, all others WAV.
    juce::File write(const std::string& name, int channels, double rate = 48000.0) {
        const auto file = folders.folder().getChildFile(juce::String(name));
        const bool aiff = file.hasFileExtension("aif;aiff");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a file; after a failed write the path is still returned.
        EXPECT_TRUE(test::writeSoundFile(file, aiff, rate, 16,
                                         test::sineChannels(channels, 4800, rate, 440.0)));
        return file;
    }
    // The content is plain text whatever the name says, so "fake.wav" looks like a sound only by
    // its extension.
    juce::File text(const std::string& name) {
        const auto file = folders.folder().getChildFile(juce::String(name));
        EXPECT_TRUE(file.replaceWithText("not a sound at all\n"));
        return file;
    }
    test::TestFolders folders;
};

// The card takes any one file, without reading it: whether it can be used is
// told by the list with its cause, so that no drop goes without a word.
TEST_F(CardFiles, TakesAnyOneFileAndLeavesSeveralToTheList) {
    Card t;
    for (const juce::String& path :
         {write("mono.wav", 1).getFullPathName(), write("three.wav", 3).getFullPathName(),
          text("text.wav").getFullPathName(), text("notes.txt").getFullPathName()}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(t.card.isInterestedInFileDrag(juce::StringArray(path)));
    }
    // Both are valid sounds, so the refusal can only come from their number. JUCE then looks for
    // an interested target among the card's parents, which is how several files get to the list.
    const auto a = write("a.wav", 1).getFullPathName();
    const auto b = write("b.wav", 1).getFullPathName();
    EXPECT_FALSE(t.card.isInterestedInFileDrag(juce::StringArray(a, b))) << "two files";
    EXPECT_FALSE(t.card.isInterestedInFileDrag(juce::StringArray())) << "none";
}

TEST_F(CardFiles, ADropHighlightsTheCardAndDeliversTheFile) {
    Card t;
    auto& card = t.card;
    std::vector<juce::File> chosen;
    card.onSoundfileChosen = [&](const juce::File& f) { chosen.push_back(f); };
    const auto wav = write("drop.wav", 2);

    card.fileDragEnter(juce::StringArray(wav.getFullPathName()), 10, 10);
    EXPECT_TRUE(card.isDragHover());
    auto image = paintToImage(card);
    EXPECT_EQ(image.getPixelAt(150, 2), juce::Colour(style::accent)) << "accent outline";
    // The wash is the accent colour at alpha 0x33, 51 of 255 or a fifth, laid over the plate; the
    // tolerance of 2 absorbs rounding. The uint8 cast picks the overload that takes 0 to 255 and
    // not the float one from 0 to 1.
    EXPECT_TRUE(uicore::test::near(
        image.getPixelAt(150, 53),
        juce::Colour(style::panelFill)
            .overlaidWith(juce::Colour(style::accent).withAlpha(juce::uint8(0x33))),
        2))
        << "accent wash";
    card.fileDragExit(juce::StringArray(wav.getFullPathName()));
    EXPECT_FALSE(card.isDragHover());

    card.fileDragEnter(juce::StringArray(wav.getFullPathName()), 10, 10);
    // No exit comes between entering and dropping, so the drop itself has to clear the highlight.
    card.filesDropped(juce::StringArray(wav.getFullPathName()), 10, 10);
    EXPECT_FALSE(card.isDragHover());
    EXPECT_EQ(chosen, std::vector<juce::File>{wav});

    const auto fake = text("fake.wav");
    card.filesDropped(juce::StringArray(fake.getFullPathName()), 10, 10);
    EXPECT_EQ(chosen, (std::vector<juce::File>{wav, fake})) << "judged by the list";
}

TEST_F(CardFiles, TheLoadButtonChoosesThroughThePopupsAndDeliversTheChosenFile) {
    Card t;
    auto& card = t.card;
    std::vector<juce::File> chosen;
    card.onSoundfileChosen = [&](const juce::File& f) { chosen.push_back(f); };

    card.loadButton().triggerClick();
    // triggerClick only posts the click; the chooser is not asked for until the messages have run.
    runMessages();
    ASSERT_EQ(t.log.chooserOpened, 1);
    // The recorded callback stands for the user's answer, and an empty File means the chooser was
    // cancelled. The test calls the same callback three times, though the chooser was opened only
    // once.
    t.log.pendingChoice(juce::File()); // cancelled
    EXPECT_TRUE(chosen.empty());

    const auto fake = text("fake.wav");
    t.log.pendingChoice(fake);
    EXPECT_EQ(chosen, std::vector<juce::File>{fake}) << "judged by the list";

    const auto wav = write("chosen.wav", 1);
    t.log.pendingChoice(wav);
    EXPECT_EQ(chosen, (std::vector<juce::File>{fake, wav}));
}

TEST_F(CardFiles, AChoiceArrivingAfterTheCardIsGoneDoesNothing) {
    PopupLog log;
    int chosen = 0;
    {
        GestureRowComponent card(std::make_unique<test::RecordingPopups>(log));
        card.onSoundfileChosen = [&](const juce::File&) { ++chosen; };
        card.loadButton().triggerClick();
        // The click must arrive while the card still exists, otherwise no chooser would be
        // recorded and there would be no late answer to test.
        runMessages();
        ASSERT_EQ(log.chooserOpened, 1);
    }
    log.pendingChoice(write("late.wav", 1));
    EXPECT_EQ(chosen, 0);
}

TEST(TrajectoryThumbnailComponent, DrawsThePathFromAboveInTheWell) {
    TrajectoryThumbnailComponent thumbnail;
    thumbnail.setBounds(0, 0, 40, 40);
    auto image = paintToImage(thumbnail);
    EXPECT_EQ(image.getPixelAt(20, 20), juce::Colour(style::insetWell)) << "empty well";
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colour(style::waveformCyan), 40), 0);

    // A straight line from the front left (x -1, z -1) to the back right.
    core::TrajectoryNode a, b;
    // With both handles on the node itself the curve between the two nodes is a straight line. The
    // heights differ, 0.5 and -0.5, but must not show, because the view is from above.
    a.position = a.handleIn = a.handleOut = {-1.0f, 0.5f, -1.0f};
    b.position = b.handleIn = b.handleOut = {1.0f, -0.5f, 1.0f};
    thumbnail.setNodes({a});
    image = paintToImage(thumbnail);
    EXPECT_EQ(countNear(image, image.getBounds(), juce::Colour(style::waveformCyan), 40), 0)
        << "one node draws nothing";
    thumbnail.setNodes({a, b});
    image = paintToImage(thumbnail);
    // r = 18, centre (20, 20): from (2, 2) to (38, 38).
    EXPECT_TRUE(
        uicore::test::near(image.getPixelAt(20, 20), juce::Colour(style::waveformCyan), 40));
    EXPECT_TRUE(
        uicore::test::near(image.getPixelAt(10, 10), juce::Colour(style::waveformCyan), 40));
    // This point lies off the line but on its mirror image, so a flipped axis would fail here as
    // well as at (10, 10).
    EXPECT_FALSE(
        uicore::test::near(image.getPixelAt(30, 10), juce::Colour(style::waveformCyan), 40));
}

} // namespace
} // namespace tk::qel
