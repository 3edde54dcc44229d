#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace orbit {

namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < TriggerContacts::LayerCount; }

bool SpheresOverlap(const Vector3& ca, float ra, const Vector3& cb, float rb) {
    float r = ra + rb;
    return (ca - cb).SqrMagnitude() <= r * r;
}

bool SphereOverlapsBox(const Vector3& c, float r, const OrientedBox& box) {
    Vector3 d = c - box.center;
    float dist2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float along = Vector3::Dot(d, box.axis[i]);
        float h = box.halfExtents[i];
        float out = along > h ? along - h : (along < -h ? -h - along : 0.0f);
        dist2 += out * out;
    }
    return dist2 <= r * r;
}

} // namespace

// [SECTION] Layers

void TriggerContacts::SetLayersTouch(int a, int b, bool touch) {
    if (Scene* s = Scene::Current()) s->GetSystem<TriggerContacts>().SetLayersTouchFor(a, b, touch);
}

bool TriggerContacts::LayersTouch(int a, int b) {
    Scene* s = Scene::Current();
    return s && s->GetSystem<TriggerContacts>().LayersTouchFor(a, b);
}

void TriggerContacts::SetLayersTouchFor(int a, int b, bool touch) {
    if (!ValidLayer(a) || !ValidLayer(b)) return;
    if (touch) {
        _touch[a] |= 1u << b;
        _touch[b] |= 1u << a;
    } else {
        _touch[a] &= ~(1u << b);
        _touch[b] &= ~(1u << a);
    }
}

bool TriggerContacts::LayersTouchFor(int a, int b) const {
    return ValidLayer(a) && ValidLayer(b) && (_touch[a] & (1u << b)) != 0;
}

// [SECTION] Exact tests

bool TriggerContacts::SphereSphere(const SphereCollider& a, const SphereCollider& b) {
    return SpheresOverlap(a.WorldCenter(), a.WorldRadius(), b.WorldCenter(), b.WorldRadius());
}

bool TriggerContacts::SphereBox(const SphereCollider& a, const BoxCollider& b) {
    return SphereOverlapsBox(a.WorldCenter(), a.WorldRadius(), b.WorldBox());
}

bool TriggerContacts::BoxBox(const OrientedBox& a, const OrientedBox& b) {
    // Separating axes: 3 + 3 face normals and 9 edge cross products, in a's frame.
    constexpr float eps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axis[0]), Vector3::Dot(d, a.axis[1]), Vector3::Dot(d, a.axis[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        float rb = eb[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

bool TriggerContacts::Overlap(const Collider& a, const Collider& b) {
    auto* sa = dynamic_cast<const SphereCollider*>(&a);
    auto* sb = dynamic_cast<const SphereCollider*>(&b);
    auto* ba = dynamic_cast<const BoxCollider*>(&a);
    auto* bb = dynamic_cast<const BoxCollider*>(&b);
    if (sa && sb) return SphereSphere(*sa, *sb);
    if (sa && bb) return SphereBox(*sa, *bb);
    if (ba && sb) return SphereBox(*sb, *ba);
    if (ba && bb) return BoxBox(ba->WorldBox(), bb->WorldBox());
    return false;
}

bool TriggerContacts::Overlap(const Entry& a, const Entry& b) {
    if (a.sphere && b.sphere) return SpheresOverlap(a.center, a.radius, b.center, b.radius);
    if (a.sphere) return SphereOverlapsBox(a.center, a.radius, b.box);
    if (b.sphere) return SphereOverlapsBox(b.center, b.radius, a.box);
    return BoxBox(a.box, b.box);
}

// [SECTION] Registry

void TriggerContacts::Register(Collider& collider) {
    for (const Entry& e : _entries)
        if (e.collider == &collider && e.registered) return;
    Entry e{};
    e.collider = &collider;
    e.ref = Ref<Collider>(&collider);
    e.index = collider.creationIndex();
    e.registered = true;
    _entries.push_back(e);
    _dirty = true;
}

void TriggerContacts::Unregister(Collider& collider) {
    for (Entry& e : _entries)
        if (e.collider == &collider && e.registered) {
            e.registered = false;
            _dirty = true;
            ForgetPairsOf(e.index);
        }
}

void TriggerContacts::ForgetPairsOf(std::uint64_t index) {
    _previous.erase(std::remove_if(_previous.begin(), _previous.end(),
                                   [index](const Pair& p) { return p.a == index || p.b == index; }),
                    _previous.end());
}

void TriggerContacts::OnObjectDestroyed(GameObject& object) {
    for (Entry& e : _entries)
        if (e.registered && e.ref && &e.collider->gameObject() == &object) {
            e.registered = false;
            _dirty = true;
            ForgetPairsOf(e.index);
        }
}

int TriggerContacts::colliderCount() const {
    int n = 0;
    for (const Entry& e : _entries)
        if (e.registered) ++n;
    return n;
}

void TriggerContacts::Compact() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [this](const Entry& e) {
                                      if (e.registered && e.ref) return false;
                                      if (e.registered) const_cast<TriggerContacts*>(this)->ForgetPairsOf(e.index);
                                      return true;
                                  }),
                   _entries.end());
}

