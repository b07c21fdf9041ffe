#pragma once
// Text: a label. fontSize and outlineWidth are canvas units; the glyphs are rendered at the
// size they have on screen (through the render system's text cache, so an unchanged label
// costs no rendering). Lines break at "\n" only. When the text is wider or taller than the
// rectangle and autoShrink is on, it is drawn smaller to fit; otherwise it overflows.
// Bold labels with an outline are the game's numbers and titles.

#include "platform/render/FontLibrary.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Engine {

enum class TextAlignment {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float outlineWidth = 0;
    Color outlineColor{0.08f, 0.08f, 0.1f, 1};
    bool autoShrink = true;

    Text() { raycastTarget = false; }

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Graphic>();
        b.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("bold", &Text::bold)
            .Field("alignment", &Text::alignment)
            .Field("outlineWidth", &Text::outlineWidth)
            .Field("outlineColor", &Text::outlineColor)
            .Field("autoShrink", &Text::autoShrink);
    }

    void SetText(std::string value) { text = std::move(value); }
    void Populate(UiDrawContext& ctx) override;
};

} // namespace Engine
