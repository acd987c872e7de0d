/*
 * Checks the text of the header's status line and of a label that shows tooltips only. The line is
 * composed from the view mode and the room's identifier, name and size, but a fault message takes
 * its place and a tooltip takes the place of both. Tests set the values or hover through the fake
 * tooltip source and read the texts the label recorded. Some set values before `build()` to check
 * the first line, others after it to check that changes are followed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/factory/IHeaderFactory.h"
#include "core/model/app/ViewMode.h"
#include "core/values/IPresenter.h"
#include "core/values/Value.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeTooltipSource.h"

namespace tk::qel::core {
namespace {

// The header's status line over the editor's view mode and the room's
// identifier, name and size.
class StatusLinePresentersTest : public ::testing::Test {
protected:
    // Reads the values as they stand, so they can be prepared first. Each call points `line` and
    // `tooltips` at the states of new views.
    void build() {
        auto labelView = std::make_unique<test::FakeLabel>();
        line = labelView->state();
        auto tooltipSource = std::make_unique<test::FakeTooltipSource>();
        tooltips = tooltipSource->state();
        // The order of the fault list is their rank: the output fault comes before the save fault
        // if both are set.
        presenter = headerFactory().createStatusLabelPresenter(
            std::move(labelView), std::move(tooltipSource), viewMode, uuid, name, width, height,
            depth, {&outputFault, &saveFault});
    }
    // Needs a text in the label, so it may be called only after `build()`.
    const std::string& shown() const { return line->texts.back(); }

    Value<ViewMode> viewMode{ViewMode::Edit};
    Value<std::optional<std::string>> uuid{
        std::optional<std::string>("0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a")};
    Value<std::string> name{"Studio"};
    Value<float> width{4.0f};
    Value<float> height{3.0f};
    Value<float> depth{5.0f};
    Value<std::string> outputFault{""};
    Value<std::string> saveFault{""};
    std::shared_ptr<test::FakeLabelState> line;
    std::shared_ptr<test::FakeTooltipSourceState> tooltips;
    // Declared last so that it is destroyed before the values it was given by reference.
    std::unique_ptr<IPresenter> presenter;
};

TEST_F(StatusLinePresentersTest, TheLineReadsTheViewAndTheRoomWithItsSizeOrTheTooltip) {
    struct Case {
        ViewMode mode;
        std::string room;
        float w, h, d;
        std::string tooltip;
        std::string expected;
    };
    // Sizes are rounded to one decimal: 7.96 gives 8.0 and 7.94 gives 7.9. 1.25 is an exact tie in
    // binary and goes to the even digit, 1.2, while 12.05 as a float lies slightly above the tie
    // and gives 12.1. An empty name drops the whole room part, and a tooltip is shown with its
    // spaces unchanged.
    const std::vector<Case> cases{
        {ViewMode::Edit, "Studio", 4.0f, 3.0f, 5.0f, "",
         "Edit - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )"},
        {ViewMode::Observe, "Studio", 4.0f, 3.0f, 5.0f, "",
         "Observe - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )"},
        {ViewMode::Edit, "", 4.0f, 3.0f, 5.0f, "", "Edit"},
        {ViewMode::Observe, "", 4.0f, 3.0f, 5.0f, "", "Observe"},
        {ViewMode::Edit, "Hall", 7.96f, 30.0f, 1.25f, "",
         "Edit - Room: Hall ( W: 8.0 H: 30.0 D: 1.2 )"},
        {ViewMode::Edit, "Hall", 7.94f, 0.96f, 12.05f, "",
         "Edit - Room: Hall ( W: 7.9 H: 1.0 D: 12.1 )"},
        {ViewMode::Observe, "Studio", 4.0f, 3.0f, 5.0f, "Opens the user manual",
         "Opens the user manual"},
        {ViewMode::Edit, "", 4.0f, 3.0f, 5.0f, " spaced  tooltip ", " spaced  tooltip "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The values are set while no presenter exists, so each case checks the line composed at
        // creation.
        viewMode.set(c.mode);
        name.set(c.room);
        width.set(c.w);
        height.set(c.h);
        depth.set(c.d);
        build();
        // An empty tooltip counts as none and leaves the composed line in place.
        tooltips->hover(c.tooltip);

        EXPECT_EQ(shown(), c.expected);
        presenter.reset();
    }
}

TEST_F(StatusLinePresentersTest, LeavingATooltipReturnsToTheViewAndRoomLine) {
    build();
    EXPECT_EQ(line->texts,
              std::vector<std::string>{"Edit - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )"});

    tooltips->hover("Plays the gesture");
    EXPECT_EQ(shown(), "Plays the gesture");
    // While a tooltip is shown, model changes keep it.
    width.set(6.0f);
    EXPECT_EQ(shown(), "Plays the gesture");

    // The line is composed anew from the current values, so it shows the width of 6.0 set under
    // the tooltip and not the 4.0 it had before.
    tooltips->hover("");
    EXPECT_EQ(shown(), "Edit - Room: Studio ( W: 6.0 H: 3.0 D: 5.0 )");
}

TEST_F(StatusLinePresentersTest, EveryChangeOfViewNameOrSizeRecomposesTheLineAtOnce) {
    build();

    viewMode.set(ViewMode::Observe);
    EXPECT_EQ(shown(), "Observe - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )");
    name.set("Booth");
    EXPECT_EQ(shown(), "Observe - Room: Booth ( W: 4.0 H: 3.0 D: 5.0 )");
    height.set(2.5f);
    EXPECT_EQ(shown(), "Observe - Room: Booth ( W: 4.0 H: 2.5 D: 5.0 )");
    depth.set(9.0f);
    EXPECT_EQ(shown(), "Observe - Room: Booth ( W: 4.0 H: 2.5 D: 9.0 )");
    // The size goes with the name, although height and depth still hold their changed values.
    name.set("");
    EXPECT_EQ(shown(), "Observe");
}

// A room whose folder is gone (its last room deleted) keeps its name and
// size in memory; the line must not name it.
TEST_F(StatusLinePresentersTest, WhileNoRoomIsOpenTheLineSaysSoInsteadOfNamingARoom) {
    build();
    uuid.set(std::nullopt);
    EXPECT_EQ(shown(), "Edit - No room open");
    // These changes are not shown while no room is open, yet they are kept and appear once an
    // identifier is set again below.
    name.set("Gone");
    width.set(7.0f);
    EXPECT_EQ(shown(), "Edit - No room open");
    viewMode.set(ViewMode::Observe);
    EXPECT_EQ(shown(), "Observe - No room open");
    // A fault is shown without an open room too, and so is a tooltip.
    saveFault.set("Room \"Gone\" was not saved: disk full");
    EXPECT_EQ(shown(), "Room \"Gone\" was not saved: disk full");
    saveFault.set("");
    tooltips->hover("Plays the gesture");
    EXPECT_EQ(shown(), "Plays the gesture");
    tooltips->hover("");

    uuid.set("6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f");
    EXPECT_EQ(shown(), "Observe - Room: Gone ( W: 7.0 H: 3.0 D: 5.0 )");
}

TEST_F(StatusLinePresentersTest, AFaultTakesTheLineUntilItClearsAndTheFirstSetFaultWins) {
    build();
    saveFault.set("Room \"Studio\" was not saved: disk full");
    EXPECT_EQ(shown(), "Room \"Studio\" was not saved: disk full");
    // A tooltip still wins while the mouse is over a control.
    tooltips->hover("Plays the gesture");
    EXPECT_EQ(shown(), "Plays the gesture");
    tooltips->hover("");
    // Set later than the save fault but listed before it, so it takes the line. What counts is the
    // position in the list, not the time of the change.
    outputFault.set("Audio output unavailable");
    EXPECT_EQ(shown(), "Audio output unavailable");
    // The save fault is still set and comes back without being set again.
    outputFault.set("");
    EXPECT_EQ(shown(), "Room \"Studio\" was not saved: disk full");
    saveFault.set("");
    EXPECT_EQ(shown(), "Edit - Room: Studio ( W: 4.0 H: 3.0 D: 5.0 )");
}

TEST_F(StatusLinePresentersTest, ADestroyedStatusLineDeletesItsViewsAndFollowsNothing) {
    build();
    const auto texts = line->texts.size();

    presenter.reset();

    EXPECT_TRUE(line->destroyed);
    EXPECT_TRUE(tooltips->destroyed);
    viewMode.set(ViewMode::Observe);
    width.set(1.0f);
    // Counts the texts because the last one alone would not reveal the same line being written
    // again.
    EXPECT_EQ(line->texts.size(), texts);
}

TEST(TooltipLabelPresenter, AnOverlayLineShowsOnlyTheTooltipAndClearsWhenItGoes) {
    auto labelView = std::make_unique<test::FakeLabel>();
    auto line = labelView->state();
    auto tooltipSource = std::make_unique<test::FakeTooltipSource>();
    auto tooltips = tooltipSource->state();
    // Set before the presenter exists, to check that a tooltip already showing is read at creation
    // and not only on the next hover.
    tooltips->tooltip = "Width of the room";
    auto presenter =
        headerFactory().createTooltipLabelPresenter(std::move(labelView), std::move(tooltipSource));
    EXPECT_EQ(line->texts, std::vector<std::string>{"Width of the room"});

    // With no line to fall back on, the end of a tooltip is passed to the label as an empty text.
    tooltips->hover("");
    tooltips->hover("Height of the room");
    EXPECT_EQ(line->texts,
              (std::vector<std::string>{"Width of the room", "", "Height of the room"}));

    presenter.reset();
    EXPECT_TRUE(line->destroyed);
    EXPECT_TRUE(tooltips->destroyed);
}

} // namespace
} // namespace tk::qel::core
