#include "engine/ObjectPool.h"

#include "engine/Scene.h"

namespace orbit {

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent) {
    Scene* scene = Scene::Current();
    return scene ? scene->GetSystem<ObjectPool>().SpawnCopy(prefab, parent) : nullptr;
}
void ObjectPool::Return(GameObject* copy, float delay) {
    if (Scene* scene = Scene::Current()) scene->GetSystem<ObjectPool>().ReturnCopy(copy, delay);
}
GameObject* ObjectPool::SpawnCopy(const Prefab& prefab, Transform* parent) {
    return Scene::Current()->Instantiate(prefab, parent);
}
void ObjectPool::ReturnCopy(GameObject* copy, float) {
    if (copy) copy->SetActive(false);
}
int ObjectPool::pooledCount(const Prefab&) const { return 0; }
int ObjectPool::spawnedCount() const { return 0; }
void ObjectPool::Step(Scene&) {}
void ObjectPool::OnObjectDestroyed(GameObject&) {}
void ObjectPool::OnSceneUnloaded() {}
void ObjectPool::Capture(Copy&) {}
void ObjectPool::Restore(Copy&, Transform*) {}
void ObjectPool::Park(Copy&) {}

} // namespace orbit
