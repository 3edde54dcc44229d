/*
 * Forwards a component's routines, timed calls and enabled changes to the scene that owns its
 * object, so the component must be attached before it uses them.
 */
#include "engine/Component.h"

#include "engine/Scene.h"

namespace orbit {

Component::~Component() = default;

Scene& Component::scene() const {
    return _gameObject->scene();
}

bool Component::isActiveAndEnabled() const {
    // The null check makes this false, not a crash, before the component is attached.
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // The flag is stored before the scene is told, so isActiveAndEnabled() already gives the new
    // answer during the notification.
    _enabled = enabled;
    if (_gameObject) scene().OnComponentEnabledChanged(*this);
}

Coroutine Component::StartCoroutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(Coroutine routine) {
    scene().StopRoutine(routine);
}
void Component::StopAllCoroutines() {
    scene().StopRoutines(*this);
}

void Component::InvokeRepeating(std::function<void()> action, float first, float every) {
    scene().AddInvoke(*this, std::move(action), first, every);
}
void Component::Invoke(std::function<void()> action, float delay) {
    scene().AddInvoke(*this, std::move(action), delay, -1.0f);
}
void Component::CancelInvoke() {
    scene().CancelInvokes(*this);
}

} // namespace orbit
