#pragma once
// Position, rotation and scale of a game object relative to its parent, the ordered list of its
// children, and the derived world values (cached, recomputed after a change up the tree).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace orbit {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *_gameObject; }

    // Local values (relative to the parent).
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    // World values.
    Vector3 position() const {
        UpdateWorld();
        return _worldPosition;
    }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        UpdateWorld();
        return _worldRotation;
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, ignoring skew.
    Vector3 lossyScale() const {
        UpdateWorld();
        return _worldScale;
    }
    // Changes whenever the world values are recomputed (after a change here or up the tree), so a
    // cache of something derived from them can tell when to refresh.
    std::uint32_t worldVersion() const {
        UpdateWorld();
        return _worldVersion;
    }
    // Changes with every change of the local values or the parent; a hub's spin leaves its arms'
    // counters alone, so a cache of something fixed relative to a spinning ancestor can tell.
    std::uint32_t localVersion() const { return _localVersion; }

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }

    // Rotates by Euler angles (Z, X, Y) about the object's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    Vector3 TransformPoint(const Vector3& local) const {
        UpdateWorld();
        return _worldPosition + _worldRotation * Vector3::Scale(_worldScale, local);
    }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(index); }
    const std::vector<Transform*>& children() const { return _children; }
    // Reparents; worldPositionStays keeps the world pose, otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Direct child by name, or a path "a/b/c".
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const {
        if (_dirty) Recompute();
    }
    void Recompute() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();

    std::uint32_t _localVersion = 0;
    mutable bool _dirty = true;
    mutable bool _cleanChildren = false; // false: every child is dirty
    mutable std::uint32_t _worldVersion = 0;
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale = Vector3::One();
};

} // namespace orbit
