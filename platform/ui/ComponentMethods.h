#pragma once
// ComponentMethods: named methods that data can call on components — the receivers of
// animator clip events ("OnLayerOpenDone"), like functions called by name from an animation.
// A type registers a method once:
//   ComponentMethods::Register<ZuLayer>("OnLayerOpenDone", &ZuLayer::OnLayerOpenDone);
// Invoke calls the method on every component of an object whose type is, or derives from, a
// registering type (virtual methods dispatch as usual; a component answers a name once even
// when a base and a subclass both registered it). Register at start-up; main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class GameObject;

class ComponentMethods {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "methods are registered on component types");
        Add(std::move(name), [method](Component& c) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*method)();
            return true;
        });
    }

    // Calls `name` on the matching components of `object`, in component order; returns how
    // many were called. An exception from a method is logged and the others still run.
    static int Invoke(GameObject& object, std::string_view name);
    static bool IsRegistered(std::string_view name);

private:
    static void Add(std::string name, std::function<bool(Component&)> call);
};

} // namespace Engine
