// Templates, cloning with remapped references, scenes and the dump.

#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectDump.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "support/EngineFixture.h"

#include <fstream>

using namespace Engine;

namespace {

// Checks how JSON templates become prototype trees, how Instantiate copies them, and how scenes
// and the object dump build on both. The test components publish their fields through Reflect and
// are registered in SetUp under the names the JSON uses, which has to happen before a parse can
// look them up. A parse gives either a Template or a null pointer plus a message with the file and
// the JSON path. Tests that load through Resources or SceneManager first write their files below
// the fixture's data directory, which becomes the resource root.
enum class Mood { Calm = 0, Angry = 2 };

class Mover : public Behaviour {
public:
    float speed = 1;
    int hits = 0;
    // Written in JSON as the underlying number: 2 loads as Angry, and the dump gives 2 back.
    Mood mood = Mood::Calm;
    std::string label;
    glm::vec3 offset{0};
    Ref<Transform> target;
    Ref<GameObject> marker;
    // A path in this list names an object, but the reference lands on that object's Mover: "Body"
    // becomes the Mover on Body.
    std::vector<Ref<Mover>> friends;
    // Left out of Reflect, so neither JSON nor cloning carries it over. It counts the Awake calls
    // of this one copy.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }

    // The names given here are the keys a component's JSON may use besides type, enabled and
    // override; another key fails the parse. A field whose key is absent keeps its initial value,
    // so a Mover given only hits still has speed 1.
    template <class B>
    static void Reflect(B& b) {
        b.Field("speed", &Mover::speed)
            .Field("hits", &Mover::hits)
            .Field("mood", &Mover::mood)
            .Field("label", &Mover::label)
            .Field("offset", &Mover::offset)
            .Field("target", &Mover::target)
            .Field("marker", &Mover::marker)
            .Field("friends", &Mover::friends);
    }
};

// Leaves its scene as it wakes, as the game's services do.
class Keeper : public Mover {
public:
    void Awake() override {
        // Counts the wake-up first; the next call then takes the object out of the scene while
        // that scene's roots are still being woken.
        Mover::Awake();
        DontDestroyOnLoad(gameObject());
    }
    template <class B>
    static void Reflect(B& b) {
        // b has a dependent type, so the word template is required; without it the < after Inherit
        // would be read as less-than.
        b.template Inherit<Mover>();
    }
};

class FastMover : public Mover {
public:
    float boost = 2;
    template <class B>
    static void Reflect(B& b) {
        // Takes in Mover's fields before adding its own, so the JSON of a FastMover may set speed
        // and boost side by side.
        b.template Inherit<Mover>().Field("boost", &FastMover::boost);
    }
};

// The root Mover's values differ from the defaults (speed 4.5 against 1, hits 2 against 0), so a
// field that was skipped would show. Body's Mover is disabled and Head is inactive, which lets the
// tests follow the two flags separately through loading and cloning.
const char* kEnemy = R"({
  "name": "Enemy", "tag": "Enemy", "layer": 3,
  "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 2]},
  "components": [{"type": "Mover", "speed": 4.5, "hits": 2, "mood": 2, "label": "rex",
                  "offset": [0, 1, 0], "target": "Body/Head", "marker": "Body", "friends": ["Body"]}],
  "children": [
    {"name": "Body", "components": [{"type": "Mover", "target": "", "enabled": false}],
     "children": [{"name": "Head", "active": false}]}
  ]
})";

class TemplateTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        // This override replaces the fixture's SetUp, so the base version has to be called by
        // hand, and it goes first.
        EngineFixture::SetUp();
        TypeRegistry::Register<Mover>("Mover");
        TypeRegistry::Register<FastMover>("FastMover");
        TypeRegistry::Register<Keeper>("Keeper");
    }

    // The asset path is only a label here, and it is why the expected messages start with
    // Test/Enemy.json. The text is parsed before FromJson runs, so a syntax error in it never
    // reaches error; callers pass well-formed JSON.
    std::shared_ptr<Template> Parse(const std::string& text, std::string& error) {
        return Template::FromJson(Json::parse(text), "Test/Enemy.json", error);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        auto root = dataDir() / "assets";
        // An ofstream does not create directories, so without this a write to a new folder would
        // fail silently.
        std::filesystem::create_directories((root / relative).parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a load reads it.
        std::ofstream(root / relative) << text;
        Resources::SetRoot(root);
    }
};

} // namespace

