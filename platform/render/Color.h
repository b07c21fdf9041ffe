#pragma once
// Color: straight (not premultiplied) RGBA, each channel 0-1. Templates write colours as
// "#RRGGBB" or "#RRGGBBAA" strings or as [r, g, b, a] arrays of 0-1 numbers (alpha optional).

#include "platform/engine/FieldCodec.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // nullopt unless the text is "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view hex);
    std::string ToHex() const; // "#RRGGBBAA"

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Channels multiplied by f (alpha kept): f < 1 darkens, f > 1 lightens (clamped on output).
    Color Scaled(float f) const { return {r * f, g * f, b * f, a}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 8-bit channels, clamped.
    SDL_Color ToSdl() const;
    // The same packed as 0xRRGGBBAA, for cache keys.
    uint32_t Packed() const;

    friend bool operator==(const Color&, const Color&) = default;
};

template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, FieldReadContext& ctx);
    static Json Write(const Color& v, FieldWriteContext&) { return v.ToHex(); }
    static void Copy(const Color& from, Color& to, CloneContext&) { to = from; }
};

} // namespace Engine
