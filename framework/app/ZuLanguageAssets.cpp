/*
 * Connects the localisation hooks to the registered ZuAssetManager. LoadFromBundle turns a path
 * into one of its lookups, and OnLocalizeChange picks a label's material for the current language
 * and writes it through Apply. Both ask for the manager on each call, so one registered later is
 * picked up.
 */
#include "framework/app/ZuLanguageAssets.h"

#include "framework/services/ZuLanguage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace ZuSdk {

ZuLanguageAsset ZuLanguageBundlesManager::LoadFromBundle(const std::string& path, const std::string& /*assetType*/) {
    ZuAssetManager* assets = ZuAssetManager::singleton.Get();
    const size_t slash = path.find('/');
    if (!assets || slash == std::string::npos) return {};
    // Only the first slash splits, so "fonts/a/b" asks for the font "a/b".
    const std::string kind = path.substr(0, slash), name = path.substr(slash + 1);
    if (name.empty()) return {};
    if (kind == kFonts) {
        // A null result falls through to the empty asset, so callers never receive a variant
        // holding a null pointer.
        if (auto font = assets->GetFontByName(name)) return font;
    } else if (kind == kTextFonts) {
        if (auto font = assets->GetTextFontByName(name)) return font;
    } else if (kind == kTextMaterials) {
        if (auto material = assets->GetTextFontMaterialByName(name)) return material;
    }
    return {};
}

void ZuLanguageTextChangeMaterial::Apply(Engine::Text& text, const ZuTextMaterial& material) {
    text.bold = material.bold;
    text.outlineWidth = material.outlineWidth;
    text.outlineColor = material.outlineColor;
}

void ZuLanguageTextChangeMaterial::OnLocalizeChange() {
    // Looked up only while the reference is empty, so a label assigned in the scene takes
    // precedence.
    if (!txtLabel) txtLabel = gameObject()->GetComponent<Engine::Text>();
    ZuAssetManager* assets = ZuAssetManager::singleton.Get();
    Engine::Text* text = txtLabel.Get();
    // Equal lengths make the index found in languageCodes valid for materialNames.
    if (!assets || !text || languageCodes.empty() || languageCodes.size() != materialNames.size()) return;
    const std::string language = ZuLanguage::CurrentLanguage();
    const auto it = std::find(languageCodes.begin(), languageCodes.end(), language);
    if (it == languageCodes.end()) {
        Apply(*text, mainMaterial);
        return;
    }
    const auto material = assets->GetTextFontMaterialByName(materialNames[size_t(it - languageCodes.begin())]);
    Apply(*text, material ? *material : mainMaterial);
}

} // namespace ZuSdk
