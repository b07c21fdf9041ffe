/*
 * Switches a button's images, labels and outlines between two looks held in parallel lists. Awake
 * records the enabled look, ZuInteractable changes the flag, and SetupAll copies the matching look
 * onto the targets. Awake must run before SetupAll(true), since until then the recorded lists are
 * empty and no colour, sprite or text would be restored.
 */
#include "framework/ui/ZuButton.h"

namespace ZuSdk {

void ZuButton::Awake() {
    baseColorImageAll.clear();
    baseSpriteImageAll.clear();
    for (const auto& ref : imageAll) {
        const Engine::Image* img = ref.Get();
        // A missing image still gets an entry, so that entry i of the recorded lists belongs to
        // imageAll[i].
        baseColorImageAll.push_back(img ? img->color : Engine::Color());
        baseSpriteImageAll.push_back(img ? img->sprite : Engine::SpriteRef());
    }
    baseColorTextAll.clear();
    baseValueTextAll.clear();
    for (const auto& ref : textAll) {
        const Engine::Text* txt = ref.Get();
        baseColorTextAll.push_back(txt ? txt->color : Engine::Color());
        baseValueTextAll.push_back(txt ? txt->text : std::string());
    }
    baseColorOutlineTextAll.clear();
    for (const auto& ref : outlineTextAll) {
        const Engine::Text* txt = ref.Get();
        baseColorOutlineTextAll.push_back(txt ? txt->outlineColor : Engine::Color());
    }
}

void ZuButton::ZuInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    SetupAll(value);
}

namespace {

template <class T>
const T* At(const std::vector<T>& list, size_t i) {
    // The result points into the list, so it must be used before the list changes.
    return i < list.size() ? &list[i] : nullptr;
}

} // namespace

void ZuButton::SetupAll(bool isEnable) {
    for (const auto& go : goActives)
        if (Engine::GameObject* g = go.Get()) g->SetActive(isEnable);
    for (const auto& go : goInActives)
        if (Engine::GameObject* g = go.Get()) g->SetActive(!isEnable);
    // The recorded lists have an entry for each target present at Awake, so enabling also rewrites
    // those that the shorter disabled lists left alone.
    const auto& colorImages = isEnable ? baseColorImageAll : colorImageAll;
    const auto& spriteImages = isEnable ? baseSpriteImageAll : spriteImageAll;
    for (size_t i = 0; i < imageAll.size(); ++i) {
        Engine::Image* img = imageAll[i].Get();
        if (!img) continue;
        if (const Engine::Color* c = At(colorImages, i)) img->color = *c;
        if (const Engine::SpriteRef* s = At(spriteImages, i)) img->sprite = *s;
    }
    const auto& colorTexts = isEnable ? baseColorTextAll : colorTextAll;
    const auto& valueTexts = isEnable ? baseValueTextAll : valueTextAll;
    for (size_t i = 0; i < textAll.size(); ++i) {
        Engine::Text* txt = textAll[i].Get();
        if (!txt) continue;
        if (const Engine::Color* c = At(colorTexts, i)) txt->color = *c;
        if (const std::string* v = At(valueTexts, i)) txt->SetText(*v);
    }
    const auto& colorOutlines = isEnable ? baseColorOutlineTextAll : colorOutlineTextAll;
    for (size_t i = 0; i < outlineTextAll.size(); ++i) {
        Engine::Text* txt = outlineTextAll[i].Get();
        if (!txt) continue;
        if (const Engine::Color* c = At(colorOutlines, i)) txt->outlineColor = *c;
    }
}

} // namespace ZuSdk
