/*
 * Turns JSON text into a JsonValue tree in one forward pass, with a single cursor that moves only
 * ahead. The size is checked first; then readDocument demands an array or object at the top and
 * hands over to readValue, which picks a reader by the next character, and arrays and objects call
 * back into readValue for their contents. A failure at any level travels straight up as an empty
 * optional and leaves the cursor where it stopped, so a Reader serves one document only.
 */
#include "plugin/platform/storage/JsonTextReader.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "core/storage/RoomFileLimits.h"
#include "core/storage/Utf8.h"

namespace tk::qel {
namespace {

using core::JsonValue;

// A recursive-descent reader over the whole text. Every read either consumes
// a complete item and returns it, or returns no value; the first failure ends
// the reading.
class Reader {
public:
    explicit Reader(std::string_view text)
        : text_(text) {}

    std::optional<JsonValue> readDocument() {
        skipWhiteSpace();
        if (atEnd() || (peek() != '{' && peek() != '['))
            return std::nullopt;
        auto value = readValue(0);
        skipWhiteSpace();
        // Text left after the closing bracket refuses the whole document: `{} x` fails here
        // although `{}` itself was read.
        if (!value || !atEnd())
            return std::nullopt;
        return value;
    }

private:
    bool atEnd() const { return position_ >= text_.size(); }
    // Has no bounds check of its own: callers first make sure, through atEnd or isDigitAt, that
    // position_ is below the size.
    char peek() const { return text_[position_]; }

    void skipWhiteSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++position_;
    }

    bool consume(char expected) {
        if (atEnd() || peek() != expected)
            return false;
        ++position_;
        return true;
    }

    bool consumeWord(std::string_view word) {
        // Near the end of the text substr gives a shorter view, which simply does not match. It
        // would throw only for a position past the end, which no read produces. On a mismatch the
        // cursor stays put.
        if (text_.substr(position_, word.size()) != word)
            return false;
        position_ += word.size();
        return true;
    }

    // `depth` counts the arrays and objects around the value.
    std::optional<JsonValue> readValue(int depth) {
        skipWhiteSpace();
        if (atEnd())
            return std::nullopt;
        switch (peek()) {
        case '{':
            return readObject(depth + 1);
        case '[':
            return readArray(depth + 1);
        case '"': {
            auto text = readString();
            if (!text)
                return std::nullopt;
            return JsonValue(std::move(*text));
        }
        case 't':
            // Only the letters are compared: in `[truex]` the word is taken, and readArray then
            // refuses the `x` because it is neither `]` nor `,`.
            return consumeWord("true") ? std::optional<JsonValue>(JsonValue(true)) : std::nullopt;
        case 'f':
            return consumeWord("false") ? std::optional<JsonValue>(JsonValue(false)) : std::nullopt;
        case 'n':
            return consumeWord("null") ? std::optional<JsonValue>(JsonValue(std::string()))
                                       : std::nullopt;
        default:
            return readNumber();
        }
    }

    std::optional<JsonValue> readArray(int depth) {
        // The outermost array or object has depth 1, so `[[1]]` reaches 2. Checking before any
        // element is read bounds the recursion through readValue, and with it the stack.
        if (depth > core::kMaxRoomJsonDepth)
            return std::nullopt;
        ++position_; // '['
        JsonValue::Array elements;
        skipWhiteSpace();
        // The empty array is settled before the loop, so that inside it a value must follow each
        // comma: `[1,]` fails when readValue meets the `]`.
        if (consume(']'))
            return JsonValue(std::move(elements));
        while (true) {
            auto element = readValue(depth);
            if (!element)
                return std::nullopt;
            elements.push_back(std::move(*element));
            skipWhiteSpace();
            if (consume(']'))
                return JsonValue(std::move(elements));
            if (!consume(','))
                return std::nullopt;
        }
    }

    std::optional<JsonValue> readObject(int depth) {
        if (depth > core::kMaxRoomJsonDepth)
            return std::nullopt;
        ++position_; // '{'
        JsonValue::Object members;
        skipWhiteSpace();
        if (consume('}'))
            return JsonValue(std::move(members));
        while (true) {
            skipWhiteSpace();
            // A key is required after a comma too, so `{"a":1,}` is refused here.
            if (atEnd() || peek() != '"')
                return std::nullopt;
            auto key = readString();
            if (!key)
                return std::nullopt;
            skipWhiteSpace();
            if (!consume(':'))
                return std::nullopt;
            auto value = readValue(depth);
            if (!value)
                return std::nullopt;
            members.emplace_back(std::move(*key), std::move(*value));
            skipWhiteSpace();
            if (consume('}'))
                return JsonValue(std::move(members));
            if (!consume(','))
                return std::nullopt;
        }
    }

