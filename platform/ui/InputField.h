#pragma once
// InputField: a one-line text entry. Pressing it selects it (the EventSystem then sends it
// typed text and editing keys, and SDL text input is started for on-screen keyboards);
// pressing elsewhere, Enter or Escape ends the edit. `textComponent` shows the text (with a
// caret while selected), `placeholder` shows while the text is empty. characterLimit 0 means
// no limit (counted in UTF-8 characters).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace Engine {

enum class EditKey;

class InputField : public Behaviour {
public:
    std::string text;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    template <class B>
    static void Reflect(B& b) {
        b.Field("text", &InputField::text)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("interactable", &InputField::interactable);
    }

    bool isFocused() const { return focused_; }
    void SetText(std::string value);
    // Called by the EventSystem.
    void OnSelect();
    void OnDeselect();
    void InsertText(std::string_view utf8);
    void HandleKey(EditKey key);

    void LateUpdate() override; // shows the text, caret and placeholder
    void OnDisable() override;

private:
    bool focused_ = false;
    std::string shown_;
};

} // namespace Engine
