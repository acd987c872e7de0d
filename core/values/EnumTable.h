#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace tk::qel::core {

// Lookups in a fixed table indexed by the values 0..N-1 of an enumeration
// whose further values (Custom, or anything cast into it) have no row.

// The row of `value`; none for a value outside 0..N-1.
template <typename Row, std::size_t N, typename Enum>
std::optional<Row> enumTableRow(const std::array<Row, N>& rows, Enum value) {
    const auto index = static_cast<long long>(value);
    if (index < 0 || index >= static_cast<long long>(N))
        return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
}

// The first value whose row equals `row` (the row type's ==), else
// `noMatch`.
template <typename Enum, typename Row, std::size_t N>
Enum enumTableValueOf(const std::array<Row, N>& rows, const Row& row, Enum noMatch) {
    for (std::size_t index = 0; index < N; ++index)
        if (rows[index] == row)
            return static_cast<Enum>(index);
    return noMatch;
}

} // namespace tk::qel::core
