/*
 * Renders a JsonValue tree as indented JSON text, appending to one string that the recursive write
 * passes down. writeJsonText starts write at indent 0, and write finds the form by asking the
 * value for one type after another. The enclosing level places the indentation before each entry,
 * so a nested value adds only its own inner lines and closing bracket. Doubles go through
 * formatJsonDouble, which chooses fixed or scientific digits and has their trailing zeros cut.
 */
#include "plugin/platform/storage/JsonTextWriter.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>
#include <utility>
#include <vector>

namespace tk::qel {
namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr std::size_t kIndentStep = 2;
constexpr int kDecimalPlaces = 15;

std::string toChars(double value, std::chars_format format) {
    // The longest fixed form of a double has 309 digits before the point; with the sign, the point
    // and 15 decimals it still fits.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, format, kDecimalPlaces);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// Cuts trailing zeros of the digits after the point, keeping at least one.
std::string trimFraction(std::string digits) {
    const auto point = digits.find('.');
    if (point == std::string::npos)
        return digits;
    auto end = digits.size();
    // Stopping at point + 2 protects the first decimal: `0.200` becomes `0.2`, but `12.000`
    // becomes `12.0` and not `12.`.
    while (end > point + 2 && digits[end - 1] == '0')
        --end;
    digits.resize(end);
    return digits;
}

std::string scientific(double value) {
    auto text = toChars(value, std::chars_format::scientific);
    const auto e = text.find('e');
    if (e == std::string::npos)
        return text;
    // For 0.00001 the digits arrive as `1.000000000000000e-05`: the part before the `e` is cut to
    // `1.0`, the minus is kept and the zero skipped, giving `1.0e-5`.
    std::string result = trimFraction(text.substr(0, e)) + "e";
    std::size_t i = e + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            result += '-';
        ++i;
    }
    // The last digit is never skipped, so the exponent cannot end up empty.
    while (i + 1 < text.size() && text[i] == '0')
        ++i;
    return result + text.substr(i);
}

void appendEscaped(std::string& out, const std::string& text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the test for
        // control characters below and index outside hexDigits.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hexDigits[byte >> 4];
                out += hexDigits[byte & 0x0f];
            } else {
                out += c;
            }
        }
    }
}

// The members as written: one per distinct key, at the key's first position,
// holding the key's last value.
std::vector<const core::JsonValue::Member*>
distinctMembers(const core::JsonValue::Object& members) {
    std::vector<const core::JsonValue::Member*> result;
    for (const auto& member : members) {
        bool replaced = false;
        for (auto& kept : result) {
            if (kept->first == member.first) {
                // Overwriting the pointer in place keeps the first position with the newest value:
                // a:1, b:2, a:3 is written as a:3, b:2. The pointers refer into `members`, which
                // must outlive the result.
                kept = &member;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            result.push_back(&member);
    }
    return result;
}

void write(std::string& out, const core::JsonValue& value, std::size_t indent) {
    if (const auto* text = value.asString()) {
        out += '"';
        appendEscaped(out, *text);
        out += '"';
    } else if (const auto* integer = value.asInt()) {
        out += std::to_string(*integer);
    } else if (const auto* number = value.asDouble()) {
        out += formatJsonDouble(*number);
    } else if (const auto* flag = value.asBool()) {
        out += *flag ? "true" : "false";
    } else if (const auto* elements = value.asArray()) {
        out += '[';
        if (!elements->empty()) {
            out += kLineBreak;
            for (std::size_t i = 0; i < elements->size(); ++i) {
                out.append(indent + kIndentStep, ' ');
                write(out, (*elements)[i], indent + kIndentStep);
                if (i + 1 < elements->size())
                    out += ',';
                out += kLineBreak;
            }
            out.append(indent, ' ');
        }
        out += ']';
    } else if (const auto* object = value.asObject()) {
        const auto members = distinctMembers(*object);
        out += '{';
        out += kLineBreak;
        for (std::size_t i = 0; i < members.size(); ++i) {
            out.append(indent + kIndentStep, ' ');
            out += '"';
            appendEscaped(out, members[i]->first);
            out += "\": ";
            write(out, members[i]->second, indent + kIndentStep);
            if (i + 1 < members.size())
                out += ',';
            out += kLineBreak;
        }
        out.append(indent, ' ');
        out += '}';
    }
}

} // namespace

std::string formatJsonDouble(double value) {
    // to_chars would write `inf` or `nan`, which JSON does not have. The number does not survive a
    // round trip: readJsonText turns `null` into an empty string.
    if (!std::isfinite(value))
        return "null";
    // Zero must be settled before the magnitude test, which would send it to the scientific form.
    // Negative zero also compares equal to 0.0, so only signbit tells them apart.
    if (value == 0.0)
        return std::signbit(value) ? "-0.0" : "0.0";
    const double magnitude = std::fabs(value);
    // Just above 1e-5 the first digit is the fifth decimal, so the fixed form keeps about eleven
    // significant digits there.
    if (magnitude >= 1.0e6 || magnitude <= 1.0e-5)
        return scientific(value);
    // A whole number comes out as "12.0": its fifteen zero decimals are cut
    // back to one.
    return trimFraction(toChars(value, std::chars_format::fixed));
}

std::string writeJsonText(const core::JsonValue& value) {
    std::string out;
    write(out, value, 0);
    return out;
}

} // namespace tk::qel
