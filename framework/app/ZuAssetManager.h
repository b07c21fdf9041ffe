#pragma once
// ZuAssetManager: an overridable provider of fonts and text materials by name, for the
// localisation hooks (ZuLanguageBundlesManager, ZuLanguageTextChangeMaterial). The base class
// finds nothing; a game that ships per-language fonts derives from it, overrides the lookups
// and calls Initialize(). `singleton` is null until then, and the hooks then do nothing. An
// override may take them from a content package: ZuAssetPackage::LoadAsset<ZuFontAsset> and
// <ZuTextMaterial> read them from json entries (framework/packages, docs/packages.md).
//
// Our text renderer draws one font family, so a "font" names the family and weight, and a text
// material the outline and weight that a label takes on.

#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/render/Color.h"

#include <memory>
#include <string>

namespace ZuSdk {

struct ZuFontAsset {
    std::string name;
    bool bold = false;
};

struct ZuTextMaterial {
    std::string name;
    bool bold = true;
    float outlineWidth = 0;
    Engine::Color outlineColor{0, 0, 0, 1};
};

class ZuAssetManager : public Engine::Behaviour {
public:
    // The initialized provider of this runtime, or none.
    static inline Engine::RegisteredInstance<ZuAssetManager> singleton;

    virtual void Initialize() { Engine::InstanceSlot<ZuAssetManager>::Set(this); }
    virtual std::shared_ptr<const ZuFontAsset> GetFontByName(const std::string& /*fname*/) { return nullptr; }
    virtual std::shared_ptr<const ZuFontAsset> GetTextFontByName(const std::string& /*fname*/) { return nullptr; }
    virtual std::shared_ptr<const ZuTextMaterial> GetTextFontMaterialByName(const std::string& /*mname*/) {
        return nullptr;
    }

    void OnDestroy() override {
        if (singleton.Get() == this) Engine::InstanceSlot<ZuAssetManager>::Set(nullptr);
    }
};

} // namespace ZuSdk
