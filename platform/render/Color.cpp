/*
 * Converts colours between 0-1 floats, hex text, 8-bit channels and JSON fields. Text is parsed by
 * FromHex, which the field reader also uses for strings. Output in 8 bits goes through ToByte, so
 * ToHex, ToSdl and Packed agree on clamping and rounding.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <cstdio>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Adding 0.5 rounds to nearest: 0.5 becomes 128.0 and gives 128, while 1 becomes 255.5 and gives
// 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // The length check guarantees a full pair at each step. In "#FF8000" the pair "80" gives 8 *
    // 16 + 0 = 128, stored as 128 / 255; alpha, having no pair, stays 1.
    for (size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    return buf;
}

SDL_Color Color::ToSdl() const { return SDL_Color{ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

uint32_t Color::Packed() const {
    // Widening before the shift matters: a byte promotes to signed int, which 128 << 24 would
    // overflow.
    return (uint32_t(ToByte(r)) << 24) | (uint32_t(ToByte(g)) << 16) | (uint32_t(ToByte(b)) << 8) | ToByte(a);
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldReadContext& ctx) {
    if (j.is_string()) {
        if (auto c = Color::FromHex(j.get<std::string>())) {
            out = *c;
            return true;
        }
        return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Channels are gathered here first, so a bad element leaves `out` untouched. Numbers
        // outside 0-1 are accepted as they are.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Fail("expected colour channels 0-1, got " + j.dump());
            v[i] = j[i].get<float>();
        }
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    return ctx.Fail("expected a colour \"#RRGGBBAA\" or [r, g, b, a], got " + j.dump());
}

} // namespace Engine
