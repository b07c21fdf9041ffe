/*
 * Holds a strong reference to each requested sprite and stamps it with the frame, so the weak
 * cache behind Sprite::Load keeps finding it alive.
 */
#include "platform/render/TextureLibrary.h"

namespace Engine {

const Sprite* TextureLibrary::Get(const std::string& path) {
    auto it = entries_.find(path);
    // A missing sprite is stored as null too, and later calls return that.
    if (it == entries_.end()) it = entries_.emplace(path, Entry{Sprite::Load(path), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.sprite.get();
}

void TextureLibrary::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Checked every 60 frames, so an entry is dropped 601 to 660 frames after its last use.
    std::erase_if(entries_, [this](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

} // namespace Engine
