/*
 * Draws a label as one textured rectangle. The text cache supplies a bitmap in screen pixels,
 * which is divided by the pixels per unit to get its canvas size, then shrunk if needed, aligned
 * and snapped. Opacity is left out of the cached style and set on the shape builder, which the
 * render pass has begun before calling Populate().
 */
#include "platform/ui/Text.h"

#include "platform/render/TextCache.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Text::Populate(UiDrawContext& ctx) {
    if (text.empty() || color.a <= 0 || fontSize <= 0) return;
    const float ppu = ctx.map.PixelsPerUnit(); // screen pixels per canvas unit here
    if (ppu <= 0) return;
    const UiRect r = rect();
    TextStyle style;
    style.weight = bold ? FontWeight::Bold : FontWeight::Regular;
    style.color = color.WithAlpha(1); // opacity is applied when drawing, so fades re-render nothing
    style.outlineColor = outlineColor;
    auto render = [&](float size) {
        style.pixelSize = std::max(4, static_cast<int>(std::lround(size * ppu)));
        // Scaling by size / fontSize keeps the outline in proportion when the text shrinks; a
        // positive width never rounds down to nothing.
        style.outlinePixels =
            outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * size / fontSize * ppu))) : 0;
        return ctx.frame.text.Get(text, style);
    };
    const Bitmap* bitmap = render(fontSize);
    if (!bitmap) return;
    glm::vec2 size = bitmap->size() / ppu;
    const glm::vec2 room = r.size();
    if (autoShrink && room.x > 0 && room.y > 0 && (size.x > room.x || size.y > room.y)) {
        // The tighter axis decides: text of 200 by 40 in a room of 100 by 40 gives 0.5. If the
        // smaller render yields nothing, the first bitmap is kept and overflows.
        const float k = std::min(room.x / size.x, room.y / size.y);
        if (const Bitmap* smaller = render(fontSize * k)) {
            bitmap = smaller;
            size = bitmap->size() / ppu;
        }
    }
    const int a = static_cast<int>(alignment);
    // The alignment values run row by row in threes: LowerCenter, 7, gives column 1 and row 2.
    const int column = a % 3, row = a / 3;
    glm::vec2 min;
    min.x = column == 0 ? r.min.x : column == 1 ? r.center().x - 0.5f * size.x : r.max.x - size.x;
    min.y = row == 0 ? r.max.y - size.y : row == 1 ? r.center().y - 0.5f * size.y : r.min.y;
    // Whole pixels keep the glyphs crisp.
    const glm::vec2 screenMin = ctx.map.Map(min);
    const glm::vec2 snapped = glm::round(screenMin);
    const glm::vec2 shift = (snapped - screenMin) / ppu;
    // The vertical shift changes sign because screen y runs down while canvas y runs up.
    min += glm::vec2(shift.x, -shift.y);
    ShapeBuilder& b = ctx.frame.shapes;
    b.SetAlpha(ctx.alpha * color.a);
    b.TexturedRect(*bitmap, min, min + size, {0, 0}, {1, 1}, Color(1, 1, 1, 1));
}

} // namespace Engine
