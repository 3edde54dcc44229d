#include "engine/physics/Collider.h"

#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/physics/TriggerContacts.h"

namespace orbit {

namespace {
// Contacts are ordered by creation, counted in each world so a game's order is its own.
struct Created {
    std::uint64_t colliders = 0;
};
} // namespace

Collider::Collider() : _creationIndex(World::Get<Created>().colliders++) {}

void Collider::OnEnable() {
    scene().GetSystem<TriggerContacts>().Register(*this);
}
void Collider::OnDisable() {
    scene().GetSystem<TriggerContacts>().Unregister(*this);
}

} // namespace orbit
