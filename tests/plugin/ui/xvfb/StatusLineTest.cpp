// The status line under a real mouse: a window on Xvfb, the pointer moved
// with Desktop::setMousePosition, the source looking after each mouse event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/ui/adapters/TooltipSourceAdapter.h"
#include "plugin/ui/editor/OverlayHeaderComponent.h"
#include "plugin/ui/editor/TooltipAreaComponent.h"
#include "support/Patience.h"
#include "support/plugin/MessageLoop.h"
#include "support/xvfb/PointerWarp.h"

namespace tk::qel {
namespace {

// Sets the tooltip at construction, so a Scene member can be given its text where it is declared.
class TipButton : public juce::TextButton {
public:
    explicit TipButton(const juce::String& tip) { setTooltip(tip); }
};

// Keeps the reported texts in order with repeats, so a second report of an equal text would show
// up in the comparison.
struct Recorder : core::ITooltipSource::Listener {
    void tooltipChanged(const std::string& tip) override { heard.push_back(tip); }
    std::vector<std::string> heard;
};

// A window with two controls of one tooltip, a bare child, a wrapped
// component, and an overlay that is a scope of its own with a header.
class Scene : public juce::Component, public juce::SettableTooltipClient {
public:
    Scene() {
        setTooltip("The editor.");
        first.setBounds(10, 10, 60, 30);
        second.setBounds(80, 10, 60, 30);
        bare.setBounds(150, 10, 60, 30);
        area.setBounds(10, 60, 200, 40);
        overlay.setBounds(220, 10, 170, 280);
        for (auto* c :
             std::initializer_list<juce::Component*>{&first, &second, &bare, &area, &overlay})
            addAndMakeVisible(c);
        overlaySlider.setBounds(10, 60, 150, 30);
        overlaySlider.setTooltip("Room width.");
        overlay.addAndMakeVisible(overlaySlider);
        // The header owns a source whose scope is the overlay, not the scene. Inside the overlay
        // the scene's own source therefore reads an empty text, and the header's status label
        // shows the tip instead.
        header = std::make_unique<OverlayHeaderComponent>(
            std::make_unique<TooltipSourceAdapter>(overlay), "Room", "Close the room editor.");
        header->setBounds(0, 0, 170, 30);
        overlay.addAndMakeVisible(*header);
        setBounds(100, 100, 400, 300);
        setOpaque(true);
    }
    // The header's source refers to the overlay and takes its scope property off again when it
    // goes, so the header must be destroyed while the overlay still exists.
    ~Scene() override {
        overlay.removeAllChildren();
        header.reset();
        removeAllChildren();
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::black); }

