/*
 * Makes and checks random identifiers, with one template describing the shape for both directions.
 * Generating fills the template's placeholders from a stream of random bits; checking walks the
 * same template beside the text. A change to the template therefore changes both what is made and
 * what is accepted.
 */
#include "core/storage/Uuid.h"

#include <random>

namespace tk::qel::core {

namespace {

constexpr const char* kUuidTemplate = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
constexpr const char* kHexDigits = "0123456789abcdef";

bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Reads the 128 bits of `words` from the most significant bit of words[0].
class BitReader {
public:
    explicit BitReader(const std::array<std::uint32_t, 4>& words)
        : source(words) {}

    // Returns the next `count` bits as a number, the first bit read being the highest: 1, 0, 1, 0
    // gives 10. At most 128 bits can be taken in all; an identifier takes 30 × 4 + 2 = 122.
    unsigned take(int count) {
        unsigned result = 0;
        for (int i = 0; i < count; ++i) {
            const auto word = source[position / 32];
            // Position 33, for example, is in word 1 and is shifted down by 30.
            const auto bit = (word >> (31 - position % 32)) & 1u;
            result = (result << 1) | bit;
            ++position;
        }
        return result;
    }

private:
    // Held by reference, so the array must outlive the reader.
    const std::array<std::uint32_t, 4>& source;
    std::size_t position = 0;
};

} // namespace

std::string uuidFromRandomBits(const std::array<std::uint32_t, 4>& bits) {
    BitReader reader(bits);
    std::string text(kUuidTemplate);
    for (auto& c : text) {
        if (c == 'x')
            c = kHexDigits[reader.take(4)];
        else if (c == 'y')
            c = kHexDigits[8 + reader.take(2)];
    }
    return text;
}

std::string generateUuid() {
    // random_device on "/dev/urandom" reads the kernel's generator directly;
    // 4 × 32 bits cover the 122 free bits of the identifier.
    std::random_device device("/dev/urandom");
    std::array<std::uint32_t, 4> bits{};
    for (auto& word : bits)
        word = static_cast<std::uint32_t>(device());
    return uuidFromRandomBits(bits);
}

bool isCanonicalUuid(const std::string& text) {
    // The length is settled first, so the loop can index both texts.
    if (text.size() != kCanonicalUuidLength)
        return false;
    for (std::size_t i = 0; i < kCanonicalUuidLength; ++i) {
        const char expected = kUuidTemplate[i];
        const char c = text[i];
        if (expected == '-' || expected == '4') {
            if (c != expected)
                return false;
        } else if (expected == 'y') {
            if (c != '8' && c != '9' && c != 'a' && c != 'b')
                return false;
        } else if (!isLowerHexDigit(c)) {
            return false;
        }
    }
    return true;
}

} // namespace tk::qel::core
