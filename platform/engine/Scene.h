#pragma once
// Scenes: named sets of root objects loaded from "Scenes/<name>" data files.
// Loading is asynchronous: the file is read and its objects built (inactive) in the frame
// after the request, and in the next frame the old scene is unloaded, the new one becomes the
// active scene, its objects wake up, and the scene-loaded listeners run. Objects marked with
// DontDestroyOnLoad live in a separate scene that is never unloaded.

#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    // True once the scene is live: its objects are awake and take part in frames.
    bool isLoaded() const { return live_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t rootCount() const { return roots_.size(); }
    // Root by index (< rootCount()), for per-frame walks that must not allocate.
    GameObject* root(size_t index) const { return roots_[index].get(); }
    // Root by name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    friend class SceneSystem;
    friend class TemplateLoader;
    friend class TreeBuilder;

    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of one load request. Shared with the caller; read it, do not keep it for long.
struct SceneLoad {
    std::string sceneName;
    float progress = 0; // 0 requested, 0.9 built, 1 active
    bool isDone = false;
    bool failed = false; // the file was missing or bad; the old scene stays
};

class SceneManager {
public:
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static std::shared_ptr<const SceneLoad> LoadSceneAsync(const std::string& name);
    // Listeners run after a loaded scene became active. Returns a token for Remove.
    static int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(int token);
    // Listeners run once a requested scene is built, before any of its objects wakes: the
    // place to adjust authored fields (automation). Same tokens as above; Remove with this one.
    static int AddSceneBuiltListener(std::function<void(Scene&)> listener);
    static void RemoveSceneBuiltListener(int token);
};

// Finds the first component of type T on an active object of the live scenes (the persistent
// scene last); nullptr when there is none. Walks every object: use it on first use, not per frame.
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// ---------------------------------------------------------------------------------------------

class SceneSystem {
public:
    SceneSystem();
    ~SceneSystem();

    Scene* active() const { return active_.get(); }
    Scene* persistent() const { return persistent_.get(); }
    std::shared_ptr<const SceneLoad> RequestLoad(const std::string& name);
    // Runs at the start of every frame: advances pending loads by one stage.
    void ProcessLoads();
    int AddListener(std::function<void(Scene&)> listener);
    void RemoveListener(int token);
    int AddBuiltListener(std::function<void(Scene&)> listener);
    void RemoveBuiltListener(int token);
    // Moves a root and its subtree into the persistent scene.
    void MoveToPersistent(GameObject* root);
    // Unloads every scene with the full OnDisable/OnDestroy sequence (runtime shutdown).
    void UnloadAll();

    template <class F>
    void ForEachLiveRoot(F&& f) const {
        for (Scene* s : {active_.get(), persistent_.get()})
            if (s && s->live_)
                for (const auto& r : s->roots_) f(r.get());
    }

private:
    struct Pending {
        std::shared_ptr<SceneLoad> status;
        std::unique_ptr<Scene> built;
    };
    void Unload(Scene& scene);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> listeners_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> builtListeners_;
    int nextToken_ = 1;
};

SceneSystem& CurrentSceneSystem();

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    CurrentSceneSystem().ForEachLiveRoot([&](GameObject* root) {
        if (!found) found = root->GetComponentInChildren<T>(includeInactive);
    });
    return found;
}

} // namespace Engine
