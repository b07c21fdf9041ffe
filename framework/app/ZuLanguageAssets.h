#pragma once
// The localisation package's asset hooks over ZuAssetManager.
//
// ZuLanguageBundlesManager::LoadFromBundle("fonts/NAME") answers the font NAME;
// "textfonts/NAME" the text font, "textmaterials/NAME" the text material; anything else,
// no asset manager, or a lookup that finds nothing answers an empty asset.
//
// ZuLanguageTextChangeMaterial switches a label's material with the language: the current
// language's index in `languageCodes` picks the material named at the same index of
// `materialNames` (mainMaterial when the manager has no such material, or the language is not
// listed). Without an asset manager, or with missing, empty or unequal arrays, it does nothing.

#include "framework/app/ZuAssetManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace ZuSdk {

using ZuLanguageAsset =
    std::variant<std::monostate, std::shared_ptr<const ZuFontAsset>, std::shared_ptr<const ZuTextMaterial>>;

class ZuLanguageBundlesManager {
public:
    static constexpr const char* kFonts = "fonts";
    static constexpr const char* kTextFonts = "textfonts";
    static constexpr const char* kTextMaterials = "textmaterials";

    // `assetType` is the kind the package asks for; the path's first part decides the lookup.
    static ZuLanguageAsset LoadFromBundle(const std::string& path, const std::string& assetType = "");
};

class ZuLanguageTextChangeMaterial : public Engine::Behaviour {
public:
    std::vector<std::string> languageCodes;
    std::vector<std::string> materialNames; // same length as languageCodes
    ZuTextMaterial mainMaterial;
    Engine::Ref<Engine::Text> txtLabel;

    template <class B>
    static void Reflect(B& b) {
        b.Field("languageCodes", &ZuLanguageTextChangeMaterial::languageCodes)
            .Field("materialNames", &ZuLanguageTextChangeMaterial::materialNames)
            .Field("txtLabel", &ZuLanguageTextChangeMaterial::txtLabel);
    }

    void OnLocalizeChange();
    // The material a label shows now (for tests and dumps).
    static void Apply(Engine::Text& text, const ZuTextMaterial& material);
};

} // namespace ZuSdk
