#pragma once
#include "engine/GameObject.h"
#include "engine/Scene.h"

// A manager on a scene object of its own, registered in its slot of the locator.
template <class T> T* BuildManager(orbit::Scene& scene, const char* name, T*& locatorSlot) {
    T* manager = scene.CreateGameObject(name)->AddComponent<T>();
    locatorSlot = manager;
    return manager;
}
