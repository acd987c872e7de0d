/*
 * Pins the starting state of the application model, the quiet handling of a repeated set, and the
 * numbers behind its enumerations. Each state is built from the shared value factory and read
 * through its values. A recording listener, attached to one such value, shows which sets are
 * announced. The number checks need no state at all.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/factory/IValueFactory.h"
#include "core/model/app/AppState.h"
#include "core/model/app/KeyModifier.h"
#include "core/model/app/KeyScrollDirection.h"
#include "core/model/app/TrimZoomDirection.h"
#include "support/RecordingValueListener.h"

namespace tk::qel::core {
namespace {

TEST(AppStateTest, ANewInstanceShowsTheEditViewWithTheElevationTabAndCreatesANewRoom) {
    AppState state{valueFactory()};
    EXPECT_EQ(state.getRoomModeValue().get(), RoomMode::New);
    EXPECT_EQ(state.getViewModeValue().get(), ViewMode::Edit);
    EXPECT_EQ(state.getSubEditorTabValue().get(), SubEditorTab::Elevation);
    EXPECT_FALSE(state.getRoomInUseValue().get());
    EXPECT_EQ(state.getOutputFaultValue().get(), "");
}

TEST(AppStateTest, PressingTheButtonOfTheViewAlreadyShownNotifiesNobody) {
    AppState state{valueFactory()};
    test::RecordingValueListener<ViewMode> listener;
    state.getViewModeValue().addListener(&listener);
    // Edit is already the starting mode, so this set is no change and must stay silent. The empty
    // record also shows that adding a listener does not call it back.
    state.getViewModeValue().set(ViewMode::Edit);
    EXPECT_TRUE(listener.values.empty());
    state.getViewModeValue().set(ViewMode::Observe);
    EXPECT_EQ(listener.values, std::vector<ViewMode>{ViewMode::Observe});
    // The listener was declared after the state and dies first, so it is detached here to leave no
    // dangling pointer behind.
    state.getViewModeValue().removeListener(&listener);
}

TEST(AppStateTest, EnumerationsKeepTheirFixedNumbers) {
    struct Row {
        std::int32_t actual;
        std::int32_t expected;
    };
    // Casting to integers ties each enumerator to its number, so swapping Edit and Observe would
    // fail here although the code still compiles.
    const Row rows[] = {
        {static_cast<std::int32_t>(ViewMode::Edit), 0},
        {static_cast<std::int32_t>(ViewMode::Observe), 1},
        {static_cast<std::int32_t>(RoomMode::New), 0},
        {static_cast<std::int32_t>(RoomMode::Edit), 1},
        {static_cast<std::int32_t>(SubEditorTab::Elevation), 0},
        {static_cast<std::int32_t>(SubEditorTab::Motion), 1},
        {static_cast<std::int32_t>(SubEditorTab::StereoWidth), 2},
        {static_cast<std::int32_t>(KeyScrollDirection::Down), 0},
        {static_cast<std::int32_t>(KeyScrollDirection::Up), 1},
        {static_cast<std::int32_t>(TrimZoomDirection::In), 0},
        {static_cast<std::int32_t>(TrimZoomDirection::Out), 1},
        {static_cast<std::int32_t>(KeyModifier::None), 0},
        {static_cast<std::int32_t>(KeyModifier::Shift), 1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected);
}

} // namespace
} // namespace tk::qel::core
