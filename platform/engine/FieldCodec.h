#pragma once
// How one field type is read from a template, copied into a clone and written to a dump.
// Specialise FieldCodec<T> for a new field type (sprites, clips, colours…) in the layer that
// defines it:
//   static bool Read(const Json&, T& out, FieldReadContext&);   // false after ctx.Fail(...)
//   static Json Write(const T&, FieldWriteContext&);
//   static void Copy(const T& from, T& to, CloneContext&);     // remaps references

#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

using Json = nlohmann::ordered_json;

class FieldReadContext {
public:
    std::string file;     // resource file, for messages
    std::string jsonPath; // JSON pointer of the value being read
    // Finds an object by path within the document being loaded; nullptr when missing.
    std::function<GameObject*(std::string_view)> resolve;
    std::string error; // the first failure, "file: /json/path: what"

    bool Fail(const std::string& what) {
        if (error.empty()) error = file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what;
        return false;
    }
};

class FieldWriteContext {
public:
    // The object's path from its scene root ("Root/Child"), for references in dumps.
    static std::string PathOf(const GameObject* object);
};

class CloneContext {
public:
    void Map(const Object* from, Object* to) { map_[from] = to; }
    // The clone of `from` when it lies inside the cloned hierarchy, else nullptr.
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

const char* JsonTypeName(const Json& j);

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, FieldReadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail(std::string("expected true or false, got ") + JsonTypeName(j));
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, FieldWriteContext&) { return v; }
    static void Copy(bool from, bool& to, CloneContext&) { to = from; }
};

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static bool Read(const Json& j, T& out, FieldReadContext& ctx) {
        if (!j.is_number()) return ctx.Fail(std::string("expected a number, got ") + JsonTypeName(j));
        if constexpr (std::is_integral_v<T>) {
            const double d = j.get<double>();
            if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d > static_cast<double>(std::numeric_limits<T>::max()))
                return ctx.Fail("expected a whole number in range, got " + j.dump());
            out = j.is_number_integer() ? j.get<T>() : static_cast<T>(d);
        } else {
            out = j.get<T>();
        }
        return true;
    }
    static Json Write(T v, FieldWriteContext&) { return v; }
    static void Copy(T from, T& to, CloneContext&) { to = from; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
    using U = std::underlying_type_t<T>;
    static bool Read(const Json& j, T& out, FieldReadContext& ctx) {
        U u{};
        if (!FieldCodec<U>::Read(j, u, ctx)) return false;
        out = static_cast<T>(u);
        return true;
    }
    static Json Write(T v, FieldWriteContext&) { return static_cast<U>(v); }
    static void Copy(T from, T& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) return ctx.Fail(std::string("expected a string, got ") + JsonTypeName(j));
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, FieldWriteContext&) { return v; }
    static void Copy(const std::string& from, std::string& to, CloneContext&) { to = from; }
};

template <>
struct FieldCodec<Json> {
    static bool Read(const Json& j, Json& out, FieldReadContext&) {
        out = j;
        return true;
    }
    static Json Write(const Json& v, FieldWriteContext&) { return v; }
    static void Copy(const Json& from, Json& to, CloneContext&) { to = from; }
};

// glm vectors are arrays of exactly N numbers.
template <glm::length_t N, class T, glm::qualifier Q>
struct FieldCodec<glm::vec<N, T, Q>> {
    using V = glm::vec<N, T, Q>;
    static bool Read(const Json& j, V& out, FieldReadContext& ctx) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N))
            return ctx.Fail("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
        V v;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) return ctx.Fail("expected an array of numbers, got " + j.dump());
            v[i] = j[i].get<T>();
        }
        out = v;
        return true;
    }
    static Json Write(const V& v, FieldWriteContext&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(const V& from, V& to, CloneContext&) { to = from; }
};

// Rotations are written as Euler angles in degrees [x, y, z] (see Transform); clones copy the
// quaternion itself so that nothing is lost to the conversion.
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const Json& j, glm::quat& out, FieldReadContext& ctx);
    static Json Write(const glm::quat& v, FieldWriteContext& ctx);
    static void Copy(const glm::quat& from, glm::quat& to, CloneContext&) { to = from; }
};

// A layer mask is an array of layer names (["Ground", "Bonus"]) or the raw bit mask.
template <>
struct FieldCodec<LayerMask> {
    static bool Read(const Json& j, LayerMask& out, FieldReadContext& ctx);
    static Json Write(const LayerMask& v, FieldWriteContext& ctx);
    static void Copy(const LayerMask& from, LayerMask& to, CloneContext&) { to = from; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, FieldReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail(std::string("expected an array, got ") + JsonTypeName(j));
        std::vector<T> items(j.size());
        const std::string base = ctx.jsonPath;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.jsonPath = base + "/" + std::to_string(i);
            if (!FieldCodec<T>::Read(j[i], items[i], ctx)) return false;
        }
        ctx.jsonPath = base;
        out = std::move(items);
        return true;
    }
    static Json Write(const std::vector<T>& v, FieldWriteContext& ctx) {
        Json a = Json::array();
        for (const T& item : v) a.push_back(FieldCodec<T>::Write(item, ctx));
        return a;
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CloneContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldCodec<T>::Copy(from[i], to[i], ctx);
    }
};

// A reference is the path of an object within the template or scene being loaded ("" is the
// template's root, "Panel/BtPlay" a descendant); for a component type, that object's component.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, FieldReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.Fail(std::string("expected an object path or null, got ") + JsonTypeName(j));
        const std::string path = j.get<std::string>();
        GameObject* go = ctx.resolve ? ctx.resolve(path) : nullptr;
        if (!go) return ctx.Fail("no object at path '" + path + "'");
        if constexpr (std::is_same_v<T, GameObject>) {
            out = go;
        } else {
            T* c = go->GetComponent<T>();
            if (!c) return ctx.Fail("object '" + path + "' has no component of the referenced type");
            out = c;
        }
        return true;
    }
    static Json Write(const Ref<T>& v, FieldWriteContext&) {
        T* p = v.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return FieldWriteContext::PathOf(p);
        } else {
            return FieldWriteContext::PathOf(p->gameObject());
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CloneContext& ctx) {
        T* p = from.Get();
        Object* mapped = p ? ctx.Find(static_cast<const Object*>(p)) : nullptr;
        to = mapped ? Ref<T>(static_cast<T*>(mapped)) : from;
    }
};

} // namespace Engine
