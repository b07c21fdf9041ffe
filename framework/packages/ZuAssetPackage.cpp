/*
 * Turns the raw bytes of a content package into shared, decoded assets. FromBytes has
 * ReadPackageIndex check the bytes, then keeps them together with the resulting table. Load looks
 * an entry up in that table, cuts its slice out of the bytes and hands it to the decoder of the
 * requested type; `loaded_` keeps the result for the next request. Unload empties all three for
 * good. The decoders hold no state and report bad data as null.
 */
#include "framework/packages/ZuAssetPackage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <set>
#include <type_traits>

namespace ZuSdk {
namespace {

// Takes one code point per round: the lead byte tells how many continuation bytes follow, and each
// adds six bits to `cp`. E2 82 AC gives 0x02, then 0x82, then 0x20AC, and `i` moves on by three.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The rest still includes the lead byte, so `extra` must be smaller than it. A sequence
        // cut off at the end stops here, before s[i + k] could read past the text.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no text.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // `kMin` is indexed by `extra`: C0 AF would yield 0x2F from two bytes, which is below
        // 0x80, and is refused.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Takes `shown` off every UI image of the live scenes.
void ClearImagesShowing(const std::set<const Engine::Sprite*>& shown) {
    if (shown.empty()) return;
    Engine::CurrentSceneSystem().ForEachLiveRoot([&](Engine::GameObject* root) {
        for (Engine::Image* image : root->GetComponentsInChildren<Engine::Image>(true))
            if (image->sprite && shown.count(image->sprite.get())) image->sprite = Engine::SpriteRef();
    });
}

} // namespace

std::shared_ptr<ZuAssetPackage> ZuAssetPackage::FromBytes(std::string name, std::string bytes, std::string* error) {
    // Must run before `bytes` is moved away. The index holds offsets and copied names, no pointers
    // into the string, so it stays valid after the move.
    std::optional<ZuPackageIndex> index = ReadPackageIndex(bytes, error);
    if (!index) return nullptr;
    auto package = std::shared_ptr<ZuAssetPackage>(new ZuAssetPackage());
    package->name_ = std::move(name);
    package->bytes_ = std::move(bytes);
    package->index_ = std::move(*index);
    return package;
}

bool ZuAssetPackage::Contains(const std::string& entry) const { return !unloaded_ && index_.Find(entry); }

std::vector<std::string> ZuAssetPackage::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& e : index_.entries) names.push_back(e.name);
    return names;
}

std::shared_ptr<const void> ZuAssetPackage::Load(const std::string& entry, std::type_index type,
                                                 std::optional<ZuPackageEntryType> wanted, Decoder decode) {
    if (unloaded_) return nullptr;
    const ZuPackageEntry* e = index_.Find(entry);
    if (!e || (wanted && e->type != *wanted)) return nullptr;
    // The key pairs entry and type, so one json entry read as JsonAsset and as ZuFontAsset gives
    // two separate objects, and the cast back in LoadAsset always meets the type that was stored.
    const auto key = std::make_pair(entry, type);
    if (auto it = loaded_.find(key); it != loaded_.end()) return it->second;
    // The slice lies within `bytes_` because ReadPackageIndex checked offset and size. Unload
    // frees `bytes_`, so a decoder must copy whatever it keeps from the view.
    std::shared_ptr<const void> asset =
        decode(name_ + "/" + entry, std::string_view(bytes_).substr(e->offset, e->size));
    // A failure is not remembered: the next request decodes and warns again.
    if (!asset) {
        Engine::Log::Warning("package " + name_ + ": entry " + entry + " does not decode as " + ToString(e->type));
        return nullptr;
    }
    loaded_[key] = asset;
    return asset;
}

