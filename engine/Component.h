#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, in order (a component runs only while it is enabled and its object is active in the
// hierarchy):
//   Awake        once, when the object is first active (inside AddComponent, or at the end of the
//                prefab instantiation or scene load that built it, in execution order)
//   OnEnable     every time it becomes running (right after Awake the first time)
//   Start        once, at the start of the first frame in which it is running, before its first
//                Update; components made during a frame start in the next frame
//   Update       every frame while running
//   OnDisable    every time it stops running (object deactivated, component disabled, destroyed)
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed, if it
//                ever woke
// OnTriggerEnter, OnApplicationPause and OnApplicationQuit reach running components only.
// ExecutionOrder orders Awake/OnEnable within one build, Start within a frame and Update within a
// frame: lower first, then creation order.
#include <functional>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace orbit {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const { return *_transform; }
    Scene& scene() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return _started; }
    bool awake() const { return _awake; }

    virtual int ExecutionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    template <class T> T* GetComponent() const;

    // Runs the routine's first segment now; returns an empty handle (and warns) when the object
    // is inactive.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Calls `action` after `first` seconds and then every `every` seconds of scaled time, until
    // CancelInvoke or the component is destroyed.
    void InvokeRepeating(std::function<void()> action, float first, float every);
    // Calls `action` once after `delay` seconds of scaled time.
    void Invoke(std::function<void()> action, float delay);
    void CancelInvoke();

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    Transform* _transform = nullptr; // its object's, kept here so reading it needs no call
    unsigned long long _sequence = 0;
    int _order = 0;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false; // OnEnable delivered and OnDisable not yet
    bool _started = false;
    bool _hasUpdate = false;
    bool _hasTrigger = false;
    bool _queuedForStart = false;
    RoutineEntry* _routines = nullptr; // the routines it owns that are not stopped, newest first
};

} // namespace orbit

// GameObject.h defines Component::GetComponent, once both classes are complete.
#include "engine/GameObject.h"
