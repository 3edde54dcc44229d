#pragma once
// Base for a scene component of which one instance is wanted: Instance() finds it in the live scene
// (the first found; more than one is an error in the log) or makes a fresh object holding one.
#include <string>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "game/core/TypeName.h"

template <class T> class SceneSingleton : public orbit::Component {
public:
    static T* Instance() {
        if (T* instance = _instance.get().Get()) return instance;
        orbit::Scene* scene = orbit::Scene::Current();
        if (!scene) return nullptr;
        const auto found = scene->template FindObjectsOfType<T>();
        if (!found.empty()) {
            if (found.size() > 1)
                orbit::Debug::LogError("There is more than one " + TypeName<T>() + " in the scene.");
            _instance.get() = found.front();
        } else {
            // The engine has no hidden objects; the name says what it is for.
            orbit::GameObject* holder = scene->CreateGameObject(TypeName<T>() + " (singleton)");
            _instance.get() = holder->AddComponent<T>();
        }
        return _instance.get().Get();
    }

protected:
    static inline orbit::HeldValue<orbit::Ref<T>> _instance;
};
