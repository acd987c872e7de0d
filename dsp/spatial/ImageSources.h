#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tk::dsp {

// Index triple (m, n, l) of a shoebox image source: the source mirrored m
// times across the side walls (x), n times across the front and back walls
// (y) and l times across floor and ceiling (z). Its order is |m| + |n| + |l|.
struct ImageSourceIndex {
    std::int32_t m;
    std::int32_t n;
    std::int32_t l;
};

namespace detail {
constexpr std::array<ImageSourceIndex, 128> makeImageSources() {
    std::array<ImageSourceIndex, 128> table{};
    std::size_t next = 0;
    for (std::int32_t order = 1; order <= 4; ++order)
        for (std::int32_t m = -4; m <= 4; ++m)
            for (std::int32_t n = -4; n <= 4; ++n)
                for (std::int32_t l = -4; l <= 4; ++l)
                    if ((m < 0 ? -m : m) + (n < 0 ? -n : n) + (l < 0 ? -l : l) == order)
                        table[next++] = {m, n, l};
    return table;
}
} // namespace detail

// Every index triple with 1 <= |m| + |n| + |l| <= 4 (6, 18, 38 and 66 of orders
// 1 to 4), ordered by order and within an order lexicographically by (m, n, l).
inline constexpr std::array<ImageSourceIndex, 128> kImageSources = detail::makeImageSources();

static_assert(kImageSources[0].m == -1 && kImageSources[0].n == 0 && kImageSources[0].l == 0);
static_assert(kImageSources[7].m == -1 && kImageSources[7].n == -1 && kImageSources[7].l == 0);
static_assert(kImageSources[127].m == 4 && kImageSources[127].n == 0 && kImageSources[127].l == 0);

} // namespace tk::dsp
