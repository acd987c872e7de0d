// The inspector column and its five panels laid out at the edit view's
// sizes: panel heights at the full and the shortest column height, and every
// child's bounds inside each panel at the full size.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/import/SourceSampleCache.h"
#include "core/model/room/Room.h"
#include "core/rendering/IRenderQueueReadout.h"
#include "core/values/Value.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/storage/JsonSerializerAdapter.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/inspector/InspectorComponent.h"
#include "support/engine/FakeOutputLevel.h"
#include "support/uicore/WidgetImages.h"
#include "support/views/FakeShowable.h"

namespace tk::qel {
namespace {

// A render queue with nothing running and nothing waiting.
struct IdleQueue : core::IRenderQueueReadout {
    std::optional<core::RenderQueueItem> getRunningItem() const override { return std::nullopt; }
    std::vector<core::RenderQueueItem> getWaitingItems() const override { return {}; }
    // Listeners can be dropped, as this queue has no change to tell them about.
    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
};

// One column over a room with one gesture and no sound.
struct Column {
    Column() {
        // Has to come before the inspector is made, which takes the gesture at index 0.
        room.addGesture("Tone", 60);
        inspector = std::make_unique<InspectorComponent>(
            room.getGesture(0), room, room.getUuidValue(), trim, samples, progress, queue, level);
    }

    core::Room room{std::make_unique<JsonSerializerAdapter>()};
    test::FakeShowable trim;
    core::SourceSampleCache samples{std::make_unique<AudioDecoderAdapter>(),
                                    std::make_unique<BackgroundWorkAdapter>()};
    core::Value<float> progress{0.0f};
    IdleQueue queue;
    test::FakeOutputLevel level;
    // Last of the members, so it is destroyed while the room, the queue and the values it was
    // given still exist.
    std::unique_ptr<InspectorComponent> inspector;
};

using Bounds = juce::Rectangle<int>;

TEST(InspectorLayout, PanelHeightsShareTheColumnAfterFourGaps) {
    struct Case {
        int height;
        std::vector<int> heights; // Stats, Source, Render, Mix, Master
        std::vector<int> tops;
    };
    // The four gaps of 8 px take 32 and the panels share the rest in the ratio 86:98:143:86:102,
    // which adds up to 515. At 571 there are 539 to share: Stats gets 539 * 86 / 515, cut to 90,
    // then 102, 149 and 90 follow, and Master takes the remaining 108. Each top is the previous
    // top plus that panel's height and 8. In a column of 20 the gaps run out of room, so the tops
    // stop at 20.
    const std::vector<Case> cases{
        // The edit view at the editor's standard size.
        {571, {90, 102, 149, 90, 108}, {0, 98, 208, 365, 463}},
        // 515 + 32: the shares exactly.
        {547, {86, 98, 143, 86, 102}, {0, 94, 200, 351, 445}},
        // The shortest column: the gaps take everything.
        {32, {0, 0, 0, 0, 0}, {0, 8, 16, 24, 32}},
        {20, {0, 0, 0, 0, 0}, {0, 8, 16, 20, 20}},
        {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    // One column goes through all the heights, so a layout must not depend on the size before it.
    Column column;
    auto& c = *column.inspector;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.height);
        c.setBounds(0, 0, 277, k.height);
        // The same order as the heights and tops in the cases.
        const juce::Component* panels[] = {&c.stats(), &c.source(), &c.render(), &c.mix(),
                                           &c.master()};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(panels[i]->getBounds(), Bounds(0, k.tops[i], 277, k.heights[i]))
                << "panel " << i;
        }
    }
}

TEST(InspectorLayout, ChildrenOfEveryPanelAtTheFullColumn) {
    Column column;
    auto& c = *column.inspector;
    c.setBounds(0, 0, 277, 571);
    auto& s = c.source();
    auto& r = c.render();
    auto& m = c.mix();
    auto& ms = c.master();
    struct Case {
        const char* name;
        juce::Component* child;
        Bounds expected;
    };
    // Bounds are relative to the panel. Most children keep 4 px from its edges, which leaves 269
    // of the 277. Stats rows are 16 px apart, so row 3 starts at 22 + 3 * 16 = 70. In the render
    // panel the 74 px knob column leaves 195, which the three reflection toggles split into 65
    // each.
    std::vector<Case> cases{
        {"stats title", &c.stats().titleLabel(), {4, 4, 269, 18}},
        {"stats name 0", &c.stats().nameLabel(0), {4, 22, 107, 16}},
        {"stats value 0", &c.stats().valueLabel(0), {111, 22, 162, 16}},
        {"stats name 3", &c.stats().nameLabel(3), {4, 70, 107, 16}},
        {"stats value 3", &c.stats().valueLabel(3), {111, 70, 162, 16}},
        {"source title", &s.titleLabel(), {4, 4, 240, 24}},
        {"trim button", &s.trimButton(), {244, 4, 24, 24}},
        {"file name", &s.fileNameLabel(), {4, 28, 269, 18}},
        {"source waveform", &s.waveformArea(), {9, 50, 259, 48}},
        {"render title", &r.titleLabel(), {4, 4, 269, 18}},
        {"doppler knob", &r.dopplerKnob(), {199, 22, 74, 46}},
        {"doppler label", &r.dopplerLabel(), {199, 68, 74, 14}},
        {"direct", &r.toggle(0), {4, 33, 195, 18}},
        {"1st", &r.toggle(1), {4, 53, 65, 18}},
        {"2nd", &r.toggle(2), {69, 53, 65, 18}},
        {"3rd", &r.toggle(3), {134, 53, 65, 18}},
        {"current item", &r.currentItemLabel(), {4, 86, 269, 16}},
        {"percent", &r.percentLabel(), {235, 105, 38, 16}},
        {"progress bar", &r.progressArea(), {4, 110, 225, 5}},
        {"queue", &r.queueLabel(), {4, 124, 269, 16}},
        {"mix title", &m.titleLabel(), {4, 4, 269, 18}},
        {"master title", &ms.titleLabel(), {4, 4, 269, 18}},
        {"master knob", &ms.gainKnob(), {210, 4, 63, 63}},
        {"R label", &ms.rightLabel(), {4, 89, 16, 10}},
        {"R meter", &ms.rightMeterArea(), {20, 89, 253, 10}},
        {"L label", &ms.leftLabel(), {4, 76, 16, 10}},
        {"L meter", &ms.leftMeterArea(), {20, 76, 253, 10}},
    };
    // A fifth of the 269 px is 53 with the fraction dropped, so knob 4 starts at 4 + 4 * 53 = 216.
    for (int i = 0; i < MixComponent::kKnobs; ++i) {
        cases.push_back({"mix knob", &m.knob(i), {4 + 53 * i, 24, 53, 46}});
        cases.push_back({"mix label", &m.knobLabel(i), {4 + 53 * i, 70, 53, 14}});
    }
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.child->getBounds(), k.expected);
    }
    // Relative to the progress area and not to the panel, hence the origin at 0, 0.
    EXPECT_EQ(r.progressBar().getBounds(), Bounds(0, 0, 225, 5)) << "the wrapper fills its area";
}