void ZuAssetPackage::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // Collected while `loaded_` still owns the sprites, so every address compared with the
        // images belongs to a live object.
        std::set<const Engine::Sprite*> sprites;
        for (const auto& [key, asset] : loaded_)
            if (key.second == typeid(Engine::Sprite)) sprites.insert(static_cast<const Engine::Sprite*>(asset.get()));
        ClearImagesShowing(sprites);
    }
    loaded_.clear();
    index_ = {};
    // Swapping with a temporary gives the memory back, while clear() may keep the capacity.
    std::string().swap(bytes_);
    unloaded_ = true;
}

std::shared_ptr<const Engine::TextAsset> ZuPackageAssetType<Engine::TextAsset>::Decode(const std::string&,
                                                                                       std::string_view data) {
    if (!IsUtf8(data)) return nullptr;
    auto text = std::make_shared<Engine::TextAsset>();
    text->text = std::string(data);
    return text;
}

std::shared_ptr<const Engine::JsonAsset> ZuPackageAssetType<Engine::JsonAsset>::Decode(const std::string&,
                                                                                       std::string_view data) {
    auto json = std::make_shared<Engine::JsonAsset>();
    json->value = nlohmann::ordered_json::parse(data, nullptr, /*allow_exceptions=*/false);
    if (json->value.is_discarded()) return nullptr;
    return json;
}

std::shared_ptr<const Engine::Sprite> ZuPackageAssetType<Engine::Sprite>::Decode(const std::string& entry,
                                                                                 std::string_view data) {
    return Engine::Sprite::FromEncoded(entry, data);
}

namespace {

// The object's member `key` into `out` when it has the right type; false for a wrong type.
template <class T>
bool Member(const nlohmann::json& object, const char* key, T& out) {
    // A missing member is a success that leaves `out` untouched, which keeps the default; a member
    // present as null counts as a wrong type.
    auto it = object.find(key);
    if (it == object.end()) return true;
    // bool is an arithmetic type too, so it needs its own branch first; otherwise JSON true would
    // be held against is_number and refused.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) return false;
    } else {
        if (!it->is_string()) return false;
    }
    out = it->get<T>();
    return true;
}

nlohmann::json ObjectOf(std::string_view data) {
    nlohmann::json j = nlohmann::json::parse(data, nullptr, /*allow_exceptions=*/false);
    // Unparsable text and valid non-objects such as [1] both become null, so callers need just one
    // is_object test.
    return j.is_object() ? j : nlohmann::json();
}

} // namespace

std::shared_ptr<const ZuFontAsset> ZuPackageAssetType<ZuFontAsset>::Decode(const std::string&, std::string_view data) {
    const nlohmann::json j = ObjectOf(data);
    auto font = std::make_shared<ZuFontAsset>();
    if (!j.is_object() || !Member(j, "name", font->name) || !Member(j, "bold", font->bold)) return nullptr;
    return font;
}

std::shared_ptr<const ZuTextMaterial> ZuPackageAssetType<ZuTextMaterial>::Decode(const std::string&,
                                                                                 std::string_view data) {
    const nlohmann::json j = ObjectOf(data);
    auto material = std::make_shared<ZuTextMaterial>();
    std::string color;
    if (!j.is_object() || !Member(j, "name", material->name) || !Member(j, "bold", material->bold) ||
        !Member(j, "outlineWidth", material->outlineWidth) || !Member(j, "outlineColor", color))
        return nullptr;
    // A missing outlineColor leaves `color` empty and the material's default in place; a colour
    // that FromHex cannot parse fails the whole material.
    if (!color.empty()) {
        const std::optional<Engine::Color> parsed = Engine::Color::FromHex(color);
        if (!parsed) return nullptr;
        material->outlineColor = *parsed;
    }
    if (!std::isfinite(material->outlineWidth) || material->outlineWidth < 0) return nullptr;
    return material;
}

std::shared_ptr<const ZuBinaryAsset> ZuPackageAssetType<ZuBinaryAsset>::Decode(const std::string&,
                                                                               std::string_view data) {
    return std::make_shared<ZuBinaryAsset>(ZuBinaryAsset{std::string(data)});
}

} // namespace ZuSdk