    // Four hexadecimal digits after "\u".
    std::optional<std::uint32_t> readHexQuad() {
        // position_ never passes the size, so this unsigned subtraction cannot wrap round.
        if (text_.size() - position_ < 4)
            return std::nullopt;
        const char* first = text_.data() + position_;
        std::uint32_t unit = 0;
        const auto result = std::from_chars(first, first + 4, unit, 16);
        // from_chars stops without an error at the first character that is no hexadecimal digit,
        // so `12g4` gives 0x12; only the end pointer shows that fewer than four digits were read.
        if (result.ec != std::errc() || result.ptr != first + 4)
            return std::nullopt;
        position_ += 4;
        return unit;
    }

    static void appendUtf8(std::string& out, std::uint32_t codePoint) {
        // The callers' code points are never surrogates and at most 0x10FFFF, so four bytes are
        // enough. The first byte carries the length mark and the top bits, each later one six
        // bits: 0xE9 becomes 0xC3 (0xC0 with 3) and 0xA9 (0x80 with 0x29).
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
        } else if (codePoint < 0x800) {
            out += static_cast<char>(0xC0 | (codePoint >> 6));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (codePoint < 0x10000) {
            out += static_cast<char>(0xE0 | (codePoint >> 12));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (codePoint >> 18));
            out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (codePoint & 0x3F));
        }
    }

    // The code point of a "\u" escape whose backslash and 'u' are consumed,
    // with the low half of a surrogate pair.
    std::optional<std::uint32_t> readEscapedCodePoint() {
        const auto unit = readHexQuad();
        // A low half may not come first, since it has no high half to complete.
        if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF))
            return std::nullopt;
        if (*unit < 0xD800 || *unit > 0xDBFF)
            return unit;
        if (!consumeWord("\\u"))
            return std::nullopt;
        const auto low = readHexQuad();
        if (!low || *low < 0xDC00 || *low > 0xDFFF)
            return std::nullopt;
        return 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
    }

    bool readEscape(std::string& out) {
        if (atEnd())
            return false;
        const char c = text_[position_++];
        switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u': {
            const auto codePoint = readEscapedCodePoint();
            if (!codePoint)
                return false;
            appendUtf8(out, *codePoint);
            return true;
        }
        default:
            return false;
        }
    }

    std::optional<std::string> readString() {
        ++position_; // '"'
        std::string out;
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                ++position_;
                return out;
            }
            if (c == '\\') {
                ++position_;
                if (!readEscape(out))
                    return std::nullopt;
                continue;
            }
            // The cast matters where char is signed: bytes from 0x80 up would be negative there,
            // and all text beyond ASCII would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            // The cursor advances by whole characters, so the tests for a quote, a backslash or a
            // control character only ever see a first byte.
            const std::size_t length = core::utf8CharacterLength(text_.substr(position_));
            if (length == 0)
                return std::nullopt;
            out.append(text_, position_, length);
            position_ += length;
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    bool isDigitAt(std::size_t at) const {
        return at < text_.size() && text_[at] >= '0' && text_[at] <= '9';
    }

    void skipDigits() {
        while (isDigitAt(position_))
            ++position_;
    }

    std::optional<JsonValue> readNumber() {
        const std::size_t start = position_;
        consume('-');
        if (!isDigitAt(position_))
            return std::nullopt;
        // A leading zero stands alone: of `012` only the `0` is taken, and the caller then refuses
        // the `1`.
        if (peek() == '0')
            ++position_;
        else
            skipDigits();
        // The spelling decides the type, not the value: `1.0` and `1e2` become doubles although
        // they are whole.
        bool integral = true;
        if (consume('.')) {
            integral = false;
            if (!isDigitAt(position_))
                return std::nullopt;
            skipDigits();
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            integral = false;
            ++position_;
            // At most one sign is taken, so `1e+-2` fails at the digit check below.
            if (!consume('+'))
                consume('-');
            if (!isDigitAt(position_))
                return std::nullopt;
            skipDigits();
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + position_;
        if (integral) {
            std::int32_t integer = 0;
            const auto result = std::from_chars(first, last, integer);
            // An integer out of range, such as `2147483648`, is no failure yet: it falls through
            // and is read again as a double. `-0` fits and becomes the integer 0, losing its sign,
            // while `-0.0` keeps it as a double.
            if (result.ec == std::errc() && result.ptr == last)
                return JsonValue(static_cast<int>(integer));
        }
        // Beyond 32 bits an integer reads as the nearest double; a number
        // beyond the double range (or so small that it would lose every
        // digit) does not read.
        double real = 0.0;
        const auto result = std::from_chars(first, last, real);
        if (result.ec != std::errc() || result.ptr != last)
            return std::nullopt;
        return JsonValue(real);
    }

    // A view and not a copy: the caller's characters must stay alive while the reader runs.
    // readString copies what it returns.
    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

std::optional<core::JsonValue> readJsonText(std::string_view text) {
    // Checked before the first character is looked at; a text of exactly the limit is still read.
    if (text.size() > core::kMaxRoomJsonBytes)
        return std::nullopt;
    return Reader(text).readDocument();
}

} // namespace tk::qel
