#pragma once
// SpriteRenderer: an image in the arena, sized by the sprite's pixels per unit and placed by
// its pivot at the object's origin; tinted by `color`, mirrored on x by `flipX`.

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color;
    bool flipX = false;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Renderer>();
        b.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX);
    }

    void Draw(WorldDrawContext& ctx) override;
};

} // namespace Engine