void TriggerContacts::Measure(Entry& e) const {
    const Collider& c = *e.collider;
    e.trigger = c.isTrigger;
    e.layer = c.isPendingDestroy() ? -1 : c.gameObject().layer();  // a collider being destroyed touches nothing
    Bounds b;
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) {
        e.sphere = true;
        e.center = s->WorldCenter();
        e.radius = s->WorldRadius();
        b = {e.center - Vector3{e.radius, e.radius, e.radius}, e.center + Vector3{e.radius, e.radius, e.radius}};
    } else if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        e.sphere = false;
        e.box = box->WorldBox();
        Vector3 ext;
        for (int i = 0; i < 3; ++i)
            ext[i] = std::fabs(e.box.axis[0][i]) * e.box.halfExtents.x + std::fabs(e.box.axis[1][i]) * e.box.halfExtents.y +
                     std::fabs(e.box.axis[2][i]) * e.box.halfExtents.z;
        b = {e.box.center - ext, e.box.center + ext};
    } else {
        e.sphere = true;
        b = c.WorldBounds();
        e.center = (b.min + b.max) * 0.5f;
        e.radius = (b.max - b.min).Magnitude() * 0.5f;
    }
    for (int i = 0; i < 3; ++i) {
        e.min[i] = b.min[i];
        e.max[i] = b.max[i];
    }
}

// [SECTION] Frame

void TriggerContacts::Step(Scene&) {
    if (_dirty) Compact();
    _dirty = false;
    const std::size_t n = _entries.size();

    // Measure, and pick the axis along which the colliders spread most.
    double sum[3] = {0, 0, 0}, sum2[3] = {0, 0, 0};
    for (Entry& e : _entries) {
        Measure(e);
        for (int i = 0; i < 3; ++i) {
            double c = 0.5 * (static_cast<double>(e.min[i]) + e.max[i]);
            sum[i] += c;
            sum2[i] += c * c;
        }
    }
    if (n > 1) {
        int best = _axis;
        double bestSpread = -1.0;
        for (int i = 0; i < 3; ++i) {
            double spread = sum2[i] - sum[i] * sum[i] / static_cast<double>(n);
            if (spread > bestSpread * 1.2) {  // some hysteresis: switching re-sorts from scratch
                bestSpread = spread;
                best = i;
            }
        }
        const int axis = best;
        auto less = [axis](const Entry& x, const Entry& y) { return x.min[axis] < y.min[axis]; };
        if (axis != _axis) {
            _axis = axis;
            std::sort(_entries.begin(), _entries.end(), less);
        } else {
            // The order of the last frame is nearly right: insertion sort is about linear.
            for (std::size_t i = 1; i < n; ++i) {
                if (!less(_entries[i], _entries[i - 1])) continue;
                Entry moving = std::move(_entries[i]);
                std::size_t j = i;
                while (j > 0 && less(moving, _entries[j - 1])) {
                    _entries[j] = std::move(_entries[j - 1]);
                    --j;
                }
                _entries[j] = std::move(moving);
            }
        }
    }

    // Sweep.
    const int axis = _axis;
    const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
    _current.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& a = _entries[i];
        const std::uint32_t mask = ValidLayer(a.layer) ? _touch[a.layer] : 0u;
        if (!mask) continue;
        for (std::size_t j = i + 1; j < n && _entries[j].min[axis] <= a.max[axis]; ++j) {
            const Entry& b = _entries[j];
            if (!ValidLayer(b.layer) || !(mask & (1u << b.layer))) continue;
            if (!a.trigger && !b.trigger) continue;
            if (b.min[o1] > a.max[o1] || a.min[o1] > b.max[o1] || b.min[o2] > a.max[o2] || a.min[o2] > b.max[o2]) continue;
            if (!Overlap(a, b)) continue;
            if (a.index < b.index)
                _current.push_back({a.index, b.index, a.collider, b.collider});
            else
                _current.push_back({b.index, a.index, b.collider, a.collider});
        }
    }
    std::sort(_current.begin(), _current.end());

    // New pairs, in order.
    _entered.clear();
    std::set_difference(_current.begin(), _current.end(), _previous.begin(), _previous.end(),
                        std::back_inserter(_entered));
    _previous.swap(_current);

    // A handler may disable, deactivate or destroy colliders: such a collider has left _previous
    // (Unregister), so its later sends are skipped.
    auto stillTouching = [this](const Pair& p) {
        return std::binary_search(_previous.begin(), _previous.end(), p) && !p.ca->isPendingDestroy() &&
               !p.cb->isPendingDestroy();
    };
    for (const Pair& p : _entered) {
        if (!stillTouching(p)) continue;
        Collider* ca = p.ca;
        Collider* cb = p.cb;
        ca->gameObject().SendTriggerEnter(*cb);
        if (!stillTouching(p)) continue;
        cb->gameObject().SendTriggerEnter(*ca);
    }
}

} // namespace orbit
