/*
 * Turns JSON object nodes into GameObject trees, for templates and for whole scenes. TreeBuilder
 * first builds the objects and components and queues each JSON block of fields in pending_;
 * ReadFields then fills those fields, once the objects that references may name exist. BuildObject
 * runs both passes over one node, while BuildScene shares one builder among its roots so that they
 * can refer to each other. The queue holds raw pointers into the JSON document and into the tree,
 * so both must outlive ReadFields. On failure a message is handed back through the error argument
 * and the unfinished tree is dropped.
 */
#include "platform/engine/Template.h"

#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TypeRegistry.h"

#include <set>

namespace Engine {
namespace {

// One JSON object whose keys are to be written into one component in the second pass. It owns
// neither: the component belongs to the tree and the node to the parsed document. Moving the
// owning unique_ptr into a parent or a scene leaves the object where it is, so the pointer stays
// good.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* node;
    std::string jsonPath;
};

// Finds "a/b/c" under `root` ("" is root itself).
GameObject* FindUnder(GameObject* root, std::string_view path) {
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

} // namespace

// The loader works in two passes: first the whole tree with its components, so that
// references can point anywhere in it; then the fields.
class TreeBuilder {
public:
    TreeBuilder(std::string file) { ctx_.file = std::move(file); }

    // Builds the node and, by recursion, its children; on failure it returns null and the partly
    // built tree dies with its unique_ptr. The path is the JSON position used in messages and
    // grows on the way down: a template's root has "", its first child "/children/0", that child's
    // second component "/children/0/components/1".
    std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& path) {
        ctx_.jsonPath = path;
        if (!node.is_object()) {
            ctx_.Fail(std::string("expected an object node, got ") + JsonTypeName(node));
            return nullptr;
        }
        static const std::set<std::string, std::less<>> keys = {"name",      "active",     "tag",      "layer",
                                                                "transform", "components", "children", "template"};
        for (const auto& [key, value] : node.items()) {
            if (!keys.contains(key)) {
                ctx_.jsonPath = path + "/" + key;
                ctx_.Fail("unknown key " + Quote(key) +
                          " (a node has name, active, tag, layer, transform, components, children, template)");
                return nullptr;
            }
        }

        std::unique_ptr<GameObject> go = MakeBase(node, path);
        if (!go) return nullptr;
        if (!ApplyHeader(*go, node, path)) return nullptr;

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) {
                ctx_.jsonPath = path + "/components";
                ctx_.Fail("expected an array of components");
                return nullptr;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& cj = (*it)[i];
                const std::string cpath = path + "/components/" + std::to_string(i);
                ctx_.jsonPath = cpath;
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    ctx_.Fail("a component needs a \"type\" string");
                    return nullptr;
                }
                const std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::Find(typeName);
                ctx_.jsonPath = cpath + "/type";
                if (!type) {
                    ctx_.Fail("unknown component type " + Quote(typeName));
                    return nullptr;
                }
                if (auto ov = cj.find("override"); ov != cj.end()) {
                    // Sets fields of the template's own component of this type instead of adding one.
                    ctx_.jsonPath = cpath + "/override";
                    if (!ov->is_boolean()) {
                        ctx_.Fail("expected true or false");
                        return nullptr;
                    }
                    // A value of false acts like a missing key: control falls through and a new
                    // component is created.
                    if (ov->get<bool>()) {
                        Component* base = nullptr;
                        for (const auto& existing : go->components_)
                            if (TypeRegistry::Of(*existing) == type) {
                                base = existing.get();
                                break;
                            }
                        // Earlier entries of this same list may already be in components_, so in a
                        // node without a template one of them could match; the second test rules
                        // that out.
                        if (!base || !node.contains("template")) {
                            ctx_.Fail("nothing to override: the node's template has no " + Quote(typeName));
                            return nullptr;
                        }
                        // Queued against the component the clone already has, so the keys listed
                        // here replace the template's values and the others keep theirs.
                        pending_.push_back({base, type, &cj, cpath});
                        continue;
                    }
                }
                if (!type->create) {
                    ctx_.Fail("component type " + Quote(typeName) + " is abstract");
                    return nullptr;
                }
                std::unique_ptr<Component> c = type->create();
                if (dynamic_cast<Transform*>(c.get())) {
                    ctx_.Fail("a transform goes in \"transform\", not in \"components\"");
                    return nullptr;
                }
                c->gameObject_ = go.get();
                // Queue before attaching: the std::move below empties c, and c.get() would then
                // give null.
                pending_.push_back({c.get(), type, &cj, cpath});
                go->Attach(std::move(c));
            }
        }

        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) {
                ctx_.jsonPath = path + "/children";
                ctx_.Fail("expected an array of child nodes");
                return nullptr;
            }
            for (size_t i = 0; i < it->size(); ++i) {
                // The index counts this node's own array. With a template, the clone's children
                // are already in children_, so "/children/0" can end up behind them as a later
                // child.
                std::unique_ptr<GameObject> child = BuildNode((*it)[i], path + "/children/" + std::to_string(i));
                if (!child) return nullptr;
                child->parent_ = go.get();
                go->children_.push_back(std::move(child));
            }
        }
        return go;
    }

    // Second pass; `resolve` maps reference paths to objects of the finished tree.
    bool ReadFields(std::function<GameObject*(std::string_view)> resolve) {
        ctx_.resolve = std::move(resolve);
        // Entries run in the order they were queued: a node's transform, then its components, then
        // its children. The first failure ends the pass but leaves earlier fields written, so a
        // caller must discard the tree on false.
        for (const PendingFields& p : pending_) {
            for (const auto& [key, value] : p.node->items()) {
                // The first pass has already used these keys; without the skip they would be
                // looked up as fields.
                if (key == "type" || key == "override") continue;
                ctx_.jsonPath = p.jsonPath + "/" + key;
                if (key == "enabled") {
                    // The switch is a member of Behaviour, so the cast decides whether this
                    // component has one; for other components the key is an error.
                    auto* b = dynamic_cast<Behaviour*>(p.component);
                    bool enabled = true;
                    if (!b) return ctx_.Fail("type " + Quote(p.type->name) + " has no enabled switch");
                    if (!FieldCodec<bool>::Read(value, enabled, ctx_)) return false;
                    b->enabled_ = enabled;
                    continue;
                }
                const FieldInfo* field = p.type->FindField(key);
                if (!field) return ctx_.Fail("unknown field " + Quote(key) + " of type " + Quote(p.type->name));
                if (!field->read(*p.component, value, ctx_)) return false;
            }
        }
        return true;
    }

    const std::string& error() const { return ctx_.error; }
    void Fail(const std::string& path, const std::string& what) {
        ctx_.jsonPath = path;
        ctx_.Fail(what);
    }

