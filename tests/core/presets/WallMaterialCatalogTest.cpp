/*
 * Checks a seven-row table of wall materials against the catalog in both directions: a material
 * gives its name and four parameters, and those parameters lead back to the material. Values off
 * the table must give "Custom" and no parameters, and a parameter set that differs from a row by
 * one float step must no longer match it. The last test pairs the room presets with materials by
 * position. Both catalogs are built with no arguments and used as constants, so the tests need no
 * set-up.
 */
#include "core/presets/WallMaterialCatalog.h"
#include "core/presets/RoomPresetMaterialCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tk::qel::core {
namespace {

struct MaterialRow {
    WallMaterial material;
    const char* name;
    WallMaterialParameters parameters;
};

// The row order is part of the test: a row's index must equal the numeric value of its enumerator,
// so a new material goes at the place its enum value gives it.
const MaterialRow materialRows[] = {
    {WallMaterial::Concrete, "Concrete", {0.05f, 0.10f, 0.10f, 4.0f}},
    {WallMaterial::Brick, "Brick", {0.04f, 0.15f, 0.40f, 3.5f}},
    {WallMaterial::Glass, "Glass", {0.05f, 0.05f, 0.05f, 3.0f}},
    {WallMaterial::Wood, "Wood", {0.15f, 0.30f, 0.30f, 1.8f}},
    {WallMaterial::Carpet, "Carpet", {0.40f, 0.70f, 0.20f, 0.8f}},
    {WallMaterial::Curtain, "Curtain", {0.50f, 0.80f, 0.30f, 0.6f}},
    {WallMaterial::AcousticFoam, "Acoustic Foam", {0.85f, 0.90f, 0.25f, 0.3f}},
};

TEST(WallMaterialCatalogTest, EveryMaterialHasItsNameAndParametersAndIsFoundBackFromThem) {
    const WallMaterialCatalog catalog;
    for (const auto& row : materialRows) {
        SCOPED_TRACE(row.name);
        // The pointer difference is the row's index, such as 2 for Glass, so this fails when the
        // enum is reordered without the table.
        EXPECT_EQ(static_cast<int>(row.material), &row - materialRows);
        EXPECT_EQ(wallMaterialName(row.material), row.name);
        const auto parameters = catalog.parametersFor(row.material);
        ASSERT_TRUE(parameters.has_value());
        EXPECT_EQ(parameters->absorption, row.parameters.absorption);
        EXPECT_EQ(parameters->hfDamping, row.parameters.hfDamping);
        EXPECT_EQ(parameters->scattering, row.parameters.scattering);
        EXPECT_EQ(parameters->rt60, row.parameters.rt60);
        EXPECT_EQ(catalog.materialFor(row.parameters), row.material);
    }
}

TEST(WallMaterialCatalogTest, CustomAndValuesOutsideTheTableHaveNoParametersAndAreNamedCustom) {
    const WallMaterialCatalog catalog;
    // The table fills 0 to 6, so 7 is the first value past it; 8, 50 and -1 check that casts from
    // further out on either side are handled alike.
    for (int value : {7, 8, 50, -1}) {
        const auto material = static_cast<WallMaterial>(value);
        EXPECT_FALSE(catalog.parametersFor(material).has_value()) << value;
        EXPECT_EQ(wallMaterialName(material), "Custom") << value;
    }
}

TEST(WallMaterialCatalogTest, ChangingAnyOneParameterOfGlassByTheSmallestStepGivesCustom) {
    const WallMaterialCatalog catalog;
    const WallMaterialParameters glass{0.05f, 0.05f, 0.05f, 3.0f};
    EXPECT_EQ(catalog.materialFor(glass), WallMaterial::Glass);
    float WallMaterialParameters::*fields[] = {
        &WallMaterialParameters::absorption, &WallMaterialParameters::hfDamping,
        &WallMaterialParameters::scattering, &WallMaterialParameters::rt60};
    for (auto field : fields) {
        for (float direction : {1.0f, -1.0f}) {
            auto changed = glass;
            // The targets 10 and -10 lie above and below both 0.05 and 3.0, so each field moves by
            // one representable float, up and then down. A lookup with a tolerance would still
            // answer Glass here.
            changed.*field = std::nextafter(changed.*field, direction * 10.0f);
            EXPECT_EQ(catalog.materialFor(changed), WallMaterial::Custom);
        }
    }
}

TEST(RoomPresetMaterialCatalogTest, EachPresetIsPairedWithItsMaterialAndCustomWithNone) {
    const RoomPresetMaterialCatalog catalog;
    const WallMaterial expected[] = {
        WallMaterial::AcousticFoam, WallMaterial::Curtain,      WallMaterial::Glass,
        WallMaterial::Carpet,       WallMaterial::AcousticFoam, WallMaterial::Wood,
        WallMaterial::Carpet,       WallMaterial::Wood,         WallMaterial::Brick,
        WallMaterial::Brick,        WallMaterial::Concrete,     WallMaterial::Concrete,
        WallMaterial::Glass,
    };
    // The preset's numeric value indexes the expected list, so both must stay in the same order;
    // preset 2, for example, expects Glass.
    for (int preset = 0; preset < 13; ++preset)
        EXPECT_EQ(catalog.materialFor(static_cast<RoomSizePreset>(preset)), expected[preset])
            << preset;
    for (int preset : {13, 14, -1})
        EXPECT_FALSE(catalog.materialFor(static_cast<RoomSizePreset>(preset)).has_value())
            << preset;
}

} // namespace
} // namespace tk::qel::core
