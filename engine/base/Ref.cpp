/*
 * Counts references and live objects, and holds autoreleased references until the pool is drained.
 * An object starts with one reference, which autorelease hands over without adding another.
 */
#include "engine/base/Ref.h"
#include <atomic>
#include <cassert>

namespace eng {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() { ++_refCount; }

void Ref::release() {
    assert(_refCount > 0);
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

long Ref::liveCount() { return g_live.load(); }

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* ref) { _objects.push_back(ref); }

void AutoreleasePool::drain() {
    if (_draining) return;
    _draining = true;
    std::vector<Ref*> now;
    // Releasing can run destructors that add to the pool, so the loop walks a separate list that
    // cannot change under it.
    now.swap(_objects);
    for (Ref* r : now) r->release();
    _draining = false;
}

} // namespace eng
