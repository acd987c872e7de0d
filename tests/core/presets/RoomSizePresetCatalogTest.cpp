/*
 * Checks the table of room sizes in both directions, from preset to name and dimensions and from
 * dimensions back to the preset. The rows below are the expected table, and the other tests cover
 * values outside it and the exact float comparison that the way back relies on.
 */
#include "core/presets/RoomSizePresetCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tk::qel::core {
namespace {

struct PresetRow {
    RoomSizePreset preset;
    const char* name;
    float width;
    float height;
    float depth;
};

// The rows must stand in the order of the enum's values, because the test below takes a row's
// index as its number.
constexpr PresetRow presetRows[] = {
    {RoomSizePreset::Booth, "Booth", 1.5f, 2.2f, 1.5f},
    {RoomSizePreset::Car, "Car", 1.8f, 1.2f, 3.0f},
    {RoomSizePreset::Bathroom, "Bathroom", 2.0f, 2.4f, 2.5f},
    {RoomSizePreset::Bedroom, "Bedroom", 3.0f, 2.4f, 3.2f},
    {RoomSizePreset::Studio, "Studio", 6.0f, 3.0f, 5.0f},
    {RoomSizePreset::Kitchen, "Kitchen", 4.0f, 2.5f, 3.5f},
    {RoomSizePreset::SmallRoom, "Small Room", 3.5f, 2.4f, 4.0f},
    {RoomSizePreset::LargeRoom, "Large Room", 10.0f, 3.5f, 8.0f},
    {RoomSizePreset::LiveVenue, "Live Venue", 20.0f, 8.0f, 25.0f},
    {RoomSizePreset::Church, "Church", 15.0f, 12.0f, 25.0f},
    {RoomSizePreset::Corridor, "Corridor", 2.0f, 2.6f, 20.0f},
    {RoomSizePreset::Cathedral, "Cathedral", 25.0f, 22.0f, 30.0f},
    {RoomSizePreset::Station, "Station", 30.0f, 15.0f, 28.0f},
};

TEST(RoomSizePresetCatalogTest, EveryPresetHasItsNameAndDimensionsAndIsFoundBackFromThem) {
    const RoomSizePresetCatalog catalog;
    for (const auto& row : presetRows) {
        SCOPED_TRACE(row.name);
        // `row` is a reference into the array, so the subtraction gives its index: Booth is 0 and
        // Station 12. Copying the row in the loop would break this.
        EXPECT_EQ(static_cast<int>(row.preset), &row - presetRows);
        EXPECT_EQ(roomSizePresetName(row.preset), row.name);
        const auto dimensions = catalog.dimensionsFor(row.preset);
        ASSERT_TRUE(dimensions.has_value());
        EXPECT_EQ(dimensions->width, row.width);
        EXPECT_EQ(dimensions->height, row.height);
        EXPECT_EQ(dimensions->depth, row.depth);
        // Works as long as no two presets share all three dimensions; Live Venue and Church share
        // only their depth.
        EXPECT_EQ(catalog.presetFor({row.width, row.height, row.depth}), row.preset);
    }
}

TEST(RoomSizePresetCatalogTest, CustomAndValuesOutsideTheTableHaveNoDimensionsAndAreNamedCustom) {
    const RoomSizePresetCatalog catalog;
    for (int value : {13, 14, 100, -1}) {
        const auto preset = static_cast<RoomSizePreset>(value);
        EXPECT_FALSE(catalog.dimensionsFor(preset).has_value()) << value;
        EXPECT_EQ(roomSizePresetName(preset), "Custom") << value;
    }
}

TEST(RoomSizePresetCatalogTest, PresetForNeedsExactEquality) {
    const RoomSizePresetCatalog catalog;
    EXPECT_EQ(catalog.presetFor({6.0f, 3.0f, 5.0f}), RoomSizePreset::Studio);
    EXPECT_EQ(catalog.presetFor({6.0f, 3.0f, 5.01f}), RoomSizePreset::Custom);
    // The next float above 5.0 is already a miss, so there is no tolerance at all and the smallest
    // edit of a size makes it Custom.
    EXPECT_EQ(catalog.presetFor({6.0f, 3.0f, std::nextafter(5.0f, 6.0f)}), RoomSizePreset::Custom);
    EXPECT_EQ(catalog.presetFor({20.0f, 8.0f, 25.0f}), RoomSizePreset::LiveVenue);
    EXPECT_EQ(catalog.presetFor({15.0f, 12.0f, 25.0f}), RoomSizePreset::Church);
    EXPECT_EQ(catalog.presetFor({12.0f, 12.0f, 12.0f}), RoomSizePreset::Custom);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN equals nothing, itself included, so it matches no row and falls through to Custom.
    EXPECT_EQ(catalog.presetFor({nan, nan, nan}), RoomSizePreset::Custom);
}

TEST(RoomSizePresetCatalogTest, ABoothMadeOfTheDecimalDoubleTwoPointTwoIsTheNearestFloat) {
    // 2.2 is stored as the float nearest 2.2, so a size computed in double
    // and narrowed still matches.
    const RoomSizePresetCatalog catalog;
    EXPECT_EQ(catalog.presetFor({1.5f, static_cast<float>(2.2), 1.5f}), RoomSizePreset::Booth);
}

} // namespace
} // namespace tk::qel::core