    TipButton first{"Add a gesture."};
    TipButton second{"Add a gesture."};
    juce::Component bare;
    // Declared before the area that wraps it, because members are built in this order and the
    // area's initialiser takes a reference to it.
    juce::Component keyboard;
    TooltipAreaComponent area{keyboard, "The keyboard."};
    juce::Component overlay;
    juce::Slider overlaySlider;
    std::unique_ptr<OverlayHeaderComponent> header;
};

TEST(StatusLine, ShowsTheTooltipUnderTheRealMouseWithinItsScope) {
    ASSERT_NE(juce::SystemStats::getEnvironmentVariable("DISPLAY", {}), juce::String())
        << "this test runs under Xvfb";
    Scene scene;
    scene.addToDesktop(juce::ComponentPeer::windowIsTemporary);
    scene.setVisible(true);
    TooltipSourceAdapter source(scene);
    Recorder recorder;
    source.addListener(&recorder);
    EXPECT_TRUE(scene.getProperties()[kStatusLineScope]);

    const auto warp = [&scene](juce::Point<int> global) {
        EXPECT_EQ(test::warpPointer(scene, global), global) << "the server's pointer moved";
    };
    const auto moveTo = [&](juce::Point<int> local) { warp(scene.localPointToGlobal(local)); };
    // Returns the text as it stands when the wait ends, so after a timeout the caller's comparison
    // prints what was really shown.
    const auto waitFor = [&](const std::string& tip) {
        test::runMessagesUntil([&] { return source.getTooltip() == tip; }, test::kScreenPatience);
        return source.getTooltip();
    };

    struct Case {
        const char* where;
        juce::Point<int> at;
        std::string main;
        std::string overlay;
    };
    // Points are local to the scene. The close button, for example, spans x 354 to 378 and y 13 to
    // 37: the overlay starts at (220, 10), and a 170 wide header puts its 24 pixel button at (134,
    // 3).
    const std::vector<Case> cases{
        {"first button", {30, 20}, "Add a gesture.", ""},
        {"second button, same text", {100, 20}, "Add a gesture.", ""},
        {"a bare child: its ancestor's", {170, 20}, "The editor.", ""},
        {"the wrapped keyboard", {50, 80}, "The keyboard.", ""},
        {"nothing but the scope", {50, 200}, "The editor.", ""},
        {"a slider inside the overlay's own scope", {260, 85}, "", "Room width."},
        {"the overlay's close button", {375, 15}, "", "Close the room editor."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        moveTo(c.at);
        EXPECT_EQ(waitFor(c.main), c.main);
        // The label is fed by the header's own source, so the scene's text having arrived does not
        // mean the label is up to date; it needs its own wait.
        test::runMessagesUntil(
            [&] { return scene.header->statusLabel().getText().toStdString() == c.overlay; },
            test::kScreenPatience);
        EXPECT_EQ(scene.header->statusLabel().getText().toStdString(), c.overlay);
    }
    // Seven positions give five reports: the two buttons share one text, and the two places in the
    // overlay both read as empty for the scene's source.
    const std::vector<std::string> expected{"Add a gesture.", "The editor.", "The keyboard.",
                                            "The editor.", ""};
    EXPECT_EQ(recorder.heard, expected) << "one notice per change of text, none between equals";

    moveTo({-50, -50}); // outside the window
    moveTo({30, 20});
    waitFor("Add a gesture.");
    warp({1200, 1000}); // off the window: the peer hears a move outside it
    EXPECT_EQ(waitFor(""), "") << "outside the window: nothing";

    // The recorder is declared after the source and so destroyed before it; it must be
    // unregistered while both exist.
    source.removeListener(&recorder);
    scene.removeFromDesktop();
}

TEST(StatusLine, OverlayHeaderLayoutAndClose) {
    struct Case {
        int width, height;
        juce::Rectangle<int> close, title, status;
    };
    // At 600 by 30, margins of 12 and 3 leave a 24 pixel square button at 600 - 12 - 24 = 564. The
    // title ends at 132, and gaps of 10 on both sides leave the status 142 to 554. At width 20
    // nothing is left between the margins, so the widths stop at zero instead of going negative.
    const std::vector<Case> cases{
        {600, 30, {564, 3, 24, 24}, {12, 3, 120, 24}, {142, 3, 412, 24}},
        {600, 20, {574, 3, 14, 14}, {12, 3, 120, 14}, {142, 3, 422, 14}},
        {20, 30, {12, 3, 0, 24}, {12, 3, 0, 24}, {12, 3, 0, 24}},
    };
    juce::Component root;
    for (const auto& c : cases) {
        // Width and height in one number: 60030, 60020 and 2030.
        SCOPED_TRACE(c.width * 100 + c.height);
        OverlayHeaderComponent header(std::make_unique<TooltipSourceAdapter>(root), "Trim",
                                      "Close.");
        header.setSize(c.width, c.height);
        EXPECT_EQ(header.closeButton().getBounds(), c.close);
        EXPECT_EQ(header.titleLabel().getBounds(), c.title);
        EXPECT_EQ(header.statusLabel().getBounds(), c.status);
        header.closeButton().triggerClick(); // no onClose: nothing happens
        // triggerClick only posts the click. It has to be delivered before onClose is set, or it
        // would be counted too and closed would be 2.
        test::runMessages();
        int closed = 0;
        header.onClose = [&closed] { ++closed; };
        header.closeButton().triggerClick();
        test::runMessages();
        EXPECT_EQ(closed, 1);
    }
    EXPECT_FALSE(root.getProperties().contains(kStatusLineScope)) << "removed with the source";
}

} // namespace
} // namespace tk::qel
