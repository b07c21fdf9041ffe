/*
 * Checks how a path names a font or material, and how the current language picks the outline
 * material of a label. A small asset manager serves a fixed set of names, and Install() is called
 * partway through each test so that the state without a manager is covered first. The current
 * language is static state, which the fixture resets around each test.
 */
#include "framework/app/ZuLanguageAssets.h"
#include "framework/services/ZuLanguage.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace ZuSdk {
namespace {

// Serves two materials and one font of each kind.
class TestAssets : public ZuAssetManager {
public:
    std::shared_ptr<const ZuFontAsset> GetFontByName(const std::string& name) override {
        return name == "Main" ? std::make_shared<ZuFontAsset>(ZuFontAsset{"Main", false}) : nullptr;
    }
    std::shared_ptr<const ZuFontAsset> GetTextFontByName(const std::string& name) override {
        return name == "Title" ? std::make_shared<ZuFontAsset>(ZuFontAsset{"Title", true}) : nullptr;
    }
    std::shared_ptr<const ZuTextMaterial> GetTextFontMaterialByName(const std::string& name) override {
        // The second and third values are the bold flag and the outline width, which the label
        // test expects to find on the text.
        static const std::map<std::string, ZuTextMaterial> materials = {
            {"Thai Outline", {"Thai Outline", false, 4, {1, 0, 0, 1}}},
            {"Arabic Outline", {"Arabic Outline", true, 2, {0, 1, 0, 1}}}};
        const auto it = materials.find(name);
        return it == materials.end() ? nullptr : std::make_shared<ZuTextMaterial>(it->second);
    }
};

class LanguageAssetsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ZuLanguage::Reset();
    }
    void TearDown() override {
        ZuLanguage::Reset();
        EngineFixture::TearDown();
    }
    TestAssets* Install() {
        auto* assets = Engine::GameObject::Create("Assets")->AddComponent<TestAssets>();
        assets->Initialize();
        return assets;
    }
    // Gives an empty name for an empty result, an asset of another kind or a null pointer, so a
    // wrong kind fails the name check instead of throwing.
    template <class T>
    static std::string NameOf(const ZuLanguageAsset& asset) {
        const auto* held = std::get_if<std::shared_ptr<const T>>(&asset);
        return held && *held ? (*held)->name : "";
    }
};

TEST_F(LanguageAssetsTest, LoadFromBundleByPathKind) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ZuLanguageBundlesManager::LoadFromBundle("fonts/Main")))
        << "no asset manager";
    Install();
    EXPECT_EQ(NameOf<ZuFontAsset>(ZuLanguageBundlesManager::LoadFromBundle("fonts/Main")), "Main");
    EXPECT_EQ(NameOf<ZuFontAsset>(ZuLanguageBundlesManager::LoadFromBundle("textfonts/Title")), "Title");
    EXPECT_EQ(NameOf<ZuTextMaterial>(ZuLanguageBundlesManager::LoadFromBundle("textmaterials/Thai Outline")),
              "Thai Outline");
    // The folder part selects the kind and the rest is the name. "textfonts/Main" finds nothing
    // because Main exists only among the plain fonts, and a path without a folder or a name finds
    // nothing either.
    for (const char* nothing : {"fonts/Missing", "sounds/Main", "fonts", "fonts/", "", "textfonts/Main"})
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ZuLanguageBundlesManager::LoadFromBundle(nothing)))
            << nothing;
}

TEST_F(LanguageAssetsTest, TheLanguageChoosesTheLabelsMaterial) {
    auto* go = Engine::GameObject::Create("Label");
    Engine::Text* text = go->AddComponent<Engine::Text>();
    auto* change = go->AddComponent<ZuLanguageTextChangeMaterial>();
    // The two lists are matched by index: Arabic is entry 1, so it takes "Arabic Outline" with
    // width 2 and bold. Hindi is listed but its material does not exist, and English is not
    // listed; both fall back to the main material with width 8.
    change->languageCodes = {"Thai", "Arabic", "Hindi"};
    change->materialNames = {"Thai Outline", "Arabic Outline", "Missing"};
    change->mainMaterial = {"Main", true, 8, {0, 0, 0, 1}};

    ZuLanguage::SetCurrentLanguage("Thai");
    change->OnLocalizeChange();
    EXPECT_EQ(text->outlineWidth, 0) << "no asset manager: nothing changes";

    Install();
    struct Case {
        const char* language;
        float outline;
        bool bold;
    } cases[] = {{"Thai", 4, false}, {"Arabic", 2, true}, {"Hindi", 8, true}, {"English", 8, true}};
    for (const Case& c : cases) {
        ZuLanguage::SetCurrentLanguage(c.language);
        // Reset to a width no material has, since Hindi and English both expect 8 and a skipped
        // change would otherwise go unnoticed.
        text->outlineWidth = -1;
        change->OnLocalizeChange();
        EXPECT_EQ(text->outlineWidth, c.outline) << c.language;
        EXPECT_EQ(text->bold, c.bold) << c.language;
    }
    // Leaves three codes but two names. The language is still English, which would set 8 if the
    // lists matched, so -1 shows that the change was skipped.
    change->materialNames.pop_back();
    text->outlineWidth = -1;
    change->OnLocalizeChange();
    EXPECT_EQ(text->outlineWidth, -1) << "arrays of different lengths: nothing changes";
}

} // namespace
} // namespace ZuSdk
