#pragma once
// Base of everything that lives in a scene (objects and components) and the weak reference to it.
// An object is destroyed at the end of the frame in which Destroy was called; from then on every
// Ref to it reads as empty.
#include <cstdint>
#include <memory>
#include <string>

namespace orbit {

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::uint64_t instanceId() const { return _instanceId; }
    // The id of the newest object made so far: ids only grow, so an unchanged value means nothing new.
    static std::uint64_t newestInstanceId();
    // True from Destroy until the object is gone at the end of the frame.
    bool isPendingDestroy() const { return _pendingDestroy; }

    // Marks the object (a game object with its children, or one component) for destruction at the
    // end of the current frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);

    const std::shared_ptr<Object*>& handle() const { return _handle; }

protected:
    Object();
    explicit Object(std::string name);

private:
    friend class Scene;
    friend class GameObject;
    std::string _name;
    std::uint64_t _instanceId;
    bool _pendingDestroy = false;
    std::shared_ptr<Object*> _handle; // points back at this object until it is destroyed
};

// A weak reference: Get() is null once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _handle = target->handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _handle && *_handle ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator!=(const Ref& o) const { return Get() != o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator!=(const T* p) const { return Get() != p; }
    void Reset() {
        _handle.reset();
        _target = nullptr;
    }

private:
    std::shared_ptr<Object*> _handle;
    T* _target = nullptr;
};

} // namespace orbit
