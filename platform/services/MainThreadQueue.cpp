/*
 * Carries work from other threads to the main thread, with one queue per runtime. Post appends
 * under the mutex, and a hook on the Input phase drains the list. When the runtime drops that
 * hook, QueueHook closes the queue and takes it off the list, while a worker's shared pointer
 * keeps the closed object valid for late Post calls.
 */
#include "platform/services/MainThreadQueue.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {
namespace {

struct Entry {
    Runtime* runtime;
    std::shared_ptr<MainThreadQueue> queue;
};

std::vector<Entry>& Queues() {
    // Never deleted, so a QueueHook destroyed during program exit can still reach the list.
    static auto* list = new std::vector<Entry>();
    return *list;
}

// Owned by the runtime's hook: closes the queue when the runtime drops its hooks.
struct QueueHook {
    std::shared_ptr<MainThreadQueue> queue;
    explicit QueueHook(std::shared_ptr<MainThreadQueue> q) : queue(std::move(q)) {}
    QueueHook(const QueueHook&) = delete;
    QueueHook& operator=(const QueueHook&) = delete;
    ~QueueHook() {
        queue->Close();
        std::erase_if(Queues(), [&](const Entry& e) { return e.queue == queue; });
    }
};

} // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::ForCurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const Entry& e : Queues())
        if (e.runtime == rt) return e.queue;
    auto queue = std::make_shared<MainThreadQueue>();
    Queues().push_back(Entry{rt, queue});
    auto hook = std::make_shared<QueueHook>(queue);
    rt->AddPhaseHook(FramePhase::Input, [hook] { hook->queue->Drain(); });
    return queue;
}

bool MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(work));
    return true;
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Runs without the lock, so work may call Post without a deadlock. With A and B posted and A
    // posting C, this call runs A and B, and C waits in pending_.
    for (auto& work : batch) {
        try {
            if (work) work();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread work threw: ") + e.what());
        } catch (...) {
            Log::Error("main-thread work threw");
        }
    }
}

void MainThreadQueue::Close() {
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_); // destroyed after the lock is released
}

} // namespace Engine
