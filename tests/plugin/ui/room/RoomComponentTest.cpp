// The room editor overlay on its own, with no display: its layout at the
// editor's size and at short and tall sizes, its widgets as built, its
// painting, the close actions and the preview hidden under the overlay's
// confirmation panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/model/room/Room.h"
#include "core/values/Value.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/ui/adapters/ComboBoxAdapter.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/room/RoomComponent.h"
#include "support/plugin/MessageLoop.h"
#include "support/plugin/TestFolders.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

using Rect = juce::Rectangle<int>;

// Builds the overlay on real values, with a real loader behind it but no processor or editor. The
// overlay refers to the room, the mode, the in-use flag and the loader, so it is declared last and
// created in the constructor body, once they all exist.
class RoomOverlay : public ::testing::Test {
protected:
    RoomOverlay() {
        overlay = std::make_unique<RoomComponent>(std::make_unique<ComboBoxAdapter>(menu),
                                                  std::make_unique<ComboBoxAdapter>(menu), room,
                                                  mode, roomInUse, *loader);
        overlay->setBounds(0, 0, 960, 700);
    }
    // The overlay goes first, while the values and the menu box it refers to are still alive.
    ~RoomOverlay() override { overlay.reset(); }

    static void dispatch() { test::runMessages(20); }

    // Declared first so that the temporary folders are in place before the loader and its
    // directory adapter are made.
    test::TestFolders folders;
    // One box stands behind both adapters handed to the overlay; these tests never pick from it.
    juce::ComboBox menu;
    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    core::Value<core::RoomMode> mode{core::RoomMode::New};
    core::Value<bool> roomInUse{false};
    std::unique_ptr<core::IRoomLoader> loader = core::storageFactory().createRoomLoader(
        std::make_unique<AppDataDirectoryAdapter>(), std::make_unique<AudioDecoderAdapter>(), room,
        roomInUse);
    std::unique_ptr<RoomComponent> overlay;
};

