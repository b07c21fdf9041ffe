#pragma once
// Binding a layer's buttons to its handlers. The listeners hold a Ref to the layer, so a
// click that arrives after the layer is gone does nothing.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

namespace Dino {

// Adds `handler` (a member function of T) to the Button on `object` (or the button itself).
template <class T>
void BindButton(Engine::Button* button, T* owner, void (T::*handler)()) {
    if (!button || !owner) return;
    Engine::Ref<T> self(owner);
    button->onClick.AddListener([self, handler] {
        if (T* t = self.Get()) (t->*handler)();
    });
}

template <class T>
void BindButton(const Engine::Ref<Engine::GameObject>& object, T* owner, void (T::*handler)()) {
    if (object) BindButton(object->GetComponent<Engine::Button>(), owner, handler);
}

template <class T>
void BindButton(const Engine::Ref<Engine::Button>& button, T* owner, void (T::*handler)()) {
    BindButton(button.Get(), owner, handler);
}

} // namespace Dino
