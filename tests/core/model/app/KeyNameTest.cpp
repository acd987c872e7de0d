/*
 * Pins a key's name as its note plus the octave key / 12 - 1, with keys outside 0 to 127 clamped
 * to the nearest end.
 */
#include "core/model/app/KeyName.h"

#include <gtest/gtest.h>

namespace tk::qel::core {
namespace {

TEST(KeyNameTest, KeysAreNamedByNoteAndOctaveWithMiddleCAsC4) {
    const std::pair<int, const char*> cases[] = {
        {69, "A4"}, {60, "C4"},  {61, "C#4"}, {0, "C-1"},  {11, "B-1"},
        {12, "C0"}, {127, "G9"}, {-5, "C-1"}, {128, "G9"}, {1000, "G9"},
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(makeKeyName(key), name) << key;
}

} // namespace
} // namespace tk::qel::core