// Looks at the prototype without instantiating it, so a failure here points at loading and not at
// cloning.
TEST_F(TemplateTest, LoadsEveryKindOfField) {
    std::string error;
    auto t = Parse(kEnemy, error);
    ASSERT_TRUE(t) << error;
    const GameObject& p = t->prototype();
    EXPECT_EQ(p.name(), "Enemy");
    EXPECT_EQ(p.tag(), "Enemy");
    EXPECT_EQ(p.layer(), 3);
    EXPECT_EQ(p.transform()->localPosition(), glm::vec3(1, 2, 3));
    const Mover* m = p.GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 4.5f);
    EXPECT_EQ(m->hits, 2);
    EXPECT_EQ(m->mood, Mood::Angry);
    EXPECT_EQ(m->label, "rex");
    EXPECT_EQ(m->offset, glm::vec3(0, 1, 0));
    // The string "Body/Head" has already become a reference to an object, so name() gives the last
    // part of the path.
    EXPECT_EQ(m->target->name(), "Head");
    EXPECT_EQ(m->marker->name(), "Body");
    ASSERT_EQ(m->friends.size(), 1u);
    EXPECT_EQ(m->friends[0]->name(), "Body");
    EXPECT_FALSE(p.child(0)->GetComponent<Mover>()->enabled());
    EXPECT_EQ(m->awakeCount, 0); // prototypes never wake up
}

// Copies twice, from the template to a and from the live a to b, because only a live object can be
// given a reference to something outside its tree. Targets inside the copied tree are swapped for
// their counterparts in the copy.
TEST_F(TemplateTest, CloneReferencesPointIntoTheClone) {
    std::string error;
    auto t = Parse(kEnemy, error);
    ASSERT_TRUE(t) << error;
    GameObject* outside = GameObject::Create("Outside");

    GameObject* a = Instantiate(*t);
    Mover* ma = a->GetComponent<Mover>();
    ma->marker = outside; // a reference that leaves the tree keeps its target when cloned
    GameObject* b = Instantiate(*a);
    Mover* mb = b->GetComponent<Mover>();

    EXPECT_EQ(a->name(), "Enemy(Clone)");
    EXPECT_EQ(ma->target.Get(), a->transform()->Find("Body/Head"));
    EXPECT_EQ(mb->target.Get(), b->transform()->Find("Body/Head"));
    EXPECT_EQ(mb->friends[0].Get(), b->transform()->Find("Body")->gameObject()->GetComponent<Mover>());
    EXPECT_EQ(mb->marker.Get(), outside);
    // Body's "target" is the clone root itself.
    EXPECT_EQ(b->transform()->Find("Body")->gameObject()->GetComponent<Mover>()->target.Get(), b->transform());
    // Find reaches inactive objects too, or Head could not be looked up here.
    EXPECT_FALSE(b->transform()->Find("Body/Head")->gameObject()->activeSelf());
    EXPECT_FALSE(b->child(0)->GetComponent<Mover>()->enabled());
    EXPECT_EQ(ma->awakeCount, 1);
    // a had already been woken when it was copied, yet b shows 1 and not 2: its count started from
    // 0. The line above shows that copying did not wake a again.
    EXPECT_EQ(mb->awakeCount, 1);
    EXPECT_EQ(b->transform()->localScale(), glm::vec3(2, 2, 2));

    // Component overload returns the matching component of the copy.
    Mover* mc = Instantiate(*ma);
    EXPECT_NE(mc, ma);
    // Passing a component copies its whole object tree, so mc has a Body/Head of its own to point
    // at.
    EXPECT_EQ(mc->target.Get(), mc->transform()->Find("Body/Head"));
}

TEST_F(TemplateTest, InheritedFieldsAndPlacement) {
    std::string error;
    auto t = Parse(R"({"name": "F", "components": [{"type": "FastMover", "speed": 3, "boost": 7}]})", error);
    ASSERT_TRUE(t) << error;
    Transform* parent = GameObject::Create("Parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    // The position is taken in world space even with a parent. The parent sits at x = 10 and the
    // object is asked for at x = 1, so its local x is 1 - 10 = -9. glm::quat takes w first, which
    // makes (1, 0, 0, 0) no rotation.
    GameObject* go = Instantiate(*t, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0), parent);
    auto* f = go->GetComponent<FastMover>();
    EXPECT_FLOAT_EQ(f->speed, 3);
    EXPECT_FLOAT_EQ(f->boost, 7);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 1);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -9);
}

