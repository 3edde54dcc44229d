/*
 * Owns an object's components and tells the scene when one is attached or the object's own active
 * flag changes.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace orbit {

GameObject::GameObject(Scene& scene, std::string name)
    : Object(std::move(name)), _scene(&scene), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    _scene->RefreshActivity(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasTrigger) {
    Component* raw = component.get();
    raw->_gameObject = this;
    raw->_transform = &_transform;
    raw->_hasUpdate = hasUpdate;
    raw->_hasTrigger = hasTrigger;
    // The order is read once here, so a later change in what ExecutionOrder() returns leaves
    // _order as it was. All these fields must be set before the scene is notified below.
    raw->_order = raw->ExecutionOrder();
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(*raw);
    return raw;
}

void GameObject::SendTriggerEnter(Collider& other) {
    // Index walk: a handler may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // The raw pointer stays valid if the vector grows during the handler, because only the
        // owning pointers move.
        Component* c = _components[i].get();
        if (c->_hasTrigger && c->_running) c->OnTriggerEnter(other);
    }
}

} // namespace orbit
