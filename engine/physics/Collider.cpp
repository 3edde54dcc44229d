/*
 * Numbers colliders as they are constructed and ties their registration to running.
 */
#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/physics/TriggerContacts.h"

namespace orbit {

namespace {
// Shared by all scenes and only counts up, so indices are not reused.
std::uint64_t g_nextColliderIndex = 0;
}

Collider::Collider() : _creationIndex(g_nextColliderIndex++) {}

void Collider::OnEnable() {
    scene().GetSystem<TriggerContacts>().Register(*this);
}
void Collider::OnDisable() {
    scene().GetSystem<TriggerContacts>().Unregister(*this);
}

} // namespace orbit
