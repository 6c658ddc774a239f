// Intrusive reference counting, and weak references.
//
// Every engine object that is shared (nodes, actions, textures, listeners)
// derives from Ref. Ptr<T> is the owning handle; a raw pointer never owns.
// A fresh object has a count of zero until the first Ptr takes it, so
// make<T>(...) and T::create(...) both hand back a Ptr that holds the only
// reference.
//
// WeakPtr<T> points at an object without owning it and reads null once the
// object is destroyed. It is for state that outlives the object's owner
// (the game's shared pointers to nodes of a scene that may be gone, the
// state dump). The first weak reference to an object allocates one small
// shared flag; objects nobody watches pay a null pointer and nothing more.
#pragma once

#include <cstddef>
#include <utility>

namespace pc {

// The flag a destroyed object clears; shared by the object and its weak
// references, freed with the last of them.
struct WeakFlag {
    bool alive = true;
    int holders = 1;  // the object itself, plus one per weak reference
    void hold() { ++holders; }
    void drop() {
        if (--holders == 0) delete this;
    }
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release() {
        if (--refs_ == 0) {
            expireWeak();  // weak readers see null from the destructor on
            delete this;
        }
    }
    int refCount() const { return refs_; }

    // The flag weak references to this object share (made on first use).
    WeakFlag* weakFlag() const {
        if (!weak_) weak_ = new WeakFlag;
        return weak_;
    }

protected:
    Ref() = default;
    virtual ~Ref() { expireWeak(); }

private:
    void expireWeak() {
        if (!weak_) return;
        weak_->alive = false;
        weak_->drop();
        weak_ = nullptr;
    }

    int refs_ = 0;
    mutable WeakFlag* weak_ = nullptr;
};

template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ptr(const Ptr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ptr() { if (p_) p_->release(); }

    Ptr& operator=(Ptr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const Ptr& a, const Ptr& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ptr& a, const T* b) { return a.p_ == b; }

private:
    T* p_ = nullptr;
};

// A non-owning reference that reads null once its object is destroyed.
// T may be incomplete where a WeakPtr is only declared or copied; assigning
// from a T* needs the complete type.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* p) { assign(p); }
    WeakPtr(const Ptr<T>& p) { assign(p.get()); }
    WeakPtr(const WeakPtr& o) : p_(o.p_), flag_(o.flag_) { if (flag_) flag_->hold(); }
    WeakPtr(WeakPtr&& o) noexcept : p_(o.p_), flag_(o.flag_) { o.p_ = nullptr; o.flag_ = nullptr; }
    ~WeakPtr() { if (flag_) flag_->drop(); }

    WeakPtr& operator=(WeakPtr o) noexcept {
        std::swap(p_, o.p_);
        std::swap(flag_, o.flag_);
        return *this;
    }
    WeakPtr& operator=(T* p) { return *this = WeakPtr(p); }
    WeakPtr& operator=(const Ptr<T>& p) { return *this = WeakPtr(p.get()); }
    WeakPtr& operator=(std::nullptr_t) { return *this = WeakPtr(); }

    // The object, or null once it is gone (or if none was set).
    T* get() const { return flag_ && flag_->alive ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = WeakPtr(); }

    friend bool operator==(const WeakPtr& a, const T* b) { return a.get() == b; }
    friend bool operator==(const WeakPtr& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    void assign(T* p) {
        if (!p) return;
        p_ = p;
        flag_ = p->weakFlag();
        flag_->hold();
    }

    T* p_ = nullptr;
    WeakFlag* flag_ = nullptr;
};

template <class T, class... A>
Ptr<T> make(A&&... args) {
    return Ptr<T>(new T(std::forward<A>(args)...));
}

template <class T, class U>
Ptr<T> ptr_cast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

}  // namespace pc
