#pragma once
// Components without behaviour, kept so scenes that carry them still load: the web build's
// keyboard helpers, a text-field and a line-renderer wrapper. Each is a plain Behaviour.

#include "platform/engine/Component.h"

namespace ZuSdk {

class ZuInputfield : public Engine::Behaviour {};
class ZuLineRenderer : public Engine::Behaviour {};
class ZuWebGLKeyboardController : public Engine::Behaviour {};
class ZuWebGLKeyboardItem : public Engine::Behaviour {
public:
    // Selecting the field needs no on-screen keyboard here.
    void OnSelect() {}
};
class ZuButtonKeyboard : public Engine::Behaviour {};
class ZuButtonKeyboardManager : public Engine::Behaviour {};

} // namespace ZuSdk
