#include "game/screens/UIAppearClip.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ComponentMethods.h"

namespace Dino {

void UIAppearClip::OnEnable() {
    // A trigger waits while the animator is not yet enabled, so component order does not matter.
    if (Engine::Animator* animator = GetComponent<Engine::Animator>()) animator->SetTrigger(clip);
}

void UIAppearClip::OnAppearClipDone() {
    if (hideAtEnd) gameObject()->SetActive(false);
}

void UIAppearClip::RegisterMethods() {
    Engine::ComponentMethods::Register<UIAppearClip>("OnAppearClipDone", &UIAppearClip::OnAppearClipDone);
}

} // namespace Dino
