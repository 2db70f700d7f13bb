#include "engine/core/Ref.h"

#include <cassert>
#include <vector>

namespace hx {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*>* refs = new std::vector<Ref*>();
    return *refs;
}
} // namespace

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* ref) { pool().push_back(ref); }

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    pending.swap(pool());
    for (Ref* ref : pending) ref->release();
    pending.clear();
    if (pool().empty()) pool().swap(pending); // keep the capacity for the next frame

}

std::size_t AutoreleasePool::size() { return pool().size(); }

} // namespace hx
