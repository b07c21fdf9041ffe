#pragma once
// Timed sequences: C++20 coroutines hosted by a Behaviour.
//
//   Sequence Blink(Ref<Image> img) {                 // parameters by value: the frame outlives
//       for (int i = 0; i < 3; ++i) {                // the caller's stack
//           co_await WaitSeconds{0.2f};              // scaled time
//           co_await WaitRealSeconds{0.1f};          // unaffected by the time scale
//           co_await NextFrame{};
//       }
//       co_await WaitUntil{[img] { return !img; }};  // tested once per frame
//       co_await OtherSequence();                    // runs to its end on the same host
//   }
//   behaviour->StartSequence(Blink(image));
//
// Every wait resumes in a later frame's sequence pass, except EndOfFrame, which resumes at the
// end of the current frame. A sequence ends silently, without resuming, once its host's object
// is deactivated or destroyed. An exception thrown inside ends it with a log line.

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine {

struct SequenceEntry;

// Token returned by StartSequence; stopping an ended sequence is a no-op.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(SequenceHandle, SequenceHandle) = default;
};

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        SequenceEntry* entry;
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle) noexcept {}
        void await_resume() noexcept {}
    };

    struct SubAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceEntry* entry = nullptr;
        Handle continuation; // the awaiting parent, for a sub-sequence

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitRealSeconds wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(WaitWhile wait);
        SubAwaiter await_transform(Sequence&& sub) noexcept { return SubAwaiter{sub.handle_}; }
    };

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine frame to the scheduler.
    Handle Release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace Engine
