#include "engine/ObjectPool.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/TweenEngine.h"

namespace orbit {

namespace {

void KillTweensOfTree(TweenEngine& tweens, GameObject& object) {
    tweens.Kill(object, false);
    for (Transform* child : object.transform().children())
        KillTweensOfTree(tweens, child->gameObject());
}

} // namespace

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Debug::LogError("ObjectPool: no live scene; create an orbit::Scene before spawning.");
        return nullptr;
    }
    return scene->GetSystem<ObjectPool>().SpawnCopy(prefab, parent);
}

void ObjectPool::Return(GameObject* copy, float delay) {
    if (Scene* scene = Scene::Current()) scene->GetSystem<ObjectPool>().ReturnCopy(copy, delay);
}

GameObject* ObjectPool::SpawnCopy(const Prefab& prefab, Transform* parent) {
    Scene* scene = Scene::Current();
    if (!scene || !prefab.valid()) {
        Debug::LogError("ObjectPool: cannot spawn '" + prefab.name() +
                        "': no live scene or an empty template.");
        return nullptr;
    }
    auto free = _free.find(&prefab);
    while (free != _free.end() && !free->second.empty()) {
        GameObject* candidate = free->second.back();
        free->second.pop_back();
        auto it = _copies.find(candidate);
        if (it == _copies.end() || !it->second.root || !it->second.inPool) continue;
        Copy& copy = it->second;
        copy.inPool = false;
        copy.spawnSerial = ++_nextSerial;
        Restore(copy, parent);
        return candidate;
    }
    GameObject* object = scene->Instantiate(prefab, parent);
    if (!object) return nullptr;
    Copy copy{&prefab, Ref<GameObject>(object), {}, ++_nextSerial, false};
    Capture(copy);
    _copies[object] = std::move(copy);
    return object;
}

void ObjectPool::ReturnCopy(GameObject* object, float delay) {
    if (!object || object->isPendingDestroy()) return;
    auto it = _copies.find(object);
    if (it == _copies.end()) {
        Debug::LogWarning(
            "ObjectPool: '" + object->name() +
            "' was not spawned by the pool, so it is destroyed instead; spawn it with ObjectPool::Spawn.");
        Object::Destroy(object);
        return;
    }
    Copy& copy = it->second;
    if (copy.inPool) return;
    if (delay > 0.0f) {
        _delayed.push_back({object, copy.spawnSerial, Time::timeAsDouble() + delay});
        return;
    }
    Park(copy);
}

void ObjectPool::Park(Copy& copy) {
    GameObject* object = copy.root.Get();
    if (!object) return;
    copy.inPool = true;
    object->SetActive(false);
    object->transform().SetParent(nullptr, false);
    _free[copy.prefab].push_back(object);
}

void ObjectPool::Capture(Copy& copy) {
    copy.poses.clear();
    auto walk = [&copy](auto& self, GameObject& object) -> void {
        Transform& t = object.transform();
        Pose pose{Ref<GameObject>(&object), t.localPosition(),   t.localRotation(),
                  t.localScale(),           object.activeSelf(), {}};
        for (const auto& component : object.components())
            pose.enabled.push_back(component->enabled());
        copy.poses.push_back(std::move(pose));
        for (Transform* child : t.children())
            self(self, child->gameObject());
    };
    walk(walk, *copy.root.Get());
}

void ObjectPool::Restore(Copy& copy, Transform* parent) {
    GameObject* root = copy.root.Get();
    if (TweenEngine* tweens = TweenEngine::Current()) KillTweensOfTree(*tweens, *root);
    // The copy is inactive here, so none of this runs enable/disable handlers.
    for (std::size_t i = 0; i < copy.poses.size(); ++i) {
        const Pose& pose = copy.poses[i];
        GameObject* object = pose.object.Get();
        if (!object) continue;
        Transform& t = object->transform();
        t.SetLocalPosition(pose.localPosition);
        t.SetLocalRotation(pose.localRotation);
        t.SetLocalScale(pose.localScale);
        if (i > 0) object->SetActive(pose.activeSelf);
        const auto& components = object->components();
        for (std::size_t c = 0; c < components.size() && c < pose.enabled.size(); ++c)
            components[c]->SetEnabled(pose.enabled[c]);
    }
    root->transform().SetParent(parent, false);
    root->SetActive(true);
}

int ObjectPool::pooledCount(const Prefab& prefab) const {
    int n = 0;
    for (const auto& [object, copy] : _copies)
        if (copy.prefab == &prefab && copy.inPool && copy.root) ++n;
    return n;
}

int ObjectPool::spawnedCount() const {
    int n = 0;
    for (const auto& [object, copy] : _copies)
        if (!copy.inPool && copy.root) ++n;
    return n;
}

void ObjectPool::Step(Scene&) {
    if (_delayed.empty()) return;
    // A hair of slack so that n frames of 1/60 reach a delay of n/60 despite rounding.
    const double now = Time::timeAsDouble() + 1e-6;
    std::size_t keep = 0;
    // Index loop: parking runs OnDisable, which may ask for more delayed returns.
    for (std::size_t i = 0; i < _delayed.size(); ++i) {
        DelayedReturn entry = _delayed[i];
        if (entry.at > now) {
            _delayed[keep++] = entry;
            continue;
        }
        auto it = _copies.find(entry.copy);
        if (it == _copies.end() || it->second.spawnSerial != entry.spawnSerial || it->second.inPool) continue;
        Park(it->second);
    }
    _delayed.resize(keep);
}

void ObjectPool::OnObjectDestroyed(GameObject& object) {
    auto it = _copies.find(&object);
    if (it == _copies.end()) return;
    auto free = _free.find(it->second.prefab);
    if (free != _free.end()) {
        auto& list = free->second;
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    _copies.erase(it);
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(),
                                  [&object](const DelayedReturn& d) { return d.copy == &object; }),
                   _delayed.end());
}

void ObjectPool::OnSceneUnloaded() {
    for (auto it = _copies.begin(); it != _copies.end();) {
        if (it->second.root)
            ++it;
        else
            it = _copies.erase(it);
    }
    for (auto& [prefab, list] : _free)
        list.erase(
            std::remove_if(list.begin(), list.end(), [this](GameObject* o) { return !_copies.count(o); }),
            list.end());
}

} // namespace orbit
