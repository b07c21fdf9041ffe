/*
 * Turns a latency value into badge text, a blended colour and a good or bad image. SetValue
 * derives the blend from BadShare and passes it to Paint, which ClearUI shares for the good state.
 */
#include "framework/ui/ZuWifi.h"

#include <charconv>
#include <cmath>

namespace ZuSdk {
namespace {

// The shortest text that reads back as the same float: 50 → "50", 50.5 → "50.5".
std::string DefaultNumber(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

float ZuWifi::BadShare(float value) const {
    // With the defaults, 175 gives (175 - 50) / 250 = 0.5. These two returns also keep equal
    // thresholds from reaching the division by zero.
    if (value <= valueGood) return 0;
    if (value >= valueBad) return 1;
    return (value - valueGood) / (valueBad - valueGood);
}

void ZuWifi::Paint(const Engine::Color& color, bool bad) {
    if (Engine::Image* img = imgWifi.Get()) {
        img->color = color;
        // With fewer than two sprites the image keeps its own and changes colour alone.
        if (sprWifis.size() >= 2) img->sprite = sprWifis[bad ? 1 : 0];
    }
    if (Engine::Text* txt = txtWifi.Get()) txt->color = color;
    if (Engine::GameObject* go = goWifiBadNotify.Get()) go->SetActive(bad);
}

void ZuWifi::ClearUI() {
    Paint(cGood, false);
    if (Engine::Text* txt = txtWifi.Get()) txt->SetText(DefaultNumber(valueGood) + "ms");
}

void ZuWifi::SetValue(float value) {
    // Infinity and NaN count as the worst latency, since lround has no defined result for them.
    if (!std::isfinite(value)) value = valueBad;
    const float t = BadShare(value);
    if (Engine::Text* txt = txtWifi.Get()) txt->SetText(std::to_string(std::lround(value)) + "ms");
    Paint(Engine::Color::Lerp(cGood, cBad, t), value >= valueChangeImage);
}

} // namespace ZuSdk