TEST(InspectorLayout, PanelsOfAnySmallSizeLayOutWithoutNegativeExtents) {
    Column column;
    auto& c = *column.inspector;
    // Sizes narrower or lower than the margins and rows need, down to nothing at all.
    for (const auto& size :
         {Bounds(0, 0, 4, 571), Bounds(0, 0, 0, 0), Bounds(0, 0, 13, 40), Bounds(0, 0, 277, 33)}) {
        c.setBounds(size);
        for (auto* panel : c.getChildren())
            for (auto* child : panel->getChildren()) {
                EXPECT_GE(child->getWidth(), 0) << child->getName();
                EXPECT_GE(child->getHeight(), 0) << child->getName();
            }
    }
    // The loop ended at a width of 277, so the narrow size has to be set again.
    c.setBounds(0, 0, 4, 571);
    // The margins of 4 px on both sides already need 8, so the columns get a width of 0.
    for (int i = 0; i < MixComponent::kKnobs; ++i) {
        EXPECT_EQ(c.mix().knob(i).getWidth(), 0) << "a 4-px panel has no room for a column";
        EXPECT_EQ(c.mix().knobLabel(i).getWidth(), 0);
    }
}

// The panel frame: fill inside, a 1-px border, the corner outside untouched.
TEST(InspectorLayout, PanelsPaintTheirFrame) {
    Column column;
    auto& c = *column.inspector;
    c.setBounds(0, 0, 277, 571);
    // The column's direct children are the panels themselves.
    for (juce::Component* panel : c.getChildren()) {
        SCOPED_TRACE(panel->getName());
        const auto image = uicore::test::paintToImage(*panel);
        // Taken at half height, away from the rounded corners, where the left edge is a straight
        // line.
        EXPECT_TRUE(uicore::test::near(image.getPixelAt(0, panel->getHeight() / 2),
                                       juce::Colour(style::panelBorder), 40));
        // Two pixels in is past the border but still inside the 4 px margin, so no child covers
        // the fill.
        EXPECT_TRUE(uicore::test::near(image.getPixelAt(2, panel->getHeight() / 2),
                                       juce::Colour(style::panelFill), 40));
        EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0) << "rounded corner";
    }
}

} // namespace
} // namespace tk::qel