// Each case holds one mistake, and the message must lead to it by JSON path with indexes from 0:
// the first component of the first child is /children/0/components/0.
TEST_F(TemplateTest, BadTemplatesFailWithFileAndPath) {
    struct Case {
        const char* name;
        std::string json;
        std::string message;
    };
    // The path ends at the offending key, or at the component itself when the key is what's
    // absent, as with a component without type. Values are not bent to fit: 1.5 for an int is an
    // error and does not become 1.
    const std::vector<Case> cases = {
        {"misspelt field", R"({"components": [{"type": "Mover", "sped": 1}]})",
         "Test/Enemy.json: /components/0/sped: unknown field 'sped' of type 'Mover'"},
        {"unknown type", R"({"children": [{"components": [{"type": "Mvoer"}]}]})",
         "Test/Enemy.json: /children/0/components/0/type: unknown component type 'Mvoer'"},
        {"missing child", R"({"components": [{"type": "Mover", "target": "Body/Hed"}]})",
         "Test/Enemy.json: /components/0/target: no object at path 'Body/Hed'"},
        {"wrong value type", R"({"components": [{"type": "Mover", "hits": "two"}]})",
         "Test/Enemy.json: /components/0/hits: expected a number, got a string"},
        {"fraction into int", R"({"components": [{"type": "Mover", "hits": 1.5}]})",
         "Test/Enemy.json: /components/0/hits: expected a whole number"},
        {"unknown node key", R"({"name": "X", "childs": []})", "Test/Enemy.json: /childs: unknown key 'childs'"},
        {"bad vector", R"({"transform": {"localPosition": [1, 2]}})",
         "Test/Enemy.json: /transform/localPosition: expected an array of 3 numbers"},
        {"layer out of range", R"({"layer": 40})", "Test/Enemy.json: /layer: a layer is 0-31"},
        {"component without type", R"({"components": [{"speed": 1}]})",
         "Test/Enemy.json: /components/0: a component needs a \"type\" string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Parse(c.json, error));
        // Searches for the message inside error, so extra text around it does not break the case.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(TemplateTest, ResourcesCacheTemplatesAndRefuseEscapes) {
    WriteAsset("Dino/Dino1.json", R"({"name": "Dino1"})");
    // Names are given without an extension and relative to the resource root.
    auto a = Resources::Load<Template>("Dino/Dino1");
    auto b = Resources::Load<Template>("Dino/Dino1");
    ASSERT_TRUE(a);
    // The same address twice means the second load reused the first Template instead of parsing
    // the file again.
    EXPECT_EQ(a.get(), b.get());
    // Has to exist before the failing loads, since their message is looked for at the end.
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Template>("Dino/Missing"));
    EXPECT_FALSE(Resources::Load<TextAsset>("../outside"));
    EXPECT_TRUE(log.Contains("no template 'Dino/Missing'"));
}

// The asset type picks the extension: JsonAsset finds Table.json and TextAsset finds Names.txt,
// though the calls name neither.
TEST_F(TemplateTest, JsonAndTextAssets) {
    WriteAsset("Data/Table.json", R"({"rows": [1, 2, 3]})");
    WriteAsset("Data/Broken.json", R"({"rows": [1, 2)");
    WriteAsset("Texts/Names.txt", "Rex|Tiny|Spike");
    auto table = Resources::Load<JsonAsset>("Data/Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value["rows"].size(), 3u);
    LogCapture log;
    // Unreadable JSON comes back as a null pointer and a log line, the same way a missing asset
    // does.
    EXPECT_FALSE(Resources::Load<JsonAsset>("Data/Broken"));
    EXPECT_TRUE(log.Contains("Broken.json is not valid JSON"));
    auto names = Resources::Load<TextAsset>("Texts/Names");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->text, "Rex|Tiny|Spike");
}

// A node with a template key starts as a copy of that template, and its own keys are laid over it:
// the name becomes MyHead and y becomes 5, while the Mover and Eye come from Parts/Head.
TEST_F(TemplateTest, NestedTemplateNodes) {
    WriteAsset("Parts/Head.json", R"({"name": "Head", "components": [{"type": "Mover", "speed": 9, "target": "Eye"}],
                                      "children": [{"name": "Eye"}]})");
    std::string error;
    auto t = Parse(R"({"name": "Body", "children": [{"template": "Parts/Head", "name": "MyHead",
                        "transform": {"localPosition": [0, 5, 0]}}],
                       "components": [{"type": "Mover", "target": "MyHead/Eye"}]})",
                   error);
    ASSERT_TRUE(t) << error;
    const GameObject& head = *t->prototype().child(0);
    EXPECT_EQ(head.name(), "MyHead");
    EXPECT_EQ(head.transform()->localPosition(), glm::vec3(0, 5, 0));
    // "Eye" is resolved from the root of the file that wrote it. Read from Body it would find
    // nothing, as Body's only child is MyHead.
    EXPECT_EQ(head.GetComponent<Mover>()->target->name(), "Eye");
    // Comparing the parent's address shows that the target is the Eye in this tree and not one in
    // the template it was copied from.
    EXPECT_EQ(head.GetComponent<Mover>()->target->gameObject()->parentObject(), &head);
    // The outer path uses the new name, so renaming must be done before the outer references are
    // resolved.
    EXPECT_EQ(t->prototype().GetComponent<Mover>()->target->name(), "Eye");
}

