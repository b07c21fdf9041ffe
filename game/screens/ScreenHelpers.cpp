/*
 * Helpers that put sprites on images, look up a level's species icon and turn numbers into text.
 * Both sprite setters tie the image's enabled state to whether a sprite is present. The number
 * formatters lean on each other: the double version of FormatNumber also handles the special
 * values of the float version and of FormatF0.
 */
#include "game/screens/ScreenHelpers.h"

#include "game/data/AssetStaticController.h"
#include "game/play/GamePlayController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Dino {

void SetSpriteWithPivot(Engine::Image* image, const std::string& path) {
    if (!image) return;
    image->sprite = path.empty() ? Engine::SpriteRef() : Engine::SpriteRef(path);
    // Without a sprite an image is a flat rectangle: show nothing instead.
    image->SetEnabled(static_cast<bool>(image->sprite));
    // Size and pivot come from the sprite, so without one the previous geometry is left alone.
    if (!image->sprite) return;
    image->SetNativeSize();
    image->SetPivotFromSprite();
    image->transform()->SetLocalPosition(glm::vec3(0.0f));
}

void SetSprite(Engine::Image* image, const std::string& path) {
    if (!image) return;
    image->sprite = path.empty() ? Engine::SpriteRef() : Engine::SpriteRef(path);
    image->SetEnabled(static_cast<bool>(image->sprite));
}

std::string DinoIconForLevel(int level) {
    const GamePlayController* controller = GamePlayController::Instance();
    const AssetStaticController* assets = AssetStaticController::Instance();
    // Callers get an empty path here, which the sprite setters turn into a hidden image.
    if (!controller || !controller->_data || !assets) return {};
    return assets->GetSpriteDino(controller->_data->GetEnemyIdByLevel(level));
}

std::string FormatNumber(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    if (value == 0) return "0"; // also for -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
    return std::string(buffer, result.ptr);
}

std::string FormatNumber(float value) {
    // Only zero and non-finite values may be widened; 12.3f as a double would print as
    // 12.300000190734863.
    if (!std::isfinite(value) || value == 0) return FormatNumber(static_cast<double>(value));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatF0(double value) {
    if (!std::isfinite(value)) return FormatNumber(value);
    // Rounded before printing because printf usually sends exact ties to the even neighbour: 2.5
    // would give "2", while round gives 3.
    const double rounded = std::round(value);
    char buffer[64];
    // A value such as -0.4 rounds to negative zero, which would print as "-0"; it compares equal
    // to 0 and is replaced by plain zero.
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0 ? 0.0 : rounded);
    return buffer;
}

} // namespace Dino
