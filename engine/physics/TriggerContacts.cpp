#include "engine/physics/TriggerContacts.h"

#include "engine/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace orbit {

void TriggerContacts::SetLayersTouch(int a, int b, bool touch) {
    if (Scene* s = Scene::Current()) s->GetSystem<TriggerContacts>().SetLayersTouchFor(a, b, touch);
}
bool TriggerContacts::LayersTouch(int a, int b) {
    Scene* s = Scene::Current();
    return s && s->GetSystem<TriggerContacts>().LayersTouchFor(a, b);
}
void TriggerContacts::SetLayersTouchFor(int, int, bool) {}
bool TriggerContacts::LayersTouchFor(int, int) const { return false; }
bool TriggerContacts::Overlap(const Collider&, const Collider&) { return false; }
bool TriggerContacts::SphereSphere(const SphereCollider&, const SphereCollider&) { return false; }
bool TriggerContacts::SphereBox(const SphereCollider&, const BoxCollider&) { return false; }
bool TriggerContacts::BoxBox(const OrientedBox&, const OrientedBox&) { return false; }
void TriggerContacts::Register(Collider&) {}
void TriggerContacts::Unregister(Collider&) {}
int TriggerContacts::colliderCount() const { return 0; }
void TriggerContacts::Step(Scene&) {}
void TriggerContacts::OnObjectDestroyed(GameObject&) {}
void TriggerContacts::Compact() {}
void TriggerContacts::SortByAxis(int) {}

} // namespace orbit
