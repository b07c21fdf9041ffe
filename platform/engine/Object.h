#pragma once
// Base of everything that lives in a scene and can be destroyed: game objects and components.
// Each object holds a slot in the process-wide object table; a `Ref<T>` stores the slot index
// and its generation, so a handle to a destroyed object reads as null instead of dangling.

#include <cstdint>
#include <string>

namespace Engine {

// Index 0 is never used, so a zero id is null. The generation changes every time a slot is
// reused, so an old id never resolves to a newer object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // Resolves an id to the live object, or nullptr when it is gone. Main thread only.
    static Object* Resolve(ObjectId id);
    // Number of live objects; used by tests and the frame benchmark.
    static size_t LiveCount();

protected:
    Object();

private:
    ObjectId id_;
};

} // namespace Engine
