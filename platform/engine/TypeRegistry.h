#pragma once
// The reflection table: each component type registers its name, a factory and its fields
// once. The same table loads templates and scenes, clones live objects and dumps state.
//
//   class Mover : public Behaviour {
//   public:
//       float speed = 1;
//       Ref<Transform> target;
//       template <class B> static void Reflect(B& b) { b.Field("speed", &Mover::speed).Field("target", &Mover::target);
//       }
//   };
//   TypeRegistry::Register<Mover>("Mover");
//
// A subclass lists its base's fields with `b.template Inherit<Base>()` inside its Reflect.
// Behaviours get the "enabled" key for free. Register types at start-up, before loading.

#include "platform/engine/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldReadContext&)> read;
    std::function<Json(const Component&, FieldWriteContext&)> write;
    std::function<void(const Component& from, Component& to, CloneContext&)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view field) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or one of its bases");
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](Component& c, const Json& j, FieldReadContext& ctx) {
            return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, FieldWriteContext& ctx) {
            return FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
        };
        f.copy = [member](const Component& from, Component& to, CloneContext& ctx) {
            FieldCodec<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, ctx);
        };
        Add(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter (for state with invariants, like a transform).
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter) {
        using V = std::decay_t<std::invoke_result_t<Getter, const T&>>;
        FieldInfo f;
        f.name = std::move(name);
        f.read = [getter, setter](Component& c, const Json& j, FieldReadContext& ctx) {
            T& obj = static_cast<T&>(c);
            V v = std::invoke(getter, obj);
            if (!FieldCodec<V>::Read(j, v, ctx)) return false;
            std::invoke(setter, obj, v);
            return true;
        };
        f.write = [getter](const Component& c, FieldWriteContext& ctx) {
            return FieldCodec<V>::Write(std::invoke(getter, static_cast<const T&>(c)), ctx);
        };
        f.copy = [getter, setter](const Component& from, Component& to, CloneContext& ctx) {
            T& dst = static_cast<T&>(to);
            V v = std::invoke(getter, dst);
            FieldCodec<V>::Copy(std::invoke(getter, static_cast<const T&>(from)), v, ctx);
            std::invoke(setter, dst, v);
        };
        Add(std::move(f));
        return *this;
    }

    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        Base::Reflect(*this);
        return *this;
    }

private:
    void Add(FieldInfo f) {
        for (auto& existing : info_->fields)
            if (existing.name == f.name) {
                existing = std::move(f); // a subclass may redeclare a base field
                return;
            }
        info_->fields.push_back(std::move(f));
    }
    TypeInfo* info_;
};

class TypeRegistry {
public:
    // Registers T under `name` and runs T::Reflect when T has one. Registering the same type
    // again rebuilds its entry; reusing a name for another type is refused with a log line.
    template <class T>
    static TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        std::function<std::unique_ptr<Component>()> create;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            create = [] {
                auto* c = new T();
                if constexpr (std::is_base_of_v<Behaviour, T>) c->handlesTriggers_ = HandlesTriggers<T>();
                return std::unique_ptr<Component>(c);
            };
        TypeInfo& info = Add(std::move(name), typeid(T), std::move(create));
        TypeBuilder<T> builder(info);
        if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
        return builder;
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Of(const Component& component) { return Find(typeid(component)); }

private:
    static TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
};

// Registers the engine's own component types (Transform). Safe to call more than once.
void RegisterEngineTypes();

} // namespace Engine