// With override true the entry edits the Mover the template brought along; with false it adds a
// second one.
TEST_F(TemplateTest, OverridingATemplatesComponentSetsItsFieldsInsteadOfAddingOne) {
    WriteAsset("Parts/Head.json", R"({"name": "Head", "components": [{"type": "Mover", "speed": 9, "target": "Eye"}],
                                      "children": [{"name": "Eye"}]})");
    std::string error;
    auto t = Parse(R"({"template": "Parts/Head", "components": [
                        {"type": "Mover", "override": true, "speed": 3},
                        {"type": "Mover", "override": false, "hits": 4}]})",
                   error);
    ASSERT_TRUE(t) << error;
    const GameObject& head = t->prototype();
    std::vector<const Mover*> movers;
    // Walks the whole list because two Movers are expected and their order matters: the template's
    // comes first, the added one after it.
    for (const auto& c : head.components())
        if (auto* m = dynamic_cast<const Mover*>(c.get())) movers.push_back(m);
    ASSERT_EQ(movers.size(), 2u); // the template's, overridden, and the one added
    // Three different speeds tell the sources apart: 9 from the template, 3 from the override and
    // 1 as the default of the added Mover.
    EXPECT_EQ(movers[0]->speed, 3);
    EXPECT_EQ(movers[0]->target->name(), "Eye"); // fields not named keep the template's values
    EXPECT_EQ(movers[1]->hits, 4);
    EXPECT_EQ(movers[1]->speed, 1);

    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    // The type has to match: a FastMover entry does not settle for the template's Mover, although
    // it derives from it. The number 1 is not taken as true either.
    const Case cases[] = {
        {"no template", R"({"components": [{"type": "Mover", "override": true}]})",
         "/components/0/override: nothing to override: the node's template has no 'Mover'"},
        {"type not in the template",
         R"({"template": "Parts/Head", "components": [{"type": "FastMover", "override": true}]})",
         "/components/0/override: nothing to override: the node's template has no 'FastMover'"},
        {"not a switch", R"({"template": "Parts/Head", "components": [{"type": "Mover", "override": 1}]})",
         "/components/0/override: expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(Parse(c.json, why));
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
    }
}

TEST_F(TemplateTest, SceneLoadsOverFramesAndKeepsPersistentObjects) {
    WriteAsset("Scenes/Arena.json", R"({"objects": [
        {"name": "Ground", "components": [{"type": "Mover", "marker": "Camera/Rig"}]},
        {"name": "Camera", "children": [{"name": "Rig"}]}]})");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Mover>();
    DontDestroyOnLoad(keeper);
    // A Ref and not a plain pointer, because the object goes away with its scene; the Ref then
    // tests false, where a pointer would dangle.
    Ref<GameObject> old = GameObject::Create("OldStuff");

    std::vector<std::string> loaded;
    SceneManager::AddSceneLoadedListener([&](Scene& s) { loaded.push_back(s.name()); });
    auto load = SceneManager::LoadSceneAsync("Arena");
    Frames(1);
    EXPECT_FALSE(load->isDone);
    EXPECT_TRUE(old); // the old scene stays while the new one is built
    // The second frame makes the switch: the old scene goes, the new one becomes active and the
    // listener runs once.
    Frames(1);
    ASSERT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(loaded, std::vector<std::string>{"Arena"});
    EXPECT_FALSE(old);
    Scene* arena = SceneManager::GetActiveScene();
    EXPECT_EQ(arena->name(), "Arena");
    GameObject* ground = arena->FindRoot("Ground");
    ASSERT_NE(ground, nullptr);
    // In a scene a path starts among the scene's roots, so Ground can name an object below Camera,
    // which stands later in the list.
    EXPECT_EQ(ground->GetComponent<Mover>()->marker->name(), "Rig");
    EXPECT_EQ(ground->GetComponent<Mover>()->awakeCount, 1);
    EXPECT_TRUE(ground->activeInHierarchy());
    // Surviving the switch in the persistent scene does not wake an object a second time.
    EXPECT_EQ(keeper->GetComponent<Mover>()->awakeCount, 1);
    // Two Movers are alive now, and the search returns the one in the active scene, not the
    // persistent one.
    EXPECT_EQ(FindObjectOfType<Mover>(), ground->GetComponent<Mover>());
}

