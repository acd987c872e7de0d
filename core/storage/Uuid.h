#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tk::qel::core {

// A new random version-4 identifier: 36 characters, lower case, in the shape
// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx (y one of 8, 9, a, b). All 122 free
// bits come from the system random device ("/dev/urandom"), so identifiers
// made by different instances or processes do not collide in practice.
// Used for room folders and stored sample files.
std::string generateUuid();

// The identifier whose free bits are taken from `bits`, most significant
// bit first: 30 hexadecimal 'x' digits of four bits each and the two low
// bits of 'y'; the last six bits of bits[3] are unused. generateUuid draws
// the words from the random device; tests pass their own.
std::string uuidFromRandomBits(const std::array<std::uint32_t, 4>& bits);

// The length of every identifier generateUuid makes.
inline constexpr std::size_t kCanonicalUuidLength = 36;

// True for exactly the canonical form generateUuid produces: 36 characters,
// '-' at 8, 13, 18 and 23, '4' at 14, one of "89ab" at 19, lower-case
// hexadecimal digits elsewhere. The only form accepted as a room identifier
// (the name of a room folder), so no other text can reach a file path.
bool isCanonicalUuid(const std::string& text);

} // namespace tk::qel::core
