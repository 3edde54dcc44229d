#pragma once
// Base for a scene component that keeps one instance across scene loads: a later copy destroys its
// own object on creation. Derived classes that override Awake call this one first and stop when
// the object is pending destruction.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"

template <class T> class PersistentSceneSingleton : public orbit::Component {
public:
    static T* Instance() { return _instance.get().Get(); }

    void Awake() override {
        if (T* existing = _instance.get().Get(); existing && existing != this) {
            orbit::Object::Destroy(&gameObject());
            return;
        }
        _instance.get() = static_cast<T*>(this);
        gameObject().scene().DontDestroyOnLoad(&gameObject());
    }

private:
    static inline orbit::HeldValue<orbit::Ref<T>> _instance;
};
