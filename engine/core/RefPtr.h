#pragma once

#include "engine/core/Ref.h"

namespace hx {

// A retaining pointer to a Ref-counted object: for members that keep an object alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            ptr_ = other.ptr_;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object) object->retain();
        reset();
        ptr_ = object;
        return *this;
    }

    void reset() {
        T* old = ptr_;
        ptr_ = nullptr;
        if (old) old->release();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

} // namespace hx
