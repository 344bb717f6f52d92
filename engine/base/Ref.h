#pragma once
// Intrusive reference counting with an autorelease pool drained once a frame.
#include <cstddef>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the current pool, which releases it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _refCount; }

    // Number of Refs alive in the process; debug builds report it at exit.
    static long liveCount();

protected:
    Ref();

private:
    unsigned _refCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* ref);
    // Releases every pooled reference. Objects added while draining wait for the next drain.
    void drain();
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    bool _draining = false;
};

// The usual create(): construct, init, autorelease, or nothing when init fails.
template <typename T, typename... Args>
T* createRef(Args&&... args) {
    T* obj = new T();
    if (obj->init(static_cast<Args&&>(args)...)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

// Keeps a retained reference for as long as it lives (for owners that are not nodes).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o._p); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { if (this != &o) { if (_p) _p->release(); _p = o._p; o._p = nullptr; } return *this; }
    void reset(T* p = nullptr) { if (p) p->retain(); if (_p) _p->release(); _p = p; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
private:
    T* _p = nullptr;
};

} // namespace eng
