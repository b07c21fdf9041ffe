/*
 * Answers whether the internet is reachable by sending one GET to each configured site and passing
 * a single result to the caller's callback. CheckConnection records a check with a count of its
 * outstanding probes, and each HTTP reply goes through OnProbe, which either answers all waiting
 * checks at the first success or counts one failure down. The checks and probes live in two lists
 * linked by the check's id, and availableServers follows the length of the probe list.
 */
#include "framework/app/ZuNetworkManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/net/Http.h"
#include "platform/services/NetworkReachability.h"

#include <algorithm>

namespace ZuSdk {

const char* ToString(ConnectionResult result) {
    switch (result) {
        case ConnectionResult::Working: return "Working";
        case ConnectionResult::NetorkCardDisabled: return "NetorkCardDisabled";
        case ConnectionResult::CannotReachWebsite: return "CannotReachWebsite";
    }
    return "?";
}

ZuNetworkManager* ZuNetworkManager::Instance() { return Registered(); }

void ZuNetworkManager::Awake() {
    if (RegisterInstance()) Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

// Checks still waiting are dropped here without a call to their callbacks.
void ZuNetworkManager::OnDestroy() {
    CancelProbes();
    checks_.clear();
    UnregisterInstance();
}

void ZuNetworkManager::CancelProbes() {
    for (const Probe& p : probes_) Engine::Http::Cancel(p.handle);
    probes_.clear();
    availableServers = 0;
}

void ZuNetworkManager::CheckConnection(std::function<void(ConnectionResult)> completeMethod) {
    auto answer = [&completeMethod](ConnectionResult r) {
        if (completeMethod) completeMethod(r);
    };
    // The two early answers run inside the call itself, before anything is recorded, so callers
    // must expect the callback before CheckConnection returns.
    if (!Engine::NetworkReachability::IsReachable()) {
        answer(ConnectionResult::NetorkCardDisabled);
        return;
    }
    if (websitesToPing.empty()) {
        Engine::Log::Warning("ZuNetworkManager: no sites to probe; the internet counts as unreachable");
        answer(ConnectionResult::CannotReachWebsite);
        return;
    }
    const uint64_t id = nextCheck_++;
    checks_.push_back({id, 0, std::move(completeMethod)});
    // The reply can arrive after the manager is destroyed, so the callback holds a Ref and does
    // nothing when it no longer resolves.
    Engine::Ref<ZuNetworkManager> self(this);
    for (const std::string& url : websitesToPing) {
        // The callback needs a handle that is known only once Get returns; sharing it lets the
        // lambda read the value assigned afterwards.
        auto handle = std::make_shared<Engine::HttpHandle>();
        *handle = Engine::Http::Get(url, probeTimeoutSeconds, [self, id, handle](const Engine::HttpResponse& r) {
            // A body past the cap still means a server answered.
            const bool reached = (r.ok() && r.error.empty()) || r.outcome == Engine::HttpOutcome::TooLarge;
            if (ZuNetworkManager* s = self.Get()) s->OnProbe(id, *handle, reached);
        });
        if (!*handle) continue; // no engine to send with: this probe never runs
        probes_.push_back({id, *handle});
        ++availableServers;
        ++std::find_if(checks_.begin(), checks_.end(), [id](const Check& c) { return c.id == id; })->remaining;
    }
    // A count of 0 means that no probe started, so no OnProbe would come to answer this check. The
    // callback is moved out and its entry erased first, because it may start a new check and
    // change checks_.
    auto it = std::find_if(checks_.begin(), checks_.end(), [id](const Check& c) { return c.id == id; });
    if (it != checks_.end() && it->remaining == 0) {
        auto done = std::move(it->done);
        checks_.erase(it);
        if (done) done(ConnectionResult::CannotReachWebsite);
    }
}

// With two sites remaining starts at 2: the first failure leaves 1 and returns, the second leaves
// 0 and answers CannotReachWebsite.
void ZuNetworkManager::OnProbe(uint64_t check, Engine::HttpHandle handle, bool reached) {
    auto probe = std::find_if(probes_.begin(), probes_.end(), [&](const Probe& p) { return p.handle == handle; });
    if (probe == probes_.end()) return; // stopped by an earlier success
    probes_.erase(probe);
    --availableServers;
    if (reached) {
        // Answers may start new checks: take the ones in flight first.
        std::vector<Check> answered = std::move(checks_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        checks_.clear();
        // Must come before the callbacks: a check started by one of them would otherwise have its
        // new probes cancelled too.
        CancelProbes();
        for (Check& c : answered)
            if (c.done) c.done(ConnectionResult::Working);
        return;
    }
    auto it = std::find_if(checks_.begin(), checks_.end(), [check](const Check& c) { return c.id == check; });
    if (it == checks_.end() || --it->remaining > 0) return;
    auto done = std::move(it->done);
    checks_.erase(it);
    if (done) done(ConnectionResult::CannotReachWebsite);
}

} // namespace ZuSdk
