/*
 * Checks the making and the recognising of version 4 identifiers. The bit tests feed chosen words
 * to uuidFromRandomBits to get repeatable results, while generateUuid is checked by shape and by
 * uniqueness over many draws.
 */
#include "core/storage/Uuid.h"

#include <gtest/gtest.h>

#include <set>

namespace tk::qel::core {
namespace {

// The fixed positions are the hyphens, the version digit at 14 and the variant digit at 19, which
// may only be 8, 9, a or b. A wrong length returns early from this helper, but the calling test
// goes on.
void expectCanonicalShape(const std::string& id) {
    ASSERT_EQ(id.size(), 36u) << id;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(c, '-') << id;
        else if (i == 14)
            EXPECT_EQ(c, '4') << id;
        else if (i == 19)
            EXPECT_NE(std::string("89ab").find(c), std::string::npos) << id;
        else
            EXPECT_NE(std::string("0123456789abcdef").find(c), std::string::npos) << id;
    }
    EXPECT_TRUE(isCanonicalUuid(id)) << id;
}

TEST(UuidTest, GeneratedIdentifiersHaveTheCanonicalVersionFourShapeAndDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const auto id = generateUuid();
        expectCanonicalShape(id);
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
}

TEST(UuidTest, AllZeroAndAllOneBitsGiveTheExtremeIdentifiers) {
    EXPECT_EQ(uuidFromRandomBits({0, 0, 0, 0}), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(uuidFromRandomBits({~0u, ~0u, ~0u, ~0u}), "ffffffff-ffff-4fff-bfff-ffffffffffff");
}

TEST(UuidTest, EachOfTheFirst122BitsChangesTheIdentifierAndTheLastSixDoNot) {
    // Identifiers carry 122 independent random bits: every one of them must
    // reach the text, or two different draws could give the same identifier.
    const auto zero = uuidFromRandomBits({0, 0, 0, 0});
    // Seeded with the all-zero result, so a bit that changes nothing fails the insert just as two
    // bits with the same effect would.
    std::set<std::string> seen{zero};
    for (int bit = 0; bit < 128; ++bit) {
        std::array<std::uint32_t, 4> bits{};
        // Bits count from the top of the first word: bit 33 is 1u << 30 in word 1. Bits 122 to 127
        // are therefore the lowest six of word 3.
        bits[static_cast<std::size_t>(bit / 32)] = 1u << (31 - bit % 32);
        const auto id = uuidFromRandomBits(bits);
        expectCanonicalShape(id);
        if (bit < 122)
            EXPECT_TRUE(seen.insert(id).second) << "bit " << bit;
        else
            EXPECT_EQ(id, zero) << "bit " << bit;
    }
}

TEST(UuidTest, OnlyTheCanonicalLowerCaseVersionFourFormIsAccepted) {
    const std::string good = "0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9";
    // Without this, a check that refuses everything would pass the loop below.
    ASSERT_TRUE(isCanonicalUuid(good));
    // The last entry needs the explicit length of 36 to keep its closing zero byte, which would
    // otherwise end the string at 35.
    const std::string rejected[] = {
        "",
        "0F1E2D3C-4B5A-4978-A695-A4B3C2D1E0F9",   // upper case
        "0f1e2d3c-4b5a-1978-a695-a4b3c2d1e0f9",   // version 1
        "0f1e2d3c-4b5a-4978-c695-a4b3c2d1e0f9",   // variant outside 8..b
        "0f1e2d3c4b5a-4978-a695-a4b3c2d1e0f9-",   // hyphens misplaced
        "0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f",    // one short
        "0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f90",  // one long
        " 0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f9",  // leading space
        "../../../../../../etc/passwd-abcdefghi", // 36 bytes of path
        "0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0g9",   // not hexadecimal
        std::string("0f1e2d3c-4b5a-4978-a695-a4b3c2d1e0f\0", 36),
    };
    for (const auto& text : rejected)
        EXPECT_FALSE(isCanonicalUuid(text)) << text;
}

} // namespace
} // namespace tk::qel::core
