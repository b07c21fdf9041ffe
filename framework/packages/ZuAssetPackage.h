#pragma once
// ZuAssetPackage: one loaded content package (see ZuPackageFormat.h) and the assets decoded
// from it, by entry name:
//
//   std::shared_ptr<ZuAssetPackage> pack = ZuAssetPackage::FromBytes("demo_pack", bytes);
//   std::shared_ptr<const Engine::Sprite> card = pack->LoadAsset<Engine::Sprite>("DemoCard");
//
// Asset types and the entries they read: Engine::TextAsset (text, valid UTF-8),
// Engine::JsonAsset (json), Engine::Sprite (image), ZuBinaryAsset (bytes, or any entry), and for
// a ZuAssetManager that serves its lookups from a package, ZuFontAsset (json
// {"name": "Title", "bold": true}) and ZuTextMaterial (json {"name": "Outline", "bold": true,
// "outlineWidth": 6, "outlineColor": "#1B1B24FF"}; missing members keep their defaults).
// LoadAsset gives null for a missing entry, an entry of another type, data that does not decode,
// and after Unload. An asset is decoded once; later loads share it.
//
// Ownership: assets are reference-counted. Unloading with the loaded assets also takes the
// package's sprites off every UI image showing them (they then draw nothing), as a destroyed
// texture would; any holder of an asset still has a valid object until it lets go, so unloading
// an asset in use never leaves a dangling picture. Main thread only.

#include "framework/app/ZuAssetManager.h"
#include "framework/packages/ZuPackageFormat.h"
#include "platform/engine/Resources.h"
#include "platform/render/Sprite.h"

#include <map>
#include <optional>
#include <typeindex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZuSdk {

struct ZuBinaryAsset {
    std::string bytes;
};

template <class T>
struct ZuPackageAssetType; // which entries T reads, and how: specialised below

class ZuAssetPackage {
public:
    // nullptr, with `error` saying why, when `bytes` is no well-formed package.
    static std::shared_ptr<ZuAssetPackage> FromBytes(std::string name, std::string bytes, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    bool unloaded() const { return unloaded_; }
    bool Contains(const std::string& entry) const;
    std::vector<std::string> GetAllAssetNames() const;

    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& entry) {
        std::shared_ptr<const void> asset = Load(entry, typeid(T), ZuPackageAssetType<T>::kType, &Decode<T>);
        return std::static_pointer_cast<const T>(asset);
    }

    // Frees the package's bytes; with `unloadAllLoadedObjects` also its decoded assets (see above).
    void Unload(bool unloadAllLoadedObjects);

private:
    using Decoder = std::shared_ptr<const void> (*)(const std::string& entry, std::string_view data);
    template <class T>
    static std::shared_ptr<const void> Decode(const std::string& entry, std::string_view data) {
        return ZuPackageAssetType<T>::Decode(entry, data);
    }
    std::shared_ptr<const void> Load(const std::string& entry, std::type_index type,
                                     std::optional<ZuPackageEntryType> wanted, Decoder decode);

    std::string name_;
    std::string bytes_;
    ZuPackageIndex index_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> loaded_;
    bool unloaded_ = false;
};

template <>
struct ZuPackageAssetType<Engine::TextAsset> {
    static constexpr std::optional<ZuPackageEntryType> kType = ZuPackageEntryType::Text;
    static std::shared_ptr<const Engine::TextAsset> Decode(const std::string& entry, std::string_view data);
};
template <>
struct ZuPackageAssetType<Engine::JsonAsset> {
    static constexpr std::optional<ZuPackageEntryType> kType = ZuPackageEntryType::Json;
    static std::shared_ptr<const Engine::JsonAsset> Decode(const std::string& entry, std::string_view data);
};
template <>
struct ZuPackageAssetType<Engine::Sprite> {
    static constexpr std::optional<ZuPackageEntryType> kType = ZuPackageEntryType::Image;
    static std::shared_ptr<const Engine::Sprite> Decode(const std::string& entry, std::string_view data);
};
template <>
struct ZuPackageAssetType<ZuFontAsset> {
    static constexpr std::optional<ZuPackageEntryType> kType = ZuPackageEntryType::Json;
    static std::shared_ptr<const ZuFontAsset> Decode(const std::string& entry, std::string_view data);
};
template <>
struct ZuPackageAssetType<ZuTextMaterial> {
    static constexpr std::optional<ZuPackageEntryType> kType = ZuPackageEntryType::Json;
    static std::shared_ptr<const ZuTextMaterial> Decode(const std::string& entry, std::string_view data);
};
// Any entry's raw bytes.
template <>
struct ZuPackageAssetType<ZuBinaryAsset> {
    static constexpr std::optional<ZuPackageEntryType> kType = std::nullopt;
    static std::shared_ptr<const ZuBinaryAsset> Decode(const std::string& entry, std::string_view data);
};

} // namespace ZuSdk
