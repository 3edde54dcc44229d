/*
 * Keeps deactivated copies of prefabs for reuse instead of building new ones. Spawn and Return
 * forward to the pool of the current scene; SpawnCopy takes a parked copy or instantiates one and
 * records its poses, and ReturnCopy parks it at once or queues it for Step. Each copy has a record
 * in _copies, reached through the slot number stored on its root object, while _free lists the
 * parked roots per prefab. The destroy and unload callbacks must keep these in step with the
 * objects that still exist.
 */
#include "engine/ObjectPool.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace orbit {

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

// The slot number alone is not proof, since a slot can pass to another copy. The record's key must
// also match the object, otherwise the number is stale and the result is null.
ObjectPool::Copy* ObjectPool::Find(const GameObject* object) {
    if (!object || object->_poolSlot < 0) return nullptr;
    const auto slot = static_cast<std::size_t>(object->_poolSlot);
    if (slot >= _copies.size() || _copies[slot].key != object) return nullptr;
    return &_copies[slot];
}

// The record is blanked rather than erased, because erasing would shift later records and break
// the slot numbers stored on their objects.
void ObjectPool::Forget(std::size_t slot) {
    _copies[slot] = Copy{};
    _freeSlots.push_back(static_cast<std::int32_t>(slot));
}

GameObject* ObjectPool::SpawnCopy(const Prefab& prefab, Transform* parent) {
    Scene* scene = Scene::Current();
    if (!scene || !prefab.valid()) {
        Debug::LogError("ObjectPool: cannot spawn '" + prefab.name() +
                        "': no live scene or an empty template.");
        return nullptr;
    }
    // Parked copies are grouped by the address of the Prefab, so two Prefab objects with the same
    // name do not share copies.
    auto free = _free.find(&prefab);
    while (free != _free.end() && !free->second.empty()) {
        GameObject* candidate = free->second.back();
        free->second.pop_back();
        Copy* found = Find(candidate);
        // An entry whose record no longer fits is dropped, and the loop tries the next one.
        if (!found || !found->root || !found->inPool) continue;
        Copy& copy = *found;
        copy.inPool = false;
        // The new serial makes any delayed return queued during an earlier use of this copy stale,
        // so Step will ignore it.
        copy.spawnSerial = ++_nextSerial;
        Restore(copy, parent);
        return candidate;
    }
    GameObject* object = scene->Instantiate(prefab, parent);
    if (!object) return nullptr;
    std::size_t slot = _copies.size();
    // Slots of forgotten copies are filled first, so _copies grows only when none is free.
    if (_freeSlots.empty()) {
        _copies.emplace_back();
    } else {
        slot = static_cast<std::size_t>(_freeSlots.back());
        _freeSlots.pop_back();
    }
    object->_poolSlot = static_cast<std::int32_t>(slot);
    Copy& copy = _copies[slot];
    copy = Copy{&prefab, object, Ref<GameObject>(object), {}, ++_nextSerial, false};
    Capture(copy);
    return object;
}

void ObjectPool::ReturnCopy(GameObject* object, float delay) {
    if (!object || object->isPendingDestroy()) return;
    Copy* found = Find(object);
    if (!found) {
        Debug::LogWarning(
            "ObjectPool: '" + object->name() +
            "' was not spawned by the pool, so it is destroyed instead; spawn it with ObjectPool::Spawn.");
        Object::Destroy(object);
        return;
    }
    Copy& copy = *found;
    // A second return of a parked copy does nothing, so it cannot enter the free list twice.
    if (copy.inPool) return;
    if (delay > 0.0f) {
        // The serial stored here ties the request to the present use of the copy.
        _delayed.push_back({object, copy.spawnSerial, Time::timeAsDouble() + delay});
        return;
    }
    Park(copy);
}

void ObjectPool::Park(Copy& copy) {
    GameObject* object = copy.root.Get();
    if (!object) return;
    // Set before SetActive, so a Return of the same copy from its OnDisable ends early. The copy
    // joins the free list last, so it cannot be handed out while it is still being parked.
    copy.inPool = true;
    object->SetActive(false);
    object->transform().SetParent(nullptr, false);
    _free[copy.prefab].push_back(object);
}

