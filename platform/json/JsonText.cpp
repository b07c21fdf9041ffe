/*
 * Turns a JSON document into compact text without recursion, so deep nesting uses heap memory
 * rather than call stack. Open writes a scalar or an empty container at once and pushes a frame
 * for any other container; the loop in WriteJson then advances the top frame, adding commas, keys
 * and closing brackets. Keys and string values share one escaping routine, which also replaces
 * malformed UTF-8. Frames point into the document, so it must not change during the write.
 */
#include "platform/json/JsonText.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/json/JsonNumber.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Length of the well-formed UTF-8 sequence starting at text[at], or 0 if there is none
// (stray continuation byte, truncation, overlong form, surrogate, or beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // The caller keeps `at` below text.size(), so the subtraction cannot wrap.
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    // `smallest` is the lowest code point that needs this length, so C0 AF, which decodes to 0x2F,
    // is rejected as overlong.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

// The two-character escapes JSON defines; other control characters use \u00xx.
const char* ShortEscape(unsigned char byte) {
    switch (byte) {
        case '\b': return "\\b";
        case '\f': return "\\f";
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        // Null sends AppendString on to its later branches.
        default: return nullptr;
    }
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
            ++at;
        } else if (const char* shortForm = ShortEscape(byte)) {
            out += shortForm;
            ++at;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
            ++at;
        } else if (const std::size_t length = Utf8SequenceLength(text, at); length > 0) {
            out.append(text, at, length);
            at += length;
        } else {
            // These bytes are U+FFFD in UTF-8. Skipping just one input byte means nothing valid is
            // swallowed: E2 82 followed by a quote gives two replacements, and the quote is still
            // escaped.
            out += "\xEF\xBF\xBD";
            ++at;
        }
    }
    out += '"';
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    // The longest 64-bit values take 20 characters including the sign, so to_chars cannot run out
    // of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// An array or object being written: where we are in it.
struct Frame {
    const Json* container;
    Json::const_iterator next;
};

// Writes scalars whole; for a non-empty array or object writes the opening bracket and pushes
// a frame so the caller's loop writes the members.
void Open(std::string& out, std::vector<Frame>& stack, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
        case Json::value_t::array:
            out += value.is_object() ? '{' : '[';
            if (value.empty())
                out += value.is_object() ? '}' : ']';
            else
                stack.push_back({&value, value.cbegin()});
            return;
        case Json::value_t::string: AppendString(out, value.get_ref<const Json::string_t&>()); return;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; return;
        case Json::value_t::number_integer: AppendInteger(out, value.get<Json::number_integer_t>()); return;
        case Json::value_t::number_unsigned: AppendInteger(out, value.get<Json::number_unsigned_t>()); return;
        case Json::value_t::number_float: out += FormatJsonDouble(value.get<double>()); return;
        case Json::value_t::binary: {
            // JSON has no binary type, so the bytes become an array of numbers: 1 and 255 give
            // [1,255].
            out += '[';
            bool first = true;
            for (const std::uint8_t byte : value.get_binary()) {
                if (!first) out += ',';
                first = false;
                AppendInteger(out, byte);
            }
            out += ']';
            return;
        }
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; return;
    }
}

} // namespace

std::string WriteJson(const Json& value) {
    std::string out;
    std::vector<Frame> stack;
    Open(out, stack, value);
    while (!stack.empty()) {
        // Copy out of the frame first: opening a nested container may reallocate the stack.
        const Frame frame = stack.back();
        if (frame.next == frame.container->cend()) {
            out += frame.container->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (frame.next != frame.container->cbegin()) out += ',';
        if (frame.container->is_object()) {
            AppendString(out, frame.next.key());
            out += ':';
        }
        // Advance before Open, because Open may push a child frame and back() would then be that
        // child. The copied frame still points at the current element. For {"a":[1]}, the object's
        // frame is already at its end when the array's frame is popped, so the closing brace
        // follows.
        ++stack.back().next;
        Open(out, stack, *frame.next);
    }
    return out;
}

} // namespace Engine