// The panel is centred: (960 - 672) / 2 = 144 and (700 - 406) / 2 = 147. Below the 30-pixel header
// a padding of 12 gives the preview's corner, 156 and 189. The form starts 24 pixels right of the
// preview, at 156 + 312 + 24 = 492. Preview and buttons both end at 541, 12 above the panel's
// bottom edge.
TEST_F(RoomOverlay, At960By700EveryPartSitsWhereTheLayoutPutsIt) {
    RoomComponent& o = *overlay;
    struct Case {
        const char* what;
        Rect actual, expected;
    };
    // A row is a 60-pixel label and then its control: 492 + 60 = 552, and 552 + 252 = 804 is the
    // form's right edge. Rows are 22 high and follow each other without a gap; the boxes are 18
    // high, so they sit 2 pixels lower.
    const int rowXs = 552, rowW = 252;
    const std::vector<Case> cases{
        {"panel", o.panelBounds(), {144, 147, 672, 406}},
        {"header", o.header().getBounds(), {144, 147, 672, 30}},
        {"preview", o.preview().getBounds(), {156, 189, 312, 352}},
        {"name", o.nameEditor().getBounds(), {492, 189, 312, 24}},
        {"cancel", o.cancelButton().getBounds(), {552, 515, 90, 26}},
        {"save", o.saveButton().getBounds(), {654, 515, 90, 26}},
        {"size title", o.sizeTitle().getBounds(), {492, 229, 312, 18}},
        {"preset label", o.presetLabel().getBounds(), {492, 257, 60, 22}},
        {"preset box", o.sizePresetBox().getBounds(), {rowXs, 259, rowW, 18}},
        {"width label", o.rowLabel(0).getBounds(), {492, 279, 60, 22}},
        {"width", o.rowSlider(0).getBounds(), {rowXs, 279, rowW, 22}},
        {"height", o.rowSlider(1).getBounds(), {rowXs, 301, rowW, 22}},
        {"depth", o.rowSlider(2).getBounds(), {rowXs, 323, rowW, 22}},
        {"divider", o.dividerBounds(), {492, 352, 312, 1}},
        {"acoustics title", o.acousticsTitle().getBounds(), {492, 361, 312, 18}},
        {"material label", o.materialLabel().getBounds(), {492, 389, 60, 22}},
        {"material box", o.materialBox().getBounds(), {rowXs, 391, rowW, 18}},
        {"absorption label", o.rowLabel(3).getBounds(), {492, 411, 60, 22}},
        {"absorption", o.rowSlider(3).getBounds(), {rowXs, 411, rowW, 22}},
        {"damping", o.rowSlider(4).getBounds(), {rowXs, 433, rowW, 22}},
        {"scattering", o.rowSlider(5).getBounds(), {rowXs, 455, rowW, 22}},
        {"RT60 label", o.rowLabel(6).getBounds(), {492, 477, 60, 22}},
        {"RT60", o.rowSlider(6).getBounds(), {rowXs, 477, rowW, 22}},
        {"confirmation", o.confirmation().getBounds(), {0, 0, 960, 700}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// In the short case the rows start at 81, right under the name. Title 18, gap 10 and four rows of
// 22 lead to 197, where the divider falls. Another 18 + 10 + 22 for the second title and the
// material row ends at 247, the top of the buttons, so the RT60 row is left there with height 0.
// In the tall case the panel is merely centred: (1200 - 406) / 2 = 397.
TEST_F(RoomOverlay, AShortWindowCapsThePanelAndClipsTheRowsFromTheBottomATallOneNeverGrowsIt) {
    struct Case {
        int height;
        Rect panel, preview, name, cancel, sizeTitle, lastRow;
        int dividerY;
    };
    // At 300 high: the panel is 270 high and the form leaves 166 pixels for
    // 254 fixed ones: no spacers, and the last four rows are cut to nothing.
    // At 1200 high: the same panel as at 700, lower down.
    const std::vector<Case> cases{
        {300,
         {144, 15, 672, 270},
         {156, 57, 312, 216},
         {492, 57, 312, 24},
         {552, 247, 90, 26},
         {492, 81, 312, 18},
         {552, 247, 252, 0},
         197},
        {1200,
         {144, 397, 672, 406},
         {156, 439, 312, 352},
         {492, 439, 312, 24},
         {552, 765, 90, 26},
         {492, 479, 312, 18},
         {552, 727, 252, 22},
         602},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Only the height changes, so the horizontal positions stay those of the 960 by 700
        // layout.
        overlay->setSize(960, c.height);
        EXPECT_EQ(overlay->panelBounds(), c.panel);
        EXPECT_EQ(overlay->preview().getBounds(), c.preview);
        EXPECT_EQ(overlay->nameEditor().getBounds(), c.name);
        EXPECT_EQ(overlay->cancelButton().getBounds(), c.cancel);
        // Save is one button width of 90 and a gap of 12 to the right of Cancel.
        EXPECT_EQ(overlay->saveButton().getBounds(), c.cancel.translated(102, 0));
        EXPECT_EQ(overlay->sizeTitle().getBounds(), c.sizeTitle);
        EXPECT_EQ(overlay->rowSlider(6).getBounds(), c.lastRow);
        EXPECT_EQ(overlay->dividerBounds().getY(), c.dividerY);
    }
}

// Item ids are the position plus one, because JUCE keeps id 0 for "nothing selected". "Custom" is
// the last entry in both boxes and is disabled: the user cannot choose it, but code can still
// select it.
TEST_F(RoomOverlay, BothBoxesListTheirPresetsThenCustomWhichCannotBePicked) {
    struct Case {
        juce::ComboBox& box;
        std::vector<juce::String> names;
    };
    const std::vector<Case> cases{
        {overlay->sizePresetBox(),
         {"Booth", "Car", "Bathroom", "Bedroom", "Studio", "Kitchen", "Small Room", "Large Room",
          "Live Venue", "Church", "Corridor", "Cathedral", "Station", "Custom"}},
        {overlay->materialBox(),
         {"Concrete", "Brick", "Glass", "Wood", "Carpet", "Curtain", "Acoustic Foam", "Custom"}},
    };
    for (const Case& c : cases) {
        // Must hold before the loop, which uses the box's item count to index the list of names.
        ASSERT_EQ(c.box.getNumItems(), static_cast<int>(c.names.size()));
        for (int i = 0; i < c.box.getNumItems(); ++i) {
            SCOPED_TRACE(c.names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(c.box.getItemText(i), c.names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(c.box.getItemId(i), i + 1);
            // True for each entry but the last: with 8 materials, ids 1 to 7 are enabled and 8 is
            // not.
            EXPECT_EQ(c.box.isItemEnabled(i + 1), i + 1 < c.box.getNumItems());
        }
        // A presenter can still show it.
        c.box.setSelectedId(c.box.getNumItems(), juce::dontSendNotification);
        EXPECT_EQ(c.box.getText(), "Custom");
    }
}

// The rows are indexed from top to bottom: 0 to 2 are the sizes, 3 to 5 absorption, damping and
// scattering, and 6 is RT60. The table must stay in that order, as its position is the row number.
TEST_F(RoomOverlay, TheSevenSlidersHaveTheirRangesDefaultsAndUnits) {
    struct Case {
        const char* label;
        double min, max, initial;
        const char* text; // the value box's text at the default
    };
    const std::vector<Case> cases{
        {"Width", 1.0, 30.0, 12.0, "12.0 m"}, {"Height", 1.0, 30.0, 12.0, "12.0 m"},
        {"Depth", 1.0, 30.0, 12.0, "12.0 m"}, {"Absorb", 0.0, 1.0, 0.2, "0.20"},
        {"Damping", 0.0, 1.0, 0.4, "0.40"},   {"Scatter", 0.0, 1.0, 0.5, "0.50"},
        {"RT60", 0.1, 10.0, 1.5, "1.5 s"},
    };
    for (int i = 0; i < RoomComponent::kNumRows; ++i) {
        const Case& c = cases[static_cast<std::size_t>(i)];
        SCOPED_TRACE(c.label);
        juce::Slider& slider = overlay->rowSlider(i);
        EXPECT_EQ(overlay->rowLabel(i).getText(), c.label);
        EXPECT_EQ(slider.getMinimum(), c.min);
        EXPECT_EQ(slider.getMaximum(), c.max);
        // An interval of 0 means a continuous slider, so the rounding seen in the text does not
        // touch the value itself.
        EXPECT_EQ(slider.getInterval(), 0.0);
        EXPECT_DOUBLE_EQ(slider.getValue(), c.initial);
        EXPECT_EQ(slider.getTextFromValue(slider.getValue()), c.text);
        EXPECT_EQ(slider.getSliderStyle(), juce::Slider::LinearHorizontal);
        EXPECT_EQ(slider.getTextBoxPosition(), juce::Slider::TextBoxRight);
        EXPECT_TRUE(slider.isTextBoxEditable());
        EXPECT_EQ(slider.getTooltip(), overlay->rowLabel(i).getTooltip());
        EXPECT_FALSE(slider.getTooltip().isEmpty());
    }
    // A value typed beyond the range is held to it: RT60 never below 0.1 s.
    overlay->rowSlider(6).setValue(overlay->rowSlider(6).getValueFromText("0.01 s"));
    EXPECT_DOUBLE_EQ(overlay->rowSlider(6).getValue(), 0.1);
}

// The overlay does not close itself: both buttons only call onClose, and hiding is left to whoever
// sets it. Unset, the callback has to be skipped without an error.
TEST_F(RoomOverlay, CloseAndCancelDoNothingUntilOnCloseIsSetThenCallIt) {
    overlay->setVisible(true);
    room.getUuidValue().set(std::string("9b2c5b0e-4f3a-4d5e-8a6b-7c8d9e0f1a2b"));
    dispatch();
    // Cancel is enabled only with an open room, hence the uuid set above. A disabled button would
    // make the silence checked below prove nothing.
    ASSERT_TRUE(overlay->cancelButton().isEnabled());
    overlay->header().closeButton().triggerClick();
    overlay->cancelButton().triggerClick();
    dispatch();
    EXPECT_TRUE(overlay->isVisible());

    int closes = 0;
    // The counter is captured by reference and is a local, so no click may be left waiting when
    // the test ends; each click is dispatched before the count is read.
    overlay->onClose = [&closes] { ++closes; };
    overlay->header().closeButton().triggerClick();
    dispatch();
    EXPECT_EQ(closes, 1);
    overlay->cancelButton().triggerClick();
    dispatch();
    EXPECT_EQ(closes, 2);
}

// The other component is added later and so lies on top, until showing the overlay moves it to the
// end of the child list, which JUCE draws last.
TEST_F(RoomOverlay, ShowingBringsItToTheFront) {
    juce::Component window;
    juce::Component above;
    window.addChildComponent(*overlay);
    window.addAndMakeVisible(above);
    overlay->setVisible(true);
    EXPECT_EQ(window.getChildComponent(window.getNumChildComponents() - 1), overlay.get());
    overlay->setVisible(false);
    EXPECT_FALSE(overlay->isVisible());
    // The window does not own its children. The overlay belongs to the fixture and outlives this
    // window, so it is detached first.
    window.removeAllChildren();
}

// The preview follows the confirmation panel's visibility, whichever way the panel is opened. Here
// it is opened directly and closed through its own button.
TEST_F(RoomOverlay, ThePreviewHidesWhileTheConfirmationPanelIsUpAndComesBackAfter) {
    overlay->setVisible(true);
    ASSERT_TRUE(overlay->preview().isVisible());
    // The confirmation panel lies above every other part.
    EXPECT_EQ(overlay->getChildComponent(overlay->getNumChildComponents() - 1),
              &overlay->confirmation());
    overlay->confirmation().tell("NOTICE", "Something to tell.", "OK");
    EXPECT_TRUE(overlay->confirmation().isVisible());
    EXPECT_FALSE(overlay->preview().isVisible());
    overlay->confirmation().confirmButton().triggerClick();
    dispatch();
    EXPECT_FALSE(overlay->confirmation().isVisible());
    EXPECT_TRUE(overlay->preview().isVisible());
}

// Samples single pixels whose positions come from the layout at 960 by 700, with the panel's left
// edge at x 144 and the divider at y 352. Moving the layout means moving these points too.
TEST_F(RoomOverlay, PaintsTheDimThePanelWithItsBorderAndTheDivider) {
    overlay->setVisible(true);
    const juce::Image image = uicore::test::paintToImage(*overlay);
    const juce::Colour dim(style::overlayDim);
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(20, 20), dim));
    // Just left of the panel, and on its straight left edge.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(142, 350), dim));
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(144, 350), juce::Colour(style::panelBorder)));
    // Inside the panel between the preview and the form, and in the divider.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(480, 350), juce::Colour(style::panelFill)));
    // The divider is 312 pixels wide and 1 high, so a count of 312 means that it is painted
    // without a gap. The pixel checked next, one row above it, shows that it is no thicker
    // upwards.
    EXPECT_EQ(uicore::test::countNear(image, {492, 352, 312, 1}, juce::Colour(style::panelBorder)),
              312);
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(600, 351), juce::Colour(style::panelFill)));
}

