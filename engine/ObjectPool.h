#pragma once
// Reusable copies of templates (SceneSystem, phase EndOfFrame for delayed returns).
//
// Spawn hands out a returned copy of the same Prefab object when there is one, else instantiates a
// new copy. A reused copy starts clean:
//   - every tween on the copy and on each object of its tree is killed (not completed);
//   - every object that the template built gets back the local position, rotation, scale and
//     active flag it had when the copy was first built, and every component its enabled flag;
//   - it is re-parented under `parent` (or the root) keeping those local values, then activated,
//     so OnEnable runs again (Awake does not).
// Field values the game changed on its own components are not restored: components reset what they
// change in OnEnable/OnDisable. Objects the game added to the copy later are left as they are.
//
// Return deactivates the copy (OnDisable runs) and parks it at the root, so a returned copy is
// never found under its old parent and is not destroyed with it. A delayed return counts scaled
// seconds and is dropped if the copy was returned and spawned again meanwhile. Returning an object
// the pool did not make destroys it, with a warning. Copies destroyed by anyone (with their parent,
// by a scene load) are forgotten; copies that survive a scene load stay known.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/SceneSystem.h"
#include "engine/Vector3.h"

namespace orbit {

class GameObject;
class Prefab;
class Transform;

class ObjectPool : public SceneSystem {
public:
    // On the live scene's pool.
    static GameObject* Spawn(const Prefab& prefab, Transform* parent = nullptr);
    static void Return(GameObject* copy, float delay = 0.0f);

    GameObject* SpawnCopy(const Prefab& prefab, Transform* parent = nullptr);
    void ReturnCopy(GameObject* copy, float delay = 0.0f);

    // Returned copies of `prefab` waiting for reuse.
    int pooledCount(const Prefab& prefab) const;
    // Copies of any template handed out and not returned.
    int spawnedCount() const;

    FramePhase phase() const override { return FramePhase::EndOfFrame; }
    void Step(Scene& scene) override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnSceneUnloaded() override;

private:
    struct Pose {
        Ref<GameObject> object;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        bool activeSelf;
        std::vector<bool> enabled; // per component, in order
    };
    struct Copy {
        const Prefab* prefab = nullptr;  // null while the slot is free
        const GameObject* key = nullptr; // the copy's root, for telling a stale slot number
        Ref<GameObject> root;
        std::vector<Pose> poses; // the template's tree as first built, root first
        std::uint64_t spawnSerial = 0;
        bool inPool = false;
    };
    struct DelayedReturn {
        GameObject* copy;
        std::uint64_t spawnSerial;
        double at;
    };

    // The record of a copy the pool made, found through the slot kept on the object.
    Copy* Find(const GameObject* object);
    void Forget(std::size_t slot);
    void Capture(Copy& copy);
    void Restore(Copy& copy, Transform* parent);
    void Park(Copy& copy);

    std::vector<Copy> _copies;            // by slot
    std::vector<std::int32_t> _freeSlots; // slots of copies gone
    std::unordered_map<const Prefab*, std::vector<GameObject*>>
        _free; // returned copies; the latest is reused first
    std::vector<DelayedReturn> _delayed;
    std::uint64_t _nextSerial = 0;
};

} // namespace orbit
