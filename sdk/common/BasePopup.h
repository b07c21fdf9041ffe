#pragma once
// BasePopup<T>: a self-contained popup built on first use by SingletonTemplate<T>::INSTANCE()
// (usually from the template its TemplateAttribute names), shown with data and destroyed when
// closed; the next INSTANCE() builds it again.
//
//     class PopupReward : public KelvoCommon::BasePopup<PopupReward> {
//     public:
//         static inline const KelvoCommon::TemplateAttribute templateAttribute{"UI/Popups/PopupReward"};
//     protected:
//         void PopupShowBegin() override { label->SetText(std::to_string(GetData<int>("gold", 0))); }
//     };
//     PopupReward::INSTANCE()->Show({{"gold", 250}});
//     ...
//     PopupReward::INSTANCE()->Close();
//
// Show: stores the data (replacing the last), activates `body` and the popup, stops a running
// close, calls PopupShowBegin (which may Close the popup again: then Show stops), stretches
// the popup over its parent, then scales `body` from 0 to 1 and calls PopupShowComplete at the
// end (at once without a body or with animScaleWhenShow off).
// Close: scales `body` from 1 to 0 and destroys the popup's object at the end, or destroys it
// at once. A Show before that end stops the close, so the popup stays.
// Both animations run on unscaled time, so they play while the game is paused.
// Subclasses registered for templates list these fields with b.template Inherit<BasePopup<T>>().

#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "sdk/common/PopupAdvancedConfig.h"
#include "sdk/common/PopupData.h"
#include "sdk/common/SingletonTemplate.h"

#include <any>
#include <map>
#include <string>
#include <type_traits>

namespace KelvoCommon {

template <class T>
class BasePopup : public SingletonTemplate<T> {
public:
    PopupAdvancedConfig advancedConfig;
    Engine::Ref<Engine::GameObject> body; // scaled in and out; optional

    template <class B>
    static void Reflect(B& b) {
        b.Field("body", &BasePopup::body)
            .Property(
                "animScaleWhenShow", [](const BasePopup& p) { return p.advancedConfig.animScaleWhenShow; },
                [](BasePopup& p, bool v) { p.advancedConfig.animScaleWhenShow = v; })
            .Property(
                "animScaleWhenClose", [](const BasePopup& p) { return p.advancedConfig.animScaleWhenClose; },
                [](BasePopup& p, bool v) { p.advancedConfig.animScaleWhenClose = v; })
            .Property(
                "timeAnimScaleShow", [](const BasePopup& p) { return p.advancedConfig.timeAnimScaleShow; },
                [](BasePopup& p, float v) { p.advancedConfig.timeAnimScaleShow = v; })
            .Property(
                "timeAnimScaleClose", [](const BasePopup& p) { return p.advancedConfig.timeAnimScaleClose; },
                [](BasePopup& p, float v) { p.advancedConfig.timeAnimScaleClose = v; });
    }

    virtual void Show(const PopupData& datas = {}) {
        dataDic.clear();
        for (const auto& [key, value] : datas) dataDic[key] = value;
        if (Engine::GameObject* b = body.Get()) b->SetActive(true);
        this->gameObject()->SetActive(true);
        closing = false;
        tweenerClose.Cancel();
        tweenerShow.Cancel();
        PopupShowBegin();
        if (closing || this->IsDestroyPending()) return;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(this->transform())) rect->Stretch();
        Engine::GameObject* b = body.Get();
        if (!b || !advancedConfig.animScaleWhenShow) {
            PopupShowComplete();
            return;
        }
        tweenerShow = Engine::Tween::Scale(b->transform(), glm::vec3(1.0f), advancedConfig.timeAnimScaleShow)
                          .SetFrom(glm::vec3(0.0f))
                          .SetIgnoreTimeScale()
                          .SetLink(this)
                          .OnComplete([this] { PopupShowComplete(); });
    }

    virtual void Close() {
        if (closing || this->IsDestroyPending()) return;
        tweenerShow.Cancel();
        Engine::GameObject* b = body.Get();
        if (!b || !advancedConfig.animScaleWhenClose) {
            Engine::Destroy(this->gameObject());
            return;
        }
        closing = true;
        tweenerClose = Engine::Tween::Scale(b->transform(), glm::vec3(0.0f), advancedConfig.timeAnimScaleClose)
                           .SetFrom(glm::vec3(1.0f))
                           .SetIgnoreTimeScale()
                           .SetLink(this)
                           .OnComplete([this] {
                               closing = false;
                               Engine::Destroy(this->gameObject());
                           });
    }

    // A close animation is running.
    bool IsClosing() const { return closing; }

protected:
    virtual void PopupShowBegin() {}
    virtual void PopupShowComplete() {}

    // The value the last Show stored under `key` as a V; `def` when it is absent or holds
    // another type (logged). Text given as a literal reads as std::string, and numbers convert
    // between arithmetic types.
    template <class V>
    V GetData(const std::string& key, V def) const {
        auto it = dataDic.find(key);
        if (it == dataDic.end()) return def;
        const std::any& value = it->second;
        if (const V* exact = std::any_cast<V>(&value)) return *exact;
        if constexpr (std::is_same_v<V, std::string>) {
            if (const char* const* text = std::any_cast<const char*>(&value)) return *text ? std::string(*text) : def;
        }
        if constexpr (std::is_arithmetic_v<V>) {
            if (auto converted = ConvertNumber<V, int, long, long long, unsigned, float, double, bool>(value))
                return *converted;
        }
        Engine::Log::Warning(ClassName<T>() + ": popup data \"" + key + "\" has another type; the default is used");
        return def;
    }

    std::map<std::string, std::any> dataDic;

private:
    template <class V, class... Candidates>
    static std::optional<V> ConvertNumber(const std::any& value) {
        std::optional<V> out;
        ((out = out ? out : ConvertFrom<V, Candidates>(value)), ...);
        return out;
    }
    template <class V, class From>
    static std::optional<V> ConvertFrom(const std::any& value) {
        if (const From* v = std::any_cast<From>(&value)) return static_cast<V>(*v);
        return std::nullopt;
    }

    bool closing = false;
    Engine::TweenHandle tweenerClose;
    Engine::TweenHandle tweenerShow;
};

} // namespace KelvoCommon
