#include "platform/tween/Tweener.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>

namespace Engine {
namespace {

constexpr size_t kReserve = 64;

// Never destroyed: a runtime that outlives main() would otherwise drop its tweener into an
// already destroyed list during static destruction.
std::vector<std::unique_ptr<Tweener>>& Tweeners() {
    static auto* list = new std::vector<std::unique_ptr<Tweener>>();
    return *list;
}

// Ids are process-wide so that a stale id from an earlier runtime never names a new tween.
int g_nextId = 1;

int NextId() {
    const int id = g_nextId;
    g_nextId = g_nextId == INT_MAX ? 1 : g_nextId + 1;
    return id;
}

TweenRecord* FindIn(std::vector<TweenRecord>& v, int id) {
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const TweenRecord& r, int i) { return r.id < i; });
    return it != v.end() && it->id == id ? &*it : nullptr;
}

} // namespace

// Owned by the runtime's hook: when the runtime destroys its hooks, the last copy of this goes
// and takes the tweener with it. The tweener never removes the hook itself, so it cannot
// touch a runtime that is half destroyed.
struct TweenerHook {
    explicit TweenerHook(Tweener* t) : tweener(t) {}
    TweenerHook(const TweenerHook&) = delete; // a copy's destructor would drop the tweener
    TweenerHook& operator=(const TweenerHook&) = delete;
    ~TweenerHook() {
        auto& list = Tweeners();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == tweener; });
        if (it == list.end()) return;
        std::unique_ptr<Tweener> doomed = std::move(*it);
        list.erase(it); // out of the list before the records' callbacks are destroyed
    }

    Tweener* tweener;
};

Tweener::Tweener(Runtime& runtime) : runtime_(&runtime) {
    tweens_.reserve(kReserve);
    added_.reserve(kReserve / 4);
}

Tweener::~Tweener() = default;

Tweener* Tweener::FindForCurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const auto& t : Tweeners())
        if (t->runtime_ == rt) return t.get();
    return nullptr;
}

Tweener* Tweener::ForCurrentRuntime() {
    if (Tweener* t = FindForCurrentRuntime()) return t;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    auto& list = Tweeners();
    list.push_back(std::unique_ptr<Tweener>(new Tweener(*rt)));
    Tweener* self = list.back().get();
    auto hook = std::make_shared<TweenerHook>(self);
    rt->AddPhaseHook(FramePhase::Tweens, [hook] { hook->tweener->RunPass(); });
    return self;
}

int Tweener::Add(TweenRecord record) {
    record.id = NextId();
    record.status = TweenStatus::Running;
    const int id = record.id;
    (inPass_ ? added_ : tweens_).push_back(std::move(record));
    return id;
}

TweenRecord* Tweener::Find(int id) {
    if (id <= 0) return nullptr;
    if (TweenRecord* r = FindIn(tweens_, id)) return r;
    return FindIn(added_, id);
}

template <class F>
void Tweener::ForEach(F&& f) {
    for (auto& r : tweens_) f(r);
    for (auto& r : added_) f(r);
}

bool Tweener::IsActive(int id) {
    const TweenRecord* r = Find(id);
    return r && r->IsActive();
}

bool Tweener::IsTweening(const Object* target) const {
    if (!target) return false;
    auto hit = [&](const TweenRecord& r) {
        return r.IsActive() && (r.target.Matches(target) || r.link.Matches(target));
    };
    return std::any_of(tweens_.begin(), tweens_.end(), hit) || std::any_of(added_.begin(), added_.end(), hit);
}

// Cancelling only marks the record: its callbacks may be running right now. The pass removes it.
void Tweener::Cancel(int id) {
    if (TweenRecord* r = Find(id); r && r->status == TweenStatus::Running) r->status = TweenStatus::Cancelled;
}

void Tweener::Cancel(const Object* target) {
    if (!target) return;
    ForEach([&](TweenRecord& r) {
        if (r.status == TweenStatus::Running && (r.target.Matches(target) || r.link.Matches(target)))
            r.status = TweenStatus::Cancelled;
    });
}

void Tweener::CancelAll() {
    ForEach([](TweenRecord& r) {
        if (r.status == TweenStatus::Running) r.status = TweenStatus::Cancelled;
    });
}

void Tweener::SetPaused(int id, bool paused) {
    if (TweenRecord* r = Find(id)) r->paused = paused;
}

void Tweener::RunPass() {
    if (inPass_) return; // a callback that runs a nested frame gets no second pass
    inPass_ = true;
    const double scaled = Time::deltaTime();
    const double unscaled = Time::unscaledDeltaTime();
    // tweens_ does not change size during the pass (new tweens go to added_), so the
    // reference stays valid while callbacks run.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenRecord& r = tweens_[i];
        if (r.status != TweenStatus::Running) continue;
        if (r.paused) {
            if (!r.target.Alive() || !r.link.Alive()) r.status = TweenStatus::Cancelled;
            continue;
        }
        try {
            r.Advance(r.ignoreTimeScale ? unscaled : scaled);
        } catch (const std::exception& e) {
            r.status = TweenStatus::Cancelled;
            Log::Error("Tween " + std::to_string(r.id) + ": callback threw (" + e.what() + "); tween cancelled");
        } catch (...) {
            r.status = TweenStatus::Cancelled;
            Log::Error("Tween " + std::to_string(r.id) + ": callback threw; tween cancelled");
        }
    }
    inPass_ = false;
    try {
        RemoveEnded();
    } catch (const std::exception& e) { // out of memory while growing: nothing may escape the frame
        Log::Error(std::string("Tweener: ") + e.what() + "; tweens created this frame were dropped");
        added_.clear();
    }
}

void Tweener::RemoveEnded() {
    auto ended = [](const TweenRecord& r) { return r.status != TweenStatus::Running; };
    std::erase_if(tweens_, ended);
    // Appending keeps tweens_ sorted: every id in added_ was issued after those in tweens_.
    for (auto& r : added_)
        if (!ended(r)) tweens_.push_back(std::move(r));
    added_.clear();
}

} // namespace Engine