// Keepers leave the root list while it is being woken. A plain index would skip objects: once
// StoreA leaves slot 0, Plain1 slides into it and the next index, 1, is already StoreB.
TEST_F(TemplateTest, EveryRootWakesWhenRootsBeforeItLeaveTheScene) {
    WriteAsset("Scenes/Services.json", R"({"objects": [
        {"name": "StoreA", "components": [{"type": "Keeper"}]},
        {"name": "Plain1", "components": [{"type": "Mover"}]},
        {"name": "StoreB", "components": [{"type": "Keeper"}]},
        {"name": "StoreC", "components": [{"type": "Keeper"}]},
        {"name": "Plain2", "components": [{"type": "Mover"}]}]})");
    auto load = SceneManager::LoadSceneAsync("Services");
    Frames(2);
    ASSERT_TRUE(load->isDone);
    Scene* scene = SceneManager::GetActiveScene();
    for (const char* name : {"Plain1", "Plain2"}) {
        GameObject* plain = scene->FindRoot(name);
        ASSERT_NE(plain, nullptr) << name;
        EXPECT_TRUE(plain->activeInHierarchy()) << name;
        // Exactly 1: a skipped root would show 0 and one visited again would show 2.
        EXPECT_EQ(plain->GetComponent<Mover>()->awakeCount, 1) << name;
    }
    for (const char* name : {"StoreA", "StoreB", "StoreC"}) {
        // The stores are looked up in the persistent scene, where their own Awake has sent them.
        GameObject* store = SceneManager::PersistentScene()->FindRoot(name);
        ASSERT_NE(store, nullptr) << name;
        EXPECT_EQ(store->GetComponent<Keeper>()->awakeCount, 1) << name;
    }
}

// Covers a scene with no file and one whose file does not load.
TEST_F(TemplateTest, MissingOrBadSceneKeepsTheCurrentOne) {
    WriteAsset("Scenes/Broken.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
    Ref<GameObject> stay = GameObject::Create("Stay");
    LogCapture log;
    for (const char* name : {"Nowhere", "Broken"}) {
        auto load = SceneManager::LoadSceneAsync(name);
        Frames(2);
        // isDone is set on failure too, so code waiting on it is released and must read failed to
        // know how the load went.
        EXPECT_TRUE(load->isDone);
        EXPECT_TRUE(load->failed);
        EXPECT_TRUE(stay);
    }
    EXPECT_TRUE(log.Contains("Scenes/Broken.json: /objects/0/components/0/type: unknown component type 'Nope'"));
}

TEST_F(TemplateTest, DumpListsFieldsAndReferencePaths) {
    std::string error;
    auto t = Parse(kEnemy, error);
    ASSERT_TRUE(t) << error;
    GameObject* go = Instantiate(*t);
    Json dump = DumpObject(*go);
    EXPECT_EQ(dump["name"], "Enemy(Clone)");
    EXPECT_EQ(dump["components"][0]["type"], "Mover");
    // The dump writes a reference as a path that begins with the root's own name, unlike the
    // template JSON, where the same target is "Body/Head".
    EXPECT_EQ(dump["components"][0]["target"], "Enemy(Clone)/Body/Head");
    EXPECT_EQ(dump["components"][0]["mood"], 2);
    EXPECT_EQ(dump["children"][0]["components"][0]["enabled"], false);
}
