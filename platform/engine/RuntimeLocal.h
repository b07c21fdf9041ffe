#pragma once
// RuntimeLocal<T>: a variable whose value belongs to the current runtime. Each runtime starts
// with its own copy of the initial value, made on first use and destroyed with the runtime, so
// a new runtime (a test, a restart) starts clean without anyone resetting it by hand.
//
//     class Store {
//     public:
//         static Engine::RuntimeLocal<bool> isOpen;                 // Store::isOpen = true;
//         static Engine::RuntimeLocal<std::unique_ptr<Data>> data;  // Store::data->field
//     };
//     Engine::RuntimeLocal<bool> Store::isOpen{false};
//
// It reads and assigns like the T it holds (conversion, assignment, `->` drills into a smart
// pointer); use Get() where a member of T must be named. Without a runtime it falls back to one
// process-wide value, so code that runs before or between runtimes keeps working. Main thread
// only; reading the current runtime's value costs two comparisons once warm.

#include <concepts>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Engine {

class Runtime;

// The values of one runtime's RuntimeLocals, a subsystem of that runtime.
class RuntimeLocalStore {
public:
    explicit RuntimeLocalStore(Runtime&);
    RuntimeLocalStore(const RuntimeLocalStore&) = delete;
    RuntimeLocalStore& operator=(const RuntimeLocalStore&) = delete;
    ~RuntimeLocalStore();

    // The current runtime's store; nullptr without a runtime.
    static RuntimeLocalStore* Current();

    // Distinct for every store of the process, never 0.
    uint64_t serial() const { return serial_; }

    // The value kept for `key`, made by `make()` on first use.
    template <class T, class Make>
    T& Value(const void* key, Make&& make) {
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, std::make_unique<Box<T>>(std::forward<Make>(make))).first;
        return static_cast<Box<T>*>(it->second.get())->value;
    }

private:
    struct BoxBase {
        virtual ~BoxBase() = default;
    };
    template <class T>
    struct Box : BoxBase {
        template <class Make>
        explicit Box(Make&& make) : value(make()) {}
        T value;
    };
    uint64_t serial_;
    std::unordered_map<const void*, std::unique_ptr<BoxBase>> values_;
};

template <class T>
class RuntimeLocal {
public:
    RuntimeLocal() = default;
    // Without an initial value each runtime starts from T{}.
    explicit RuntimeLocal(T initial) requires std::copy_constructible<T>
        : initial_(initial), fallback_(std::move(initial)), hasInitial_(true) {}
    RuntimeLocal(const RuntimeLocal&) = delete;
    // Copies the other's value of this runtime (`a = b = false` assigns both).
    RuntimeLocal& operator=(const RuntimeLocal& other) {
        Get() = other.Get();
        return *this;
    }

    // This runtime's value (the process-wide fallback without a runtime). Const like a handle:
    // the value itself stays writable.
    T& Get() const {
        RuntimeLocalStore* store = RuntimeLocalStore::Current();
        if (!store) return fallback_;
        if (store->serial() != cachedSerial_) {
            cached_ = &store->Value<T>(this, [this] { return Initial(); });
            cachedSerial_ = store->serial();
        }
        return *cached_;
    }

    operator T&() const { return Get(); }
    template <class U>
    requires requires(T& t, U&& u) { t = std::forward<U>(u); }
    RuntimeLocal& operator=(U&& value) {
        Get() = std::forward<U>(value);
        return *this;
    }
    // A pointer-like T is drilled into: `local->member` reads the pointee's member.
    T& operator->() const requires requires(T& t) { t.operator->(); }
    { return Get(); }
    T* operator->() const requires(std::is_class_v<T> && !requires(T & t) { t.operator->(); }) { return &Get(); }
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const requires std::invocable<T&, Args...> {
        return Get()(std::forward<Args>(args)...);
    }
    decltype(auto) operator*() const requires requires(T& t) { *t; }
    { return *Get(); }
    // For pointer-like T, whose own test is explicit and would otherwise need two conversions.
    explicit operator bool() const requires(std::is_class_v<T>&& std::constructible_from<bool, T&>) {
        return static_cast<bool>(Get());
    }

private:
    T Initial() const {
        if constexpr (std::is_copy_constructible_v<T>)
            if (hasInitial_) return initial_;
        return T{};
    }

    T initial_{};
    mutable T fallback_{};
    bool hasInitial_ = false;
    mutable uint64_t cachedSerial_ = 0;
    mutable T* cached_ = nullptr;
};

// Equality through the held value, for tests and conditions (`local == nullptr`, `local == 3`).
template <class T, class U>
bool operator==(const RuntimeLocal<T>& local, const U& other) requires requires(T& t, const U& u) {
    t == u;
}
{ return local.Get() == other; }

// JSON of the held value (found by argument-dependent lookup from nlohmann::json).
template <class Json, class T>
void to_json(Json& json, const RuntimeLocal<T>& local) {
    json = local.Get();
}

} // namespace Engine
