#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tk::tools {

// SHA-256 (FIPS 180-4) of a byte string, as the 64 lower-case hexadecimal
// digits that sha256sum prints. Only checks published files against their
// published checksums; not meant for anything secret.
std::string sha256Hex(std::span<const unsigned char> bytes);

} // namespace tk::tools
