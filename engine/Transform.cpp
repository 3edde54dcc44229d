/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them lazily. Setters store the local value, bump the local version and mark the subtree dirty;
 * Recompute later brings the parent up to date first, then itself. World-space setters convert
 * into the parent's space and go through the local ones. Changes of parent and of root order are
 * handed to the scene.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace orbit {

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    ++_localVersion;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    _localRotation = q;
    ++_localVersion;
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    ++_localVersion;
    MarkDirty();
}

// Keeps the rule that everything below a dirty node is dirty too, which is what allows both early
// returns.
void Transform::MarkDirty() {
    if (_dirty) return; // children of a dirty node are dirty already
    _dirty = true;
    // Children never read since they were last dirtied are dirty still (a spinning hub's looks that
    // nothing draws): the walk stops here.
    if (!_cleanChildren) return;
    _cleanChildren = false;
    for (Transform* child : _children)
        child->MarkDirty();
}

void Transform::Recompute() const {
    if (_parent) {
        _parent->UpdateWorld();
        _worldRotation = _parent->_worldRotation * _localRotation;
        _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
        // A parent at x 10 with scale 2 and no rotation puts local x 3 at 10 + 2 * 3 = 16.
        _worldPosition = _parent->_worldPosition +
                         _parent->_worldRotation * Vector3::Scale(_parent->_worldScale, _localPosition);
    } else {
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        _worldPosition = _localPosition;
    }
    ++_worldVersion;
    _dirty = false;
    // Without this the parent's next MarkDirty would skip its children and leave this one with
    // stale world values.
    if (_parent) _parent->_cleanChildren = true;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(_localRotation * delta);
    } else {
        Quaternion world = rotation();
        SetRotation(delta * world);
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    UpdateWorld();
    Vector3 v = Quaternion::Inverse(_worldRotation) * (world - _worldPosition);
    // An axis scaled to zero cannot be inverted, so its coordinate becomes 0 instead of infinity.
    auto safe = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return {v.x * safe(_worldScale.x), v.y * safe(_worldScale.y), v.z * safe(_worldScale.z)};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

// A transform counts as its own child, so SetParent also refuses to parent an object to itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("Cannot make '" + _gameObject->name() + "' a child of its own descendant '" +
                        parent->gameObject().name() + "'.");
        return;
    }
    // The world pose must be read before Reparent, while the old parent still defines it.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    _gameObject->scene().Reparent(*_gameObject, parent ? &parent->gameObject() : nullptr);
    if (worldPositionStays) {
        if (_parent) {
            Vector3 ps = _parent->lossyScale();
            auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            // World scale 6 under a parent of scale 2 becomes local 3; a zero parent scale gives
            // 0.
            _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
            _localRotation = Quaternion::Inverse(_parent->rotation()) * worldRot;
            _localPosition = _parent->InverseTransformPoint(worldPos);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    ++_localVersion;
    // MarkDirty returns at once on a dirty node, so the flag is cleared to make it run in full.
    _dirty = false;
    MarkDirty();
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (_parent) {
        list = &_parent->_children;
    } else {
        for (GameObject* r : _gameObject->scene().roots())
            roots.push_back(&r->transform());
        list = &roots;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        _gameObject->scene().SetRootIndex(*_gameObject, index);
        return;
    }
    auto& list = _parent->_children;
    // The index counts positions after removal: in A, B, C, moving A to 2 gives B, C, A.
    // Out-of-range values are clamped to the first or last place.
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

// Matches one path segment per level among direct children only. If a child named like the first
// segment lacks the rest of the path, later siblings of the same name are still tried.
Transform* Transform::Find(const std::string& path) const {
    std::string::size_type slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_gameObject->name() != head) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace orbit
