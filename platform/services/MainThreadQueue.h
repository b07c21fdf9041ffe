#pragma once
// MainThreadQueue: hands work from another thread (an outside SDK's worker) back to the main
// thread, where it runs in the Input phase of the next frame.
//
// Take the queue with ForCurrentRuntime() on the main thread and give the shared pointer to
// the worker; Post may then be called from any thread. Once its runtime is gone the queue is
// closed and Post drops the work (returning false), so a late worker never touches a dead
// engine. Work that throws is logged and goes no further.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    // Main thread only. nullptr without a runtime.
    static std::shared_ptr<MainThreadQueue> ForCurrentRuntime();

    // Any thread. False when the queue is closed and `work` was dropped.
    bool Post(std::function<void()> work);

    // Main thread: runs everything posted so far, in posting order; work posted meanwhile waits
    // for the next call.
    void Drain();
    void Close();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    bool closed_ = false;
};

} // namespace Engine
