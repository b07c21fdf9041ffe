#pragma once
// Bitmap: an RGBA32 pixel image in main memory (an SDL_Surface), the source of every texture.
// Backends upload a bitmap once per (id, version) and reuse the texture; an id is unique in the
// process and never reused, so a backend's cache cannot confuse a freed bitmap with a new one.
// Owned by its creator (a sprite, the text cache); draw lists only borrow it for the frame.

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>

namespace Engine {

class Bitmap {
public:
    // Takes ownership of `surface` and converts it to RGBA32 when needed; an empty bitmap
    // (valid() false) when the surface is null or cannot be converted.
    explicit Bitmap(SDL_Surface* surface);
    // Blank (transparent) pixels.
    Bitmap(int width, int height);
    // Pixels decoded from an encoded image file (PNG, JPEG, BMP, GIF …) held in memory;
    // nullptr when the bytes are not an image or the picture is wider or taller than
    // kMaxDecodedSide (downloaded files must not claim unbounded memory).
    static std::unique_ptr<Bitmap> Decode(std::string_view bytes);
    static constexpr int kMaxDecodedSide = 8192;

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    bool valid() const { return surface_ != nullptr; }
    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    glm::vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    uint64_t id() const { return id_; }
    // Changes whenever the pixels are replaced; backends re-upload on a change.
    uint64_t version() const { return version_; }
    // Swaps in new pixels (ownership taken), keeping the id.
    void Replace(SDL_Surface* surface);

private:
    SDL_Surface* surface_ = nullptr;
    uint64_t id_;
    uint64_t version_ = 1;
};

} // namespace Engine
