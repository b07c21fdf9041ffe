#pragma once
// ZuButton: a Button that restyles itself between an enabled and a disabled look. At creation
// it records the enabled look (colour and sprite of every image in imageAll, colour and text of
// every label in textAll, outline colour of every label in outlineTextAll) into the base…
// lists; the disabled look is configured index-aligned in the other lists. An index beyond a
// look list's length leaves that property as it is, so a look may restyle only some entries.
// goActives show only when enabled, goInActives only when disabled.
//
// Set interactable through ZuInteractable so the look follows; a tab strip (ZuButtonSlide)
// calls SetupAll directly to show its current tab in the disabled look while it stays
// clickable.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace ZuSdk {

class ZuButton : public Engine::Button {
public:
    std::vector<Engine::Ref<Engine::Image>> imageAll;
    std::vector<Engine::Ref<Engine::Text>> textAll;
    std::vector<Engine::Ref<Engine::Text>> outlineTextAll;
    // The disabled look.
    std::vector<Engine::Color> colorImageAll;
    std::vector<Engine::SpriteRef> spriteImageAll;
    std::vector<Engine::Color> colorTextAll;
    std::vector<std::string> valueTextAll;
    std::vector<Engine::Color> colorOutlineTextAll;
    std::vector<Engine::Ref<Engine::GameObject>> goActives;
    std::vector<Engine::Ref<Engine::GameObject>> goInActives;
    // The enabled look, recorded in Awake.
    std::vector<Engine::Color> baseColorImageAll;
    std::vector<Engine::SpriteRef> baseSpriteImageAll;
    std::vector<Engine::Color> baseColorTextAll;
    std::vector<std::string> baseValueTextAll;
    std::vector<Engine::Color> baseColorOutlineTextAll;

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Engine::Button>();
        b.Field("imageAll", &ZuButton::imageAll)
            .Field("textAll", &ZuButton::textAll)
            .Field("outlineTextAll", &ZuButton::outlineTextAll)
            .Field("colorImageAll", &ZuButton::colorImageAll)
            .Field("spriteImageAll", &ZuButton::spriteImageAll)
            .Field("colorTextAll", &ZuButton::colorTextAll)
            .Field("valueTextAll", &ZuButton::valueTextAll)
            .Field("colorOutlineTextAll", &ZuButton::colorOutlineTextAll)
            .Field("goActives", &ZuButton::goActives)
            .Field("goInActives", &ZuButton::goInActives);
    }

    bool ZuInteractable() const { return interactable; }
    // A different value sets the flag and the matching look; the same value does nothing.
    void ZuInteractable(bool value);
    // Shows the enabled (true) or disabled (false) look; the flag is left alone.
    void SetupAll(bool isEnable);
    // After the flag was changed directly: the look of the current flag.
    void OnInteractableChanged() { SetupAll(interactable); }

    void Awake() override;
};

} // namespace ZuSdk
