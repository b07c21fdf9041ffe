/*
 * Moves scenes through their life: a request is queued, built, swapped in for the active scene and
 * later unloaded. SceneManager's static calls forward to the current runtime's SceneSystem, whose
 * ProcessLoads works on the front request alone, one stage per call, and reports through the
 * shared SceneLoad. A scene owns its roots, so changing scene or being destroyed means moving a
 * root's unique_ptr out of that list.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Template.h"

#include <algorithm>
#include <vector>

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Compares names only, so inactive roots are found too; among equal names the first in the list
// wins.
GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

// --- SceneManager facade ----------------------------------------------------------------------

SceneSystem& CurrentSceneSystem() {
    Runtime* rt = Runtime::Current();
    // Loading and adding listeners need a runtime; the queries and removals below accept having
    // none.
    assert(rt && "scenes need a running Runtime");
    return rt->scenes();
}

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->scenes().active() : nullptr;
}

Scene* SceneManager::PersistentScene() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->scenes().persistent() : nullptr;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    return CurrentSceneSystem().RequestLoad(name);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return CurrentSceneSystem().AddListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int token) {
    if (Runtime* rt = Runtime::Current()) rt->scenes().RemoveListener(token);
}

int SceneManager::AddSceneBuiltListener(std::function<void(Scene&)> listener) {
    return CurrentSceneSystem().AddBuiltListener(std::move(listener));
}

void SceneManager::RemoveSceneBuiltListener(int token) {
    if (Runtime* rt = Runtime::Current()) rt->scenes().RemoveBuiltListener(token);
}

// --- SceneSystem ------------------------------------------------------------------------------

SceneSystem::SceneSystem()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    active_->live_ = true;
    persistent_->live_ = true;
}

SceneSystem::~SceneSystem() = default;

std::shared_ptr<const SceneLoad> SceneSystem::RequestLoad(const std::string& name) {
    auto status = std::make_shared<SceneLoad>();
    status->sceneName = name;
    pending_.push_back(Pending{status, nullptr});
    return status;
}

// Requests are served in order: if A and B are both waiting, A is built in one frame and activated
// in the next, then B takes the two after that.
void SceneSystem::ProcessLoads() {
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    if (!p.built) {
        std::string error;
        p.built = TemplateLoader::BuildScene(p.status->sceneName, error);
        if (!p.built) {
            Log::Error("LoadScene '" + p.status->sceneName + "' failed: " + error + "; the current scene stays");
            p.status->failed = true;
            // Done is set on failure as well, so code waiting on isDone does not wait for ever; it
            // has to look at failed.
            p.status->isDone = true;
            p.status->progress = 1;
            pending_.erase(pending_.begin());
            return;
        }
        p.status->progress = 0.9f;
        auto built = builtListeners_;
        for (auto& [token, fn] : built) fn(*p.built);
        return; // activation happens next frame, so the load spans at least one frame
    }
    // Taken out of the queue first, as the hooks and listeners below may request loads and so
    // change pending_.
    Pending done = std::move(p);
    pending_.erase(pending_.begin());

    // active_ is null while the old scene unloads, so GetActiveScene() returns nullptr in its
    // OnDisable and OnDestroy hooks.
    std::unique_ptr<Scene> old = std::move(active_);
    Unload(*old);
    active_ = std::move(done.built);
    active_->live_ = true;
    // A waking root may leave the scene (DontDestroyOnLoad) or destroy itself: walk a snapshot,
    // so the root after one that moved out still wakes.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(active_->roots_.size());
    for (const auto& root : active_->roots_) roots.emplace_back(root.get());
    // A destroyed root gives null, and one that moved to the persistent scene was already
    // refreshed by MoveToPersistent.
    for (const Ref<GameObject>& root : roots)
        if (GameObject* object = root.Get(); object && object->scene() == active_.get())
            Lifecycle::RefreshActive(object);
    done.status->progress = 1;
    done.status->isDone = true;
    Log::Info("Scene '" + active_->name() + "' loaded");
    // Listeners may remove themselves or add others while we call them.
    auto listeners = listeners_;
    for (auto& [token, fn] : listeners) fn(*active_);
}

// Loops until the list is empty, so roots that a destroy hook adds to this scene go as well.
void SceneSystem::Unload(Scene& scene) {
    // Roots leave one by one so that hooks of later roots still find the earlier ones gone.
    while (!scene.roots_.empty()) {
        std::unique_ptr<GameObject> root = std::move(scene.roots_.back());
        scene.roots_.pop_back();
        Lifecycle::DestroyRootNow(std::move(root));
    }
    scene.live_ = false;
}

void SceneSystem::MoveToPersistent(GameObject* root) {
    Scene* from = root->scene_;
    if (!from || from == persistent_.get()) return;
    // A child object is not in roots_, so passing one changes nothing.
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [root](const auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    persistent_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    GameObject::SetSceneRecursive(root, persistent_.get());
    Lifecycle::RefreshActive(root); // the source scene may still be loading
}

void SceneSystem::UnloadAll() {
    // Dropped requests never finish: their SceneLoad keeps isDone false.
    pending_.clear();
    if (active_) Unload(*active_);
    if (persistent_) Unload(*persistent_);
}

int SceneSystem::AddListener(std::function<void(Scene&)> listener) {
    // Both listener lists draw tokens from this counter, so a token given to the wrong Remove
    // matches nothing.
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void SceneSystem::RemoveListener(int token) {
    // ProcessLoads calls a copy of the list, so a listener removed during a notification may still
    // be called once more.
    std::erase_if(listeners_, [token](const auto& e) { return e.first == token; });
}

int SceneSystem::AddBuiltListener(std::function<void(Scene&)> listener) {
    int token = nextToken_++;
    builtListeners_.emplace_back(token, std::move(listener));
    return token;
}

void SceneSystem::RemoveBuiltListener(int token) {
    std::erase_if(builtListeners_, [token](const auto& e) { return e.first == token; });
}

} // namespace Engine
