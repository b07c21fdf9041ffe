#pragma once
// Sprite: an image resource, "UI/Coin" being assets/UI/Coin.png, loaded with SDL2_image.
// Sprite::Load caches by path and shares one instance among its users (reference-counted:
// the pixels are freed once the last holder lets go). An optional "<path>.sprite.json" beside
// the image sets {"pivot": [x, y], "border": [left, bottom, right, top], "pixelsPerUnit": n}.
// A missing or unreadable image is logged once and reads as null; drawing it draws nothing.
//
// SpriteRef is the field type for templates: a resource path string (or null).

#include "platform/engine/FieldCodec.h"
#include "platform/render/Bitmap.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Sprite {
public:
    // Shared, cached instance; nullptr (logged once per path) when the image is missing.
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    // For Resources::Load<Sprite>: the same as Load (the Resources cache then keeps it alive).
    static std::shared_ptr<Sprite> LoadResource(const std::string& path);
    // A sprite over pixels made at run time (icons rendered from models, tests).
    static std::shared_ptr<Sprite> FromBitmap(std::string name, std::unique_ptr<Bitmap> bitmap);
    // A sprite over the whole of a shared texture (several sprites may show one download),
    // pivot at the centre; nullptr for a null or empty texture.
    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<const Bitmap> texture);
    // A sprite over an encoded image file's pixels (see Bitmap::Decode); nullptr when the
    // bytes do not decode.
    static std::shared_ptr<Sprite> FromEncoded(std::string name, std::string_view bytes);

    const std::string& path() const { return path_; }
    const Bitmap& bitmap() const { return *bitmap_; }
    // Pixels.
    glm::vec2 size() const { return bitmap_->size(); }
    // 0-1 within the image, (0, 0) the bottom-left corner; the centre by default.
    glm::vec2 pivot() const { return pivot_; }
    // Nine-slice border in pixels: left, bottom, right, top (zero: not sliced).
    glm::vec4 border() const { return border_; }
    // Pixels per world unit when drawn in the arena.
    float pixelsPerUnit() const { return pixelsPerUnit_; }

private:
    Sprite() = default;
    std::string path_;
    std::shared_ptr<const Bitmap> bitmap_;
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec4 border_{0.0f};
    float pixelsPerUnit_ = 100;
};

struct SpriteRef {
    std::string path;
    std::shared_ptr<const Sprite> sprite;

    SpriteRef() = default;
    explicit SpriteRef(const std::string& resourcePath) : path(resourcePath), sprite(Sprite::Load(resourcePath)) {}
    explicit SpriteRef(std::shared_ptr<const Sprite> s) : path(s ? s->path() : std::string()), sprite(std::move(s)) {}
    const Sprite* get() const { return sprite.get(); }
    explicit operator bool() const { return sprite != nullptr; }
};

// A path that names no image is kept (so dumps show it) and draws nothing; the load is logged.
template <>
struct FieldCodec<SpriteRef> {
    static bool Read(const Json& j, SpriteRef& out, FieldReadContext& ctx);
    static Json Write(const SpriteRef& v, FieldWriteContext&) { return v.path.empty() ? Json(nullptr) : Json(v.path); }
    static void Copy(const SpriteRef& from, SpriteRef& to, CloneContext&) { to = from; }
};

} // namespace Engine
