#pragma once
// Named-asset holders (ZuSdk::Lua) for scripts that look scene objects up by name. The base
// finds nothing; the button, scene-object, image and input-field holders answer the first
// entry of `assets` whose object is named `name` (nullptr when none is). The other holders only
// keep their data for the scripts that read it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZuSdk::Lua {

class ZuLuaAsset : public Engine::Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    virtual Engine::Object* FindAsset(std::string_view name);
};

// A holder of `assets` of one kind, found by their objects' names.
template <class T>
class ZuLuaNamedAssets : public ZuLuaAsset {
public:
    std::vector<Engine::Ref<T>> assets;

    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaNamedAssets::assets);
    }

    Engine::Object* FindAsset(std::string_view name) override {
        for (const auto& ref : assets) {
            T* asset = ref.Get();
            if (asset && NameOf(*asset) == name) return asset;
        }
        return nullptr;
    }

private:
    static const std::string& NameOf(const Engine::GameObject& go) { return go.name(); }
    static const std::string& NameOf(const Engine::Component& c) { return c.gameObject()->name(); }
};

class ZuLuaButtonAsset : public ZuLuaNamedAssets<Engine::Button> {};
class ZuLuaGameObjectAsset : public ZuLuaNamedAssets<Engine::GameObject> {};
class ZuLuaImageAsset : public ZuLuaNamedAssets<Engine::Image> {};
class ZuLuaInputFieldAsset : public ZuLuaNamedAssets<Engine::InputField> {};

// Data-only holders.
class ZuLuaTextAsset : public ZuLuaAsset {
public:
    std::vector<Engine::Ref<Engine::Text>> assets;
    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaTextAsset::assets);
    }
};

class ZuLuaTextFileAsset : public ZuLuaAsset {
public:
    std::vector<std::string> assets; // resource paths of text files
    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaTextFileAsset::assets);
    }
};

class ZuLuaObjectAsset : public ZuLuaAsset {
public:
    std::vector<Engine::Ref<Engine::Component>> assets;
    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaObjectAsset::assets);
    }
};

class ZuLuaBehaviourAsset : public ZuLuaAsset {
public:
    std::vector<Engine::Ref<Engine::Behaviour>> assets;
    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaBehaviourAsset::assets);
    }
};

class ZuLuaAnimationCurveAsset : public ZuLuaAsset {
public:
    std::vector<Engine::Json> animationCurves; // key lists as the scene wrote them
    template <class B>
    static void Reflect(B& b) {
        b.Field("animationCurves", &ZuLuaAnimationCurveAsset::animationCurves);
    }
};

class ZuLuaAnimationAsset : public ZuLuaAsset {
public:
    std::vector<Engine::Json> animations;
    template <class B>
    static void Reflect(B& b) {
        b.Field("animations", &ZuLuaAnimationAsset::animations);
    }
};

class ZuLuaSkeletonAsset : public ZuLuaAsset {
public:
    std::vector<std::string> assets; // resource paths of skeleton models
    template <class B>
    static void Reflect(B& b) {
        b.Field("assets", &ZuLuaSkeletonAsset::assets);
    }
};

// Registers every holder type for templates.
void RegisterLuaAssetTypes();

} // namespace ZuSdk::Lua
