#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace hx {

// Intrusive reference count. An object starts with one reference owned by whoever made it;
// autorelease() hands that reference to the frame's pool, which drops it when drained.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 1;
};

// Holds the references given up by autorelease() until the end of the frame.
class AutoreleasePool {
public:
    static void add(Ref* ref);
    // Releases every pooled reference; objects pooled while draining wait for the next drain.
    static void drain();
    static std::size_t size();
};

// The two-phase construction every engine and game class uses: allocate, init(args...), and hand
// back an autoreleased object, or null (the object deleted) when init fails.
template <class T, class... Args>
T* makeRef(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace hx
