/*
 * Checks that the settings of a room preset are its dimensions joined with the parameters of the
 * wall material paired with it. One test pins a single preset to literal numbers, another compares
 * each preset with the separate size, pairing and material catalogs, and the last covers values
 * outside the table.
 */
#include "core/presets/RoomPresetCatalog.h"
#include "core/factory/Factory.h"
#include "core/factory/IModelFactory.h"
#include "core/presets/IRoomPresetCatalog.h"
#include "core/presets/IRoomPresetMaterialCatalog.h"
#include "core/presets/IRoomSizePresetCatalog.h"
#include "core/presets/IWallMaterialCatalog.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(RoomPresetCatalogTest, StudioIsItsSizeWithAcousticFoam) {
    const auto catalog = modelFactory().createRoomPresetCatalog();
    const auto studioSettings = catalog->settingsFor(RoomSizePreset::Studio);
    ASSERT_TRUE(studioSettings.has_value());
    // Literal numbers, so a wrong value in the underlying catalogs is noticed here, where the
    // comparison below would follow it. The order is width, height, depth, absorption,
    // high-frequency damping, scattering, rt60.
    EXPECT_EQ(*studioSettings, (RoomPresetSettings{6.0f, 3.0f, 5.0f, 0.85f, 0.9f, 0.25f, 0.3f}));
}

TEST(RoomPresetCatalogTest, EveryPresetJoinsItsDimensionsWithItsMaterialsParameters) {
    const Factory factory;
    const RoomPresetCatalog catalog(factory);
    const auto sizes = factory.createRoomSizePresetCatalog();
    const auto pairs = factory.createRoomPresetMaterialCatalog();
    const auto materials = factory.createWallMaterialCatalog();
    // The presets are numbered 0 to 12 without gaps; a new one needs this bound raised.
    for (int value = 0; value < 13; ++value) {
        const auto preset = static_cast<RoomSizePreset>(value);
        const auto settings = catalog.settingsFor(preset);
        ASSERT_TRUE(settings.has_value()) << value;
        const auto dimensions = *sizes->dimensionsFor(preset);
        const auto parameters = *materials->parametersFor(*pairs->materialFor(preset));
        EXPECT_EQ(*settings,
                  (RoomPresetSettings{dimensions.width, dimensions.height, dimensions.depth,
                                      parameters.absorption, parameters.hfDamping,
                                      parameters.scattering, parameters.rt60}))
            << value;
    }
}

TEST(RoomPresetCatalogTest, CustomAndUnknownPresetsHaveNoSettings) {
    const auto catalog = modelFactory().createRoomPresetCatalog();
    // 13 is the first value past the table and -1 lies before it, so both ends are covered.
    for (int value : {13, 14, -1})
        EXPECT_FALSE(catalog->settingsFor(static_cast<RoomSizePreset>(value)).has_value()) << value;
}

} // namespace
} // namespace tk::qel::core
