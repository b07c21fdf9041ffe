#pragma once
// TextureLibrary: keeps the sprites that geometry names by resource path (skeletal models'
// texture batches) alive while they are drawn, so Sprite::Load does not reload them from disk
// every frame. An entry unused for `kKeepFrames` frames is let go.

#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

class TextureLibrary {
public:
    static constexpr uint64_t kKeepFrames = 600;

    // The sprite at `path`, or nullptr when it is missing (logged once by Sprite::Load).
    const Sprite* Get(const std::string& path);
    void EndFrame();

private:
    struct Entry {
        std::shared_ptr<const Sprite> sprite;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

} // namespace Engine
