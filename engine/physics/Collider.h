#pragma once
// Base of the trigger colliders. A collider takes part in contacts while it runs (component
// enabled and object active in the hierarchy); it registers with the scene's TriggerContacts when
// it starts running and leaves (with all its pairs) when it stops.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace orbit {

// World-space bounds, for the broad phase.
struct Bounds {
    Vector3 min;
    Vector3 max;
};

class Collider : public Component {
public:
    Collider();

    // There is no solid physics: a pair is reported when at least one of its colliders is a trigger.
    bool isTrigger = true;

    // Order of creation; fixes the order in which pairs are reported.
    std::uint64_t creationIndex() const { return _creationIndex; }

    void OnEnable() final;
    void OnDisable() final;

    virtual Bounds WorldBounds() const = 0;

private:
    friend class TriggerContacts;
    std::uint64_t _creationIndex;
    int _contactSlot = -1; // index in the TriggerContacts entries while registered
};

} // namespace orbit
