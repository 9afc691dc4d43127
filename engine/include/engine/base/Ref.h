#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

/// Base of every reference-counted engine object.
///
/// An object starts with one reference held by its creator. `create()` functions hand that reference to the
/// autorelease pool, which drops it at the end of the frame; whoever keeps the object (a parent node, the action
/// manager, a RefPtr) retains it. The object deletes itself when the last reference goes. Counts are not atomic:
/// engine objects belong to the main thread (other threads hand work back through the scheduler's queue).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain();
    /// Drops one reference and deletes the object when it was the last.
    void release();
    /// Hands one reference to the current autorelease pool, which releases it when drained; returns this.
    Ref* autorelease();
    /// Returns the number of references currently held.
    uint32_t getReferenceCount() const { return m_referenceCount; }

    /// Returns the flag that weak handles watch; it turns false when the object is destroyed.
    std::shared_ptr<const bool> aliveFlag() const;

protected:
    Ref() = default;

private:
    uint32_t m_referenceCount = 1;
    mutable std::shared_ptr<bool> m_alive;
};

/// Owning smart pointer that retains on acquire and releases on drop.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    /// Retains `object` (may be null).
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) {
        if (this != &other) reset(other.m_object);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    /// Retains the new object, then releases the old one.
    void reset(T* object = nullptr) {
        if (object) object->retain();
        T* old = std::exchange(m_object, object);
        if (old) old->release();
    }
    /// Returns the held object or null.
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator==(const T* other) const { return m_object == other; }

private:
    T* m_object = nullptr;
};

/// Non-owning handle that reads as null once the object has been destroyed.
template <typename T> class WeakHandle {
public:
    WeakHandle() = default;
    /// Watches `object` (may be null) without retaining it.
    WeakHandle(T* object) : m_object(object), m_alive(object ? object->aliveFlag() : nullptr) {}

    /// Returns the object while it lives, else null.
    T* get() const { return (m_alive && *m_alive) ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// Returns true once the watched object has been destroyed (false for an empty handle).
    bool expired() const { return m_alive && !*m_alive; }
    /// Stops watching.
    void reset() {
        m_object = nullptr;
        m_alive.reset();
    }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

} // namespace engine