// Typing is announced through the message loop, so each name needs a dispatch before Save is
// checked. The room's uuid reaches Cancel directly, within the call to set.
TEST_F(RoomOverlay, SaveIsEnabledOnlyWithANameAndCancelOnlyWithAnOpenRoom) {
    EXPECT_FALSE(overlay->saveButton().isEnabled());
    EXPECT_FALSE(overlay->cancelButton().isEnabled());
    overlay->nameEditor().setText("Hall", true);
    dispatch();
    EXPECT_TRUE(overlay->saveButton().isEnabled());
    overlay->nameEditor().setText("", true);
    dispatch();
    EXPECT_FALSE(overlay->saveButton().isEnabled());
    room.getUuidValue().set(std::string("9b2c5b0e-4f3a-4d5e-8a6b-7c8d9e0f1a2b"));
    EXPECT_TRUE(overlay->cancelButton().isEnabled());
}

// Box and slider changes are sent synchronously, so no messages need to run in between. A preset
// id is the place in the list, so 12 is Cathedral, 25 by 22 by 30 metres.
TEST_F(RoomOverlay, ThePresetsDriveTheSlidersAndAManualTweakShowsCustom) {
    overlay->sizePresetBox().setSelectedId(12, juce::sendNotificationSync); // Cathedral
    EXPECT_FLOAT_EQ(static_cast<float>(overlay->rowSlider(0).getValue()), 25.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(overlay->rowSlider(1).getValue()), 22.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(overlay->rowSlider(2).getValue()), 30.0f);
    // One side that no longer matches is enough: 24.5 in place of 25 turns the size box to
    // "Custom".
    overlay->rowSlider(0).setValue(24.5, juce::sendNotificationSync);
    EXPECT_EQ(overlay->sizePresetBox().getText(), "Custom");
    const double absorption = overlay->rowSlider(3).getValue();
    overlay->materialBox().setSelectedId(5, juce::sendNotificationSync); // Carpet
    EXPECT_NE(overlay->rowSlider(3).getValue(), absorption);
    // RT60 counts as part of the material, so changing it turns the material box, not the size
    // box, to "Custom".
    overlay->rowSlider(6).setValue(9.9, juce::sendNotificationSync);
    EXPECT_EQ(overlay->materialBox().getText(), "Custom");
}

} // namespace
} // namespace tk::qel
