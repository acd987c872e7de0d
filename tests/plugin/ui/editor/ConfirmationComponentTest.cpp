// The ask-and-tell panel and its two adapters.
#include <gtest/gtest.h>

#include <vector>

#include "plugin/ui/adapters/ConfirmationAdapter.h"
#include "plugin/ui/adapters/NoticeAdapter.h"
#include "plugin/ui/editor/ConfirmationComponent.h"
#include "plugin/ui/editor/Style.h"
#include "support/plugin/MessageLoop.h"
#include "support/uicore/WidgetImages.h"

namespace tk::qel {
namespace {

struct Panel {
    // The panel is added hidden, so a test that finds it visible knows that a question or notice
    // showed it. The owner must be visible itself, or getComponentAt() on it would find nothing.
    explicit Panel(int width = 960, int height = 500) {
        owner.setBounds(0, 0, width, height);
        owner.addChildComponent(panel);
        panel.setBounds(owner.getLocalBounds());
        owner.setVisible(true);
    }
    // The owner does not own the panel, so it lets go of it before either member is destroyed.
    ~Panel() { owner.removeAllChildren(); }
    juce::Component owner;
    ConfirmationComponent panel;
};

TEST(ConfirmationComponent, PanelSizeAndButtonLayoutForQuestionAndNotice) {
    struct Case {
        int width;
        juce::Rectangle<int> panel;
    };
    // The panel is centred: (960 - 420) / 2 = 270 and (500 - 300) / 2 = 100 across, (500 - 156) /
    // 2 = 172 down. The narrower owner gets the narrower panel.
    for (const auto& c :
         std::vector<Case>{{960, {270, 172, 420, 156}}, {500, {100, 172, 300, 156}}}) {
        SCOPED_TRACE(c.width);
        Panel p(c.width, 500);
        p.panel.ask("Title", "Message", "Yes", "No", [] {});
        EXPECT_EQ(p.panel.panelBounds(), c.panel);
        const int x0 = c.panel.getX();
        const int y0 = c.panel.getY();
        // A margin of 16 on each side leaves 388 of 420, or 268 of 300.
        const int inner = c.panel.getWidth() - 32;
        EXPECT_EQ(p.panel.titleLabel().getBounds(),
                  juce::Rectangle<int>(x0 + 16, y0 + 16, inner, 18));
        EXPECT_EQ(p.panel.messageLabel().getBounds(),
                  juce::Rectangle<int>(x0 + 16, y0 + 44, inner, 54));
        // Two buttons of 90 with a gap of 12 take 192, centred as a pair. At width 960 cancel
        // starts at 286 + 98 = 384 and confirm at 486; at 500 they start at 154 and 256.
        const int cancelX = x0 + 16 + (inner - 192) / 2;
        EXPECT_EQ(p.panel.cancelButton().getBounds(),
                  juce::Rectangle<int>(cancelX, y0 + 114, 90, 26));
        EXPECT_EQ(p.panel.confirmButton().getBounds(),
                  juce::Rectangle<int>(cancelX + 102, y0 + 114, 90, 26));

        p.panel.tell("Note", "Done", "OK"); // a notice after a question
        EXPECT_FALSE(p.panel.cancelButton().isVisible());
        // The one button left is centred alone, at 286 + 149 = 435 or 116 + 89 = 205.
        EXPECT_EQ(p.panel.confirmButton().getBounds(),
                  juce::Rectangle<int>(x0 + 16 + (inner - 90) / 2, y0 + 114, 90, 26));

        // The same panel is reused, so the hidden button and the centred layout of the notice must
        // both be undone.
        p.panel.ask("Again", "?", "Yes", "No", [] {}); // and a question after it
        EXPECT_TRUE(p.panel.cancelButton().isVisible());
        EXPECT_EQ(p.panel.cancelButton().getX(), cancelX);
    }
}

TEST(ConfirmationComponent, AcceptCancelReplaceAndNotice) {
    Panel p;
    std::vector<std::string> ran;
    std::vector<bool> shown;
    p.panel.onVisibilityChanged = [&](bool v) { shown.push_back(v); };
    ConfirmationAdapter adapter(p.panel);

    adapter.confirm("Delete", "Sure?", "Delete", "Keep", [&] { ran.push_back("first"); });
    EXPECT_TRUE(p.panel.isVisible());
    EXPECT_EQ(p.panel.titleLabel().getText(), "Delete");
    EXPECT_EQ(p.panel.cancelButton().getButtonText(), "Keep");
    p.panel.cancelButton().triggerClick();
    // The click is only posted, so the panel is still open until the messages run.
    test::runMessages(20);
    EXPECT_FALSE(p.panel.isVisible());
    EXPECT_TRUE(ran.empty()) << "cancelling runs nothing";

    adapter.confirm("Q1", "", "Yes", "No", [&] { ran.push_back("first"); });
    // Asked while Q1 is still open, so the panel stays visible and this adds no entry to shown.
    adapter.confirm("Q2", "", "Yes", "No", [&] { ran.push_back("second"); });
    p.panel.confirmButton().triggerClick();
    test::runMessages(20);
    EXPECT_EQ(ran, std::vector<std::string>{"second"}) << "the replaced question is dropped";
    EXPECT_FALSE(p.panel.isVisible());

    NoticeAdapter notice(p.panel);
    notice.notify("Import failed", "The file \xc3\xa9 could not be read.", "OK");
    EXPECT_TRUE(p.panel.isVisible());
    EXPECT_EQ(p.panel.messageLabel().getText().toStdString(),
              "The file \xc3\xa9 could not be read.");
    p.panel.confirmButton().triggerClick();
    test::runMessages(20);
    EXPECT_FALSE(p.panel.isVisible()) << "a notice closes";
    // The one entry is still "second" from the question before.
    EXPECT_EQ(ran.size(), 1u) << "and runs nothing";
    // Three pairs for four calls: the cancelled question, Q1 with Q2, and the notice.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(ConfirmationComponent, AConfirmedActionMayAskAgain) {
    Panel p;
    int second = 0;
    // The action opens the next question while the first is still being confirmed. If the panel
    // hid itself after running the action, it would hide the new question as well.
    p.panel.ask("One", "", "Yes", "No",
                [&] { p.panel.ask("Two", "", "Yes", "No", [&] { ++second; }); });
    p.panel.confirmButton().triggerClick();
    test::runMessages(20);
    EXPECT_TRUE(p.panel.isVisible());
    EXPECT_EQ(p.panel.titleLabel().getText(), "Two");
    p.panel.confirmButton().triggerClick();
    test::runMessages(20);
    // The first confirmation only asked again, so the count comes from the second alone.
    EXPECT_EQ(second, 1);
}

TEST(ConfirmationComponent, DimsTheOwnerAndTakesClicksOnTheBackdrop) {
    Panel p(600, 400);
    p.panel.tell("T", "M", "OK");
    const auto image = uicore::test::paintToImage(p.panel);
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(5, 5), juce::Colour(style::overlayDim)));
    const auto panel = p.panel.panelBounds();
    // Four pixels in is past the border but short of the 16 pixel margin where the labels start,
    // so only the fill is there.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(panel.getX() + 4, panel.getCentreY()),
                                   juce::Colour(style::panelFill)));
    // The outermost column, where the border is drawn, matched more loosely than the two fills.
    EXPECT_TRUE(uicore::test::near(image.getPixelAt(panel.getX(), panel.getCentreY()),
                                   juce::Colour(style::panelBorder), 60));
    // getComponentAt() gives the topmost component that accepts the point, so a click there does
    // not reach the owner behind.
    EXPECT_EQ(p.owner.getComponentAt(5, 5), &p.panel) << "the backdrop takes the click";
}

} // namespace
} // namespace tk::qel