private:
    // Supplies the object that the rest of BuildNode adds to: a clone of the named template, or a
    // new object with a transform of the requested type. Null means that the error is already
    // recorded.
    std::unique_ptr<GameObject> MakeBase(const Json& node, const std::string& path) {
        if (auto it = node.find("template"); it != node.end()) {
            ctx_.jsonPath = path + "/template";
            if (!it->is_string()) {
                ctx_.Fail("expected a template path");
                return nullptr;
            }
            auto source = Resources::Load<Template>(it->get<std::string>());
            if (!source) {
                ctx_.Fail("template " + Quote(it->get<std::string>()) + " could not be loaded");
                return nullptr;
            }
            CloneContext map;
            // The prototype already had its own fields read and its references resolved under its
            // own root, so this node's queued fields land on top of finished values.
            return ObjectCloner::Clone(source->prototype(), map);
        }
        // An object is made around its transform, so the type must be known before the object
        // exists. A "transform" that is not an object is passed over here and rejected later by
        // ApplyHeader.
        std::string typeName = "Transform";
        if (auto t = node.find("transform"); t != node.end() && t->is_object() && t->contains("type")) {
            ctx_.jsonPath = path + "/transform/type";
            if (!(*t)["type"].is_string()) {
                ctx_.Fail("expected a type name");
                return nullptr;
            }
            typeName = (*t)["type"].get<std::string>();
        }
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // An unregistered name, a type without create and a component that is not a Transform all
        // make the cast below yield null, so one message covers the three.
        std::unique_ptr<Component> c = type && type->create ? type->create() : nullptr;
        if (!dynamic_cast<Transform*>(c.get())) {
            ctx_.jsonPath = path + "/transform/type";
            ctx_.Fail("unknown transform type " + Quote(typeName));
            return nullptr;
        }
        // The cast above proved the type, so static_cast is enough here, and release hands
        // ownership over to the Transform pointer. The name given here stands until ApplyHeader
        // finds a "name".
        return GameObject::MakeDetached("GameObject", std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
    }

    // Writes only the keys that are present, so a clone keeps the template's name, tag, layer and
    // active state where the node is silent. These are set at once, while the transform's fields
    // wait for the second pass.
    bool ApplyHeader(GameObject& go, const Json& node, const std::string& path) {
        if (auto it = node.find("name"); it != node.end()) {
            ctx_.jsonPath = path + "/name";
            if (!FieldCodec<std::string>::Read(*it, go.name_, ctx_)) return false;
        }
        if (auto it = node.find("tag"); it != node.end()) {
            ctx_.jsonPath = path + "/tag";
            if (!FieldCodec<std::string>::Read(*it, go.tag_, ctx_)) return false;
        }
        if (auto it = node.find("layer"); it != node.end()) {
            ctx_.jsonPath = path + "/layer";
            // Read into a local first so that a number out of range does not reach the object: 31
            // is stored, 32 and -1 fail.
            int layer = 0;
            if (!FieldCodec<int>::Read(*it, layer, ctx_)) return false;
            if (layer < 0 || layer > 31) return ctx_.Fail("a layer is 0-31");
            go.layer_ = layer;
        }
        if (auto it = node.find("active"); it != node.end()) {
            ctx_.jsonPath = path + "/active";
            if (!FieldCodec<bool>::Read(*it, go.activeSelf_, ctx_)) return false;
        }
        if (auto it = node.find("transform"); it != node.end()) {
            ctx_.jsonPath = path + "/transform";
            if (!it->is_object()) return ctx_.Fail("expected an object");
            // The object is asked for its type because in a clone the transform comes from the
            // template, not from this node. It already exists by now, so a "type" naming another
            // one cannot be honoured.
            const TypeInfo* type = TypeRegistry::Of(*go.transform());
            if (!type) return ctx_.Fail("the transform type is not registered");
            if (it->contains("type") && (*it)["type"] != type->name)
                return ctx_.Fail("a template instance keeps its transform type " + Quote(type->name));
            pending_.push_back({go.transform(), type, &*it, path + "/transform"});
        }
        return true;
    }

    FieldReadContext ctx_;
    std::vector<PendingFields> pending_;
};