// Walks the tree depth first with each parent ahead of its children, which puts the root at index
// 0; Restore relies on that. The lambda receives itself as an argument because it cannot name
// itself.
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
    if (Scene* scene = Scene::Current()) scene->SendObjectReused(*root);
    // The copy is inactive here, so none of this runs enable/disable handlers.
    for (std::size_t i = 0; i < copy.poses.size(); ++i) {
        const Pose& pose = copy.poses[i];
        GameObject* object = pose.object.Get();
        // Parts of the tree that were destroyed since the capture are skipped.
        if (!object) continue;
        Transform& t = object->transform();
        t.SetLocalPosition(pose.localPosition);
        t.SetLocalRotation(pose.localRotation);
        t.SetLocalScale(pose.localScale);
        // The root stays inactive until its values are restored and its parent is set, so it is
        // activated once, at the end.
        if (i > 0) object->SetActive(pose.activeSelf);
        const auto& components = object->components();
        // Flags are matched by position, and components beyond the recorded count keep their own
        // state.
        for (std::size_t c = 0; c < components.size() && c < pose.enabled.size(); ++c)
            components[c]->SetEnabled(pose.enabled[c]);
    }
    root->transform().SetParent(parent, false);
    root->SetActive(true);
}

int ObjectPool::pooledCount(const Prefab& prefab) const {
    int n = 0;
    for (const Copy& copy : _copies)
        if (copy.prefab == &prefab && copy.inPool && copy.root) ++n;
    return n;
}

// A copy waiting for a delayed return still counts as spawned until Step parks it.
int ObjectPool::spawnedCount() const {
    int n = 0;
    for (const Copy& copy : _copies)
        if (copy.prefab && !copy.inPool && copy.root) ++n;
    return n;
}

void ObjectPool::Step(Scene&) {
    if (_delayed.empty()) return;
    // A hair of slack so that n frames of 1/60 reach a delay of n/60 despite rounding.
    const double now = Time::timeAsDouble() + 1e-6;
    // Entries that are not due are moved to the front in order. With A due, B waiting and C due, B
    // moves to index 0, keep ends at 1 and the resize drops the rest.
    std::size_t keep = 0;
    // Index loop: parking runs OnDisable, which may ask for more delayed returns.
    for (std::size_t i = 0; i < _delayed.size(); ++i) {
        // Taken by value, because a return queued while parking can reallocate _delayed.
        DelayedReturn entry = _delayed[i];
        if (entry.at > now) {
            _delayed[keep++] = entry;
            continue;
        }
        Copy* copy = Find(entry.copy);
        // With serial 4 queued and the copy since respawned as 9, the request is dropped and the
        // new use goes on.
        if (!copy || copy->spawnSerial != entry.spawnSerial || copy->inPool) continue;
        Park(*copy);
    }
    _delayed.resize(keep);
}

void ObjectPool::OnObjectDestroyed(GameObject& object) {
    Copy* copy = Find(&object);
    if (!copy) return;
    // The prefab has to be read before Forget blanks the record. Removing the address here keeps a
    // later spawn from being handed a destroyed object.
    auto free = _free.find(copy->prefab);
    if (free != _free.end()) {
        auto& list = free->second;
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    object._poolSlot = -1;
    Forget(static_cast<std::size_t>(copy - _copies.data()));
    _delayed.erase(std::remove_if(_delayed.begin(), _delayed.end(),
                                  [&object](const DelayedReturn& d) { return d.copy == &object; }),
                   _delayed.end());
}

void ObjectPool::OnSceneUnloaded() {
    // Copies gone without a word are only compared by address: their objects no longer exist.
    std::vector<const GameObject*> gone;
    for (std::size_t slot = 0; slot < _copies.size(); ++slot)
        if (_copies[slot].prefab && !_copies[slot].root) {
            // The address must be saved before Forget clears the key.
            gone.push_back(_copies[slot].key);
            Forget(slot);
        }
    if (gone.empty()) return;
    for (auto& [prefab, list] : _free)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&gone](GameObject* o) {
                                      return std::find(gone.begin(), gone.end(), o) != gone.end();
                                  }),
                   list.end());
}

} // namespace orbit
