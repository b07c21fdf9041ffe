/*
 * Keeps one table of component types for the whole process, found by name or by C++ type, and
 * converts rotations and layer masks to and from JSON. Add creates or rebuilds an entry and hands
 * it to a builder that fills in the fields; both Find overloads then read the same entry.
 */
#include "platform/engine/TypeRegistry.h"

#include "platform/engine/Log.h"

#include <map>

namespace Engine {
namespace {

// byName owns the entries through unique_ptr, so the raw pointers in byType and the references
// from Add stay valid as the maps grow. std::less<> lets Find search with a string_view without
// building a string.
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::map<std::type_index, TypeInfo*> byType;
    TypeInfo rejected; // returned for refused registrations so builders stay harmless
};

Registry& R() {
    // Built on first use, so a registration made during static initialisation also finds a
    // constructed table.
    static Registry r;
    return r;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type,
                            std::function<std::unique_ptr<Component>()> create) {
    Registry& r = R();
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        if (it->second->type != type) {
            Log::Error("TypeRegistry: the name '" + name + "' is taken by another type; registration ignored");
            // Clears the fields an earlier refused builder left in the shared scratch entry.
            r.rejected = TypeInfo{};
            return r.rejected;
        }
        // The entry object is reused, so TypeInfo pointers already given out stay valid; pointers
        // to its fields do not. Clearing drops fields that the new registration no longer
        // declares.
        it->second->fields.clear();
        it->second->create = std::move(create);
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    info->create = std::move(create);
    TypeInfo& ref = *info;
    r.byType[type] = info.get();
    r.byName.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto it = R().byType.find(type);
    return it == R().byType.end() ? nullptr : it->second;
}

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::discarded: return "nothing";
        case Json::value_t::binary: return "binary data";
        // Signed, unsigned and floating-point values all end up here.
        default: return "a number";
    }
}

bool FieldCodec<glm::quat>::Read(const Json& j, glm::quat& out, FieldReadContext& ctx) {
    // Read into a local first, so a failed read leaves `out` as it was.
    glm::vec3 euler;
    if (!FieldCodec<glm::vec3>::Read(j, euler, ctx)) return false;
    out = Transform::EulerToQuat(euler);
    return true;
}

Json FieldCodec<glm::quat>::Write(const glm::quat& v, FieldWriteContext& ctx) {
    return FieldCodec<glm::vec3>::Write(Transform::QuatToEuler(v), ctx);
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& out, FieldReadContext& ctx) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<int64_t>() >= 0)) {
        out.value = static_cast<uint32_t>(j.get<uint64_t>());
        return true;
    }
    if (!j.is_array()) return ctx.Fail(std::string("expected layer names or a bit mask, got ") + JsonTypeName(j));
    // Collected apart from `out`, so one unknown entry fails the read without changing the
    // caller's mask. ["X", 3] sets the bit of the layer named X and bit 3.
    LayerMask mask;
    for (const auto& name : j) {
        int layer = -1;
        if (name.is_string()) layer = LayerMask::NameToLayer(name.get<std::string>());
        if (name.is_number_integer() && name.get<int64_t>() >= 0 && name.get<int64_t>() < 32) layer = name.get<int>();
        if (layer < 0) return ctx.Fail("unknown layer " + name.dump());
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

Json FieldCodec<LayerMask>::Write(const LayerMask& v, FieldWriteContext&) {
    Json names = Json::array();
    for (int i = 0; i < 32; ++i)
        if (v.Contains(i)) {
            std::string name = LayerMask::LayerToName(i);
            // A layer without a name is written as its number, which Read accepts back.
            names.push_back(name.empty() ? Json(i) : Json(name));
        }
    return names;
}

std::string FieldWriteContext::PathOf(const GameObject* object) {
    std::string path = object->name();
    // Prepends each ancestor up to the root: c under b under a gives "a/b/c".
    for (const GameObject* p = object->parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
    return path;
}

void RegisterEngineTypes() {
    TypeRegistry::Register<Transform>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

} // namespace Engine
