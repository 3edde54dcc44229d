#pragma once
// A node of the scene: a name, an active flag, a Transform, ordered children and components.
// Objects are made by Scene::CreateGameObject or by instantiating a Prefab, and destroyed with
// Object::Destroy (at the end of the frame).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace orbit {

class Scene;
class Collider;

class GameObject final : public Object {
public:
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Layer for trigger contacts (see TriggerContacts).
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Kept across scene loads.
    bool survivesSceneLoad() const { return _survivesSceneLoad; }

    template <class T, class... Args> T* AddComponent(Args&&... args);

    template <class T> T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->isPendingDestroy()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = As<T>(c.get()); t && !c->isPendingDestroy()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same walk without building a list; `visit` must leave the tree as it is.
    template <class T, class Visit>
    void ForEachComponentInChildren(bool includeInactive, Visit&& visit) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls OnTriggerEnter of every running component of this object.
    void SendTriggerEnter(Collider& other);

private:
    // `component` as a T, or null. A final T is told by the type's identity alone: the runtime's cast
    // compares type names character by character for every other type it meets, which the layout's
    // walks up the tree would pay every frame. (One program, one identity per type: no plug-ins.)
    template <class T> static T* As(Component* component) {
        if constexpr (std::is_final_v<T>)
            return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    friend class Scene;
    friend class Transform;
    friend class ObjectPool;
    GameObject(Scene& scene, std::string name);
    Component* Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasTrigger);

    Scene* _scene;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false; // set when the object joins the scene
    bool _survivesSceneLoad = false;
    int _layer = 0;
    std::size_t _rootSlot = 0;   // its place in the scene's roots while it is one
    std::int32_t _poolSlot = -1; // its record in the scene's pool while it is a pooled copy
};

namespace detail {
template <class T> constexpr bool OverridesUpdate() {
    return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
template <class T> constexpr bool OverridesTrigger() {
    return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
}
} // namespace detail

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::OverridesUpdate<T>(), detail::OverridesTrigger<T>());
    return raw;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T, class Visit>
void GameObject::ForEachComponentInChildren(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
        if (auto* t = As<T>(c.get()); t && !c->isPendingDestroy()) visit(*t);
    for (Transform* child : _transform.children())
        child->gameObject().ForEachComponentInChildren<T>(includeInactive, visit);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>(includeInactive, [&out](T& t) { out.push_back(&t); });
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

} // namespace orbit
