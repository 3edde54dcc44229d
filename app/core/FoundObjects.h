#pragma once
// The components of one type in a scene, active or not, in scene order — walked for again only when
// the answer may have changed: an object was made since the last walk (instance ids only grow) or one
// found then is gone. A look twice a second at a scene of thousands of objects then costs a check of
// the few found. An object moved in the tree without any object made keeps its old place in the list.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

template <class T> class FoundObjects {
public:
    const std::vector<T*>& In(orbit::Scene& scene) {
        if (&scene != _scene || orbit::Object::newestInstanceId() != _newestId || AnyGone()) Walk(scene);
        return _found;
    }

    // How many times the scene was walked: the list may differ only after another walk.
    std::uint64_t walks() const { return _walks; }

private:
    bool AnyGone() const {
        for (const orbit::Ref<T>& ref : _refs)
            if (!ref) return true;
        return false;
    }

    void Walk(orbit::Scene& scene) {
        ++_walks;
        _scene = &scene;
        _newestId = orbit::Object::newestInstanceId();
        _found = scene.FindObjectsOfType<T>(true);
        _refs.assign(_found.begin(), _found.end());
    }

    orbit::Scene* _scene = nullptr;
    std::uint64_t _newestId = 0;
    std::uint64_t _walks = 0;
    std::vector<T*> _found;
    std::vector<orbit::Ref<T>> _refs;
};
