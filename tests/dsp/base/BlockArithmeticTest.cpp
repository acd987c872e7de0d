#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "dsp/base/BlockArithmetic.h"
#include "support/dsp/Signals.h"

namespace tk::dsp {
namespace {

// Lengths around the eight-wide steps, from arrays that start off the
// vectors' alignment: every element gets exactly its own sum, and nothing
// past n is touched.
TEST(BlockArithmetic, AddIntoAddsEachElementOnceAndStopsAtTheLength) {
    for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 255u, 256u}) {
        const std::vector<float> x = test::seededNoise(n + 2, 11);
        const std::vector<float> start = test::seededNoise(n + 2, 12);
        std::vector<float> out = start;
        addInto(x.data() + 1, out.data() + 1, n);
        EXPECT_EQ(out[0], start[0]) << n;
        EXPECT_EQ(out[n + 1], start[n + 1]) << n;
        for (std::size_t i = 1; i <= n; ++i)
            ASSERT_EQ(out[i], start[i] + x[i]) << "n " << n << ", element " << i;
    }
}

} // namespace
} // namespace tk::dsp