// --- Template ---------------------------------------------------------------------------------

Template::~Template() = default;

std::shared_ptr<Template> Template::FromJson(const Json& node, const std::string& file, std::string& error) {
    std::unique_ptr<GameObject> root = TemplateLoader::BuildObject(node, file, error);
    if (!root) return nullptr;
    // The constructor is private, and std::make_shared could not reach it.
    std::shared_ptr<Template> t(new Template());
    // LoadResource passes the name with its extension, so path() gives "Dino/Dino1001.json" for
    // the resource "Dino/Dino1001".
    t->path_ = file;
    t->prototype_ = std::move(root);
    return t;
}

std::shared_ptr<Template> Template::LoadResource(const std::string& path) {
    auto file = Resources::Locate(path, {".json"});
    if (!file) {
        Log::Warning("Resources: no template '" + path + "'");
        return nullptr;
    }
    auto text = Resources::ReadText(*file);
    // With exceptions turned off, parse returns a discarded value for bad JSON. Text that could
    // not be read gets the same value, so one test handles both.
    Json node = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
    if (node.is_discarded()) {
        Log::Error("Resources: template " + path + ".json is not valid JSON");
        return nullptr;
    }
    std::string error;
    auto t = FromJson(node, path + ".json", error);
    if (!t) Log::Error("Resources: template failed to load: " + error);
    return t;
}

std::unique_ptr<GameObject> TemplateLoader::BuildObject(const Json& node, const std::string& file, std::string& error) {
    TreeBuilder builder(file);
    std::unique_ptr<GameObject> root = builder.BuildNode(node, "");
    GameObject* r = root.get();
    // The || keeps ReadFields from running after a failed build, when pending_ may point at
    // components already destroyed. The raw pointer r stays valid during the call because root
    // still owns the tree.
    if (!root || !builder.ReadFields([r](std::string_view p) { return FindUnder(r, p); })) {
        error = builder.error();
        return nullptr;
    }
    return root;
}

std::unique_ptr<Scene> TemplateLoader::BuildScene(const std::string& name, std::string& error) {
    const std::string resource = "Scenes/" + name;
    auto file = Resources::Locate(resource, {".json"});
    if (!file) {
        error = "no scene file " + resource + ".json";
        return nullptr;
    }
    auto text = Resources::ReadText(*file);
    Json doc = text ? Json::parse(*text, nullptr, false) : Json(Json::value_t::discarded);
    // The order matters: contains and the [] lookup come after the test that doc is an object.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = resource + ".json: expected {\"objects\": [...]}";
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    // ReadFields runs once, after the loop, so a field in the first object can refer to the last
    // one. doc is declared before the builder and therefore outlives the pointers queued into it.
    TreeBuilder builder(resource + ".json");
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        std::unique_ptr<GameObject> root = builder.BuildNode(objects[i], "/objects/" + std::to_string(i));
        if (!root) {
            error = builder.error();
            return nullptr;
        }
        GameObject::SetSceneRecursive(root.get(), scene.get());
        scene->roots_.push_back(std::move(root));
    }
    Scene* s = scene.get();
    auto resolve = [s](std::string_view p) -> GameObject* {
        // The first step picks a root and the rest is searched below it: "Canvas/Panel/Icon" finds
        // the root "Canvas", then "Panel/Icon" under it. Without a slash, substr takes the whole
        // path as the root's name.
        const size_t slash = p.find('/');
        GameObject* root = s->FindRoot(p.substr(0, slash));
        if (!root || slash == std::string_view::npos) return root;
        return FindUnder(root, p.substr(slash + 1));
    };
    if (!builder.ReadFields(resolve)) {
        error = builder.error();
        return nullptr;
    }
    return scene;
}

} // namespace Engine
