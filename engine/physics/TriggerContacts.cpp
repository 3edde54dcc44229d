#include "engine/physics/TriggerContacts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace orbit {

namespace {

bool ValidLayer(int layer) {
    return layer >= 0 && layer < TriggerContacts::kLayerCount;
}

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
    constexpr float kEps = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kEps;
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
    const bool sa = a.shape != Shape::Box, sb = b.shape != Shape::Box;
    if (sa && sb) return SpheresOverlap(a.center, a.radius, b.center, b.radius);
    if (sa) return SphereOverlapsBox(a.center, a.radius, b.box);
    if (sb) return SphereOverlapsBox(b.center, b.radius, a.box);
    return BoxBox(a.box, b.box);
}

// [SECTION] Registry

void TriggerContacts::Register(Collider& collider) {
    if (collider._contactSlot >= 0) return;
    Entry e{};
    e.collider = &collider;
    e.ref = Ref<Collider>(&collider);
    e.index = collider.creationIndex();
    e.registered = true;
    e.shape = dynamic_cast<const SphereCollider*>(&collider) ? Shape::Sphere
              : dynamic_cast<const BoxCollider*>(&collider)  ? Shape::Box
                                                             : Shape::Other;
    e.measured = false;
    collider._contactSlot = static_cast<int>(_entries.size());
    _entries.push_back(e);
}

void TriggerContacts::Unregister(Collider& collider) {
    if (collider._contactSlot < 0) return;
    Entry& e = _entries[static_cast<std::size_t>(collider._contactSlot)];
    collider._contactSlot = -1;
    e.registered = false;
    if (e.orbit >= 0) _freeOrbits.push_back(e.orbit);
    e.orbit = -1;
    _dirty = true;
    ForgetPairsOf(e.index);
}

void TriggerContacts::ForgetPairsOf(std::uint64_t index) {
    _previous.erase(std::remove_if(_previous.begin(), _previous.end(),
                                   [index](const Pair& p) { return p.a == index || p.b == index; }),
                    _previous.end());
}

void TriggerContacts::OnObjectDestroyed(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* c = dynamic_cast<Collider*>(component.get())) Unregister(*c);
}

int TriggerContacts::colliderCount() const {
    int n = 0;
    for (const Entry& e : _entries)
        if (e.registered) ++n;
    return n;
}

void TriggerContacts::Compact() {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.registered) continue;
        if (!e.ref) { // gone without leaving (cannot happen through the lifecycle; kept safe)
            ForgetPairsOf(e.index);
            if (e.orbit >= 0) _freeOrbits.push_back(e.orbit);
            continue;
        }
        e.collider->_contactSlot = static_cast<int>(keep);
        if (keep != i) {
            _entries[keep] = std::move(e);
            if (i < _broad.size()) _broad[keep] = _broad[i];
        }
        ++keep;
    }
    _entries.resize(keep);
    _rebuild = true; // the still grid holds entry indices
}

bool TriggerContacts::Measure(Entry& e, Broad& out) const {
    const Collider& c = *e.collider;
    const int layer =
        c.isPendingDestroy() ? -1 : c.gameObject().layer(); // a collider being destroyed touches nothing
    const bool valid = ValidLayer(layer);
    const std::uint32_t layerBit = valid ? 1u << layer : 0u;
    const std::uint32_t touch = valid ? _touch[layer] : 0u;
    bool changed =
        !e.measured || out.trigger != c.isTrigger || out.layerBit != layerBit || out.touch != touch;
    out.trigger = c.isTrigger;
    out.layerBit = layerBit;
    out.touch = touch;
    // Bit equality: the very values the cached geometry was computed from.
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    auto same = [&bits](const Vector3& a, const Vector3& b) {
        return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z);
    };
    if (e.shape == Shape::Sphere) {
        auto& s = static_cast<const SphereCollider&>(c);
        const std::uint32_t version = c.transform().worldVersion();
        const Vector3 size{s.radius, 0.0f, 0.0f};
        if (e.measured && version == e.worldVersion && same(s.center, e.localCenter) &&
            same(size, e.localSize)) {
            if (!changed) return false; // out holds e's bounds already
        } else {
            e.center = s.WorldCenter();
            e.radius = s.WorldRadius();
            for (int i = 0; i < 3; ++i) {
                e.min[i] = e.center[i] - e.radius;
                e.max[i] = e.center[i] + e.radius;
            }
            changed = true;
            e.measured = true;
            e.worldVersion = version;
            e.localCenter = s.center;
            e.localSize = size;
        }
    } else if (e.shape == Shape::Box) {
        auto& box = static_cast<const BoxCollider&>(c);
        const std::uint32_t version = c.transform().worldVersion();
        if (e.measured && version == e.worldVersion && same(box.center, e.localCenter) &&
            same(box.size, e.localSize)) {
            if (!changed) return false;
        } else {
            e.box = box.WorldBox();
            Vector3 ext;
            for (int i = 0; i < 3; ++i)
                ext[i] = std::fabs(e.box.axis[0][i]) * e.box.halfExtents.x +
                         std::fabs(e.box.axis[1][i]) * e.box.halfExtents.y +
                         std::fabs(e.box.axis[2][i]) * e.box.halfExtents.z;
            Bounds b{e.box.center - ext, e.box.center + ext};
            for (int i = 0; i < 3; ++i) {
                e.min[i] = b.min[i];
                e.max[i] = b.max[i];
            }
            changed = true;
            e.measured = true;
            e.worldVersion = version;
            e.localCenter = box.center;
            e.localSize = box.size;
        }
    } else {
        changed = true; // nothing to tell an unchanged shape by
        Bounds b = c.WorldBounds();
        e.center = (b.min + b.max) * 0.5f;
        e.radius = (b.max - b.min).Magnitude() * 0.5f;
        for (int i = 0; i < 3; ++i) {
            e.min[i] = b.min[i];
            e.max[i] = b.max[i];
        }
    }
    for (int i = 0; i < 3; ++i) {
        out.min[i] = e.min[i];
        out.max[i] = e.max[i];
    }
    return changed;
}

// [SECTION] Frame

void TriggerContacts::TestPair(std::uint32_t i, std::uint32_t j) {
    const Broad& ba = _broad[i];
    const Broad& bb = _broad[j];
    if (!(ba.touch & bb.layerBit)) return;
    if (!ba.trigger && !bb.trigger) return;
    for (int k = 0; k < 3; ++k)
        if (bb.min[k] > ba.max[k] || ba.min[k] > bb.max[k]) return;
    const Entry& a = _entries[i];
    const Entry& b = _entries[j];
    if (!Overlap(a, b)) return;
    if (a.index < b.index)
        _current.push_back({a.index, b.index, a.collider, b.collider});
    else
        _current.push_back({b.index, a.index, b.collider, a.collider});
}

// [SECTION] Orbits

namespace {

// A rotation that is not of unit length, squared length n, moves a point p to (1 - n) p + n R p
// (Quaternion::operator*), so a hub's spin, added up frame after frame, drifts its balls' circle a
// little. The windows hold while the hub's n stays within this of the n they were built at; the
// drift is about 2e-8 a frame.
constexpr double kNormSlack = 1.0 / 4096.0;

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

double Norm2(const Quaternion& q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    return x * x + y * y + z * z + w * w;
}

// A point turned by a unit rotation, in double.
void TurnPoint(const Quaternion& q, double v[3]) {
    const double n = std::sqrt(Norm2(q));
    const double u[3] = {q.x / n, q.y / n, q.z / n}, w = q.w / n;
    const double t[3] = {2.0 * (u[1] * v[2] - u[2] * v[1]), 2.0 * (u[2] * v[0] - u[0] * v[2]),
                         2.0 * (u[0] * v[1] - u[1] * v[0])};
    const double c[3] = {u[1] * t[2] - u[2] * t[1], u[2] * t[0] - u[0] * t[2], u[0] * t[1] - u[1] * t[0]};
    for (int k = 0; k < 3; ++k)
        v[k] += t[k] * w + c[k];
}

} // namespace

std::int32_t TriggerContacts::NewOrbit() {
    if (_freeOrbits.empty()) {
        _orbits.emplace_back();
        return static_cast<std::int32_t>(_orbits.size() - 1);
    }
    const std::int32_t k = _freeOrbits.back();
    _freeOrbits.pop_back();
    Orbit& o = _orbits[static_cast<std::size_t>(k)];
    o.keyed = false;
    o.state = Orbit::State::Keyed;
    return k;
}

void TriggerContacts::KeyOrbit(Orbit& o, const SphereCollider& s, int layer) {
    o.keyed = true;
    o.keyedStep = _step;
    o.stillBuild = _stillBuild;
    o.state = Orbit::State::Failed;
    o.pivot = s.orbitPivot;
    o.linkCount = 0;
    const Transform* t = &s.transform();
    while (o.linkCount < kOrbitLinks) {
        o.links[o.linkCount] = t;
        o.versions[o.linkCount] = t->localVersion();
        ++o.linkCount;
        t = t->parent();
        if (!t) return;
        if (t == o.pivot) break;
    }
    if (t != o.pivot) return; // the hint is no near ancestor
    o.pivotParent = t->parent();
    o.parentWorld = o.pivotParent ? o.pivotParent->worldVersion() : 0u;
    o.pivotPosition = t->localPosition();
    o.pivotScale = t->localScale();
    o.center = s.center;
    o.radius = s.radius;
    o.layer = layer;
    o.touch = _touch[layer];
    o.trigger = s.isTrigger;
    o.state = Orbit::State::Keyed;
}

bool TriggerContacts::OrbitHolds(Entry& e, const SphereCollider& s, int layer) {
    Orbit& o = _orbits[static_cast<std::size_t>(e.orbit)];
    // A failed build is tried again once the still colliders changed.
    bool same = o.keyed && s.orbitPivot == o.pivot &&
                (o.state != Orbit::State::Failed || o.stillBuild == _stillBuild);
    // In order up the chain: an unchanged link still has the parent it was keyed with.
    for (int k = 0; k < o.linkCount && same; ++k)
        same = o.links[k]->localVersion() == o.versions[k];
    if (same && o.state != Orbit::State::Failed) {
        const Transform& pivot = *o.pivot;
        same = pivot.parent() == o.pivotParent &&
               (!o.pivotParent || o.pivotParent->worldVersion() == o.parentWorld) &&
               SameBits(pivot.localPosition(), o.pivotPosition) &&
               SameBits(pivot.localScale(), o.pivotScale) && SameBits(s.center, o.center) &&
               SameBits(s.radius, o.radius) && layer == o.layer && _touch[layer] == o.touch &&
               s.isTrigger == o.trigger;
    }
    if (!same) {
        KeyOrbit(o, s, layer);
        return false;
    }
    if (o.state == Orbit::State::Failed) return false;
    const Quaternion& q = o.pivot->localRotation();
    return q.x == 0.0f && q.y == 0.0f; // a spin about its own z axis only
}

const TriggerContacts::PivotTurn& TriggerContacts::FreshTurn(Orbit& o) {
    if (o.turn >= _turns.size() || _turns[o.turn].pivot != o.pivot) {
        std::size_t k = 0;
        while (k < _turns.size() && _turns[k].pivot != o.pivot)
            ++k;
        if (k == _turns.size()) {
            k = 0;
            while (k < _turns.size() && _turns[k].step + 1 >= _step)
                ++k;
            if (k == _turns.size()) _turns.emplace_back();
            _turns[k] = {o.pivot, 0, 0.0, 1.0};
        }
        o.turn = static_cast<std::uint32_t>(k);
    }
    PivotTurn& t = _turns[o.turn];
    if (t.step != _step) {
        const Quaternion& q = o.pivot->localRotation();
        t.step = _step;
        t.angle = 2.0 * std::atan2(static_cast<double>(q.z), static_cast<double>(q.w));
        t.norm2 = Norm2(q);
    }
    return t;
}

// The transforms put the centre at O + s (sum of f(Q_k)(u_k)): u_k is each link's position (and last
// the collider's centre) in the scale gathered above it, Q_k the rotation above it from the pivot's
// parent down, and f(Q)(u) = (1 - N) u + N R u for a rotation of squared length N. With N_k the
// pivot's n times m_k (its parent's and the links' above u_k), that is a circle: centre
// O + s (sum of (1 - n m_k) u_k), radius vector s n R_parent Rz(spin) (sum of m_k R_k u_k).
bool TriggerContacts::ArmOrbit(Orbit& o, const Entry& e, const SphereCollider& s) {
    const Transform& pivot = *o.pivot;
    const Vector3 scale = pivot.lossyScale();
    if (!(scale.x == scale.y && scale.y == scale.z && std::isfinite(scale.x))) return false;
    const PivotTurn& turn = TurnOf(o);
    const Quaternion parentRot = o.pivotParent ? o.pivotParent->rotation() : Quaternion::Identity();
    const double n = turn.norm2;
    double offset[3] = {0.0, 0.0, 0.0}, turned[3] = {0.0, 0.0, 0.0};
    double size = 0.0; // sum of m_k |u_k|
    Quaternion rot = Quaternion::Identity();
    Vector3 gathered = Vector3::One();
    bool sane = n > 0.9 && n < 1.1;
    auto add = [&](const Vector3& local) {
        const double m = Norm2(parentRot) * Norm2(rot);
        sane = sane && m > 0.9 && m < 1.1;
        double p[3] = {static_cast<double>(gathered.x) * local.x, static_cast<double>(gathered.y) * local.y,
                       static_cast<double>(gathered.z) * local.z};
        size += m * std::hypot(p[0], p[1], p[2]);
        for (int k = 0; k < 3; ++k)
            offset[k] += (1.0 - n * m) * p[k];
        TurnPoint(rot, p);
        for (int k = 0; k < 3; ++k)
            turned[k] += m * p[k];
    };
    for (int k = o.linkCount - 1; k >= 0; --k) {
        const Transform& link = *o.links[k];
        add(link.localPosition());
        rot = rot * link.localRotation();
        gathered = Vector3::Scale(gathered, link.localScale());
    }
    add(s.center);
    if (!sane) return false;
    const Vector3 origin = pivot.position();
    const double rho = std::hypot(turned[0], turned[1]);
    OrbitCircle circle;
    for (int k = 0; k < 3; ++k)
        circle.origin[k] = origin[k] + scale.x * offset[k];
    circle.scale = scale.x * n;
    circle.turn = parentRot;
    circle.rho = rho;
    circle.height = turned[2];
    circle.radius = s.WorldRadius();
    size *= std::fabs(scale.x);
    // The pivot's n moves both the centre and the radius vector.
    circle.slack = 2.02 * kNormSlack * size;
    const double reach = 1.5 * size + circle.radius; // from the pivot to anywhere on the sphere
    double far = 0.0;
    for (int k = 0; k < 3; ++k)
        far = std::max(far, std::fabs(static_cast<double>(origin[k])));
    // Generous against the float path: 32 units in the last place of the largest coordinate and
    // 64 of the system's own size.
    constexpr double kUlp = 1.0 / 8388608.0;
    circle.tolerance = 32.0 * kUlp * (far + reach) + 64.0 * kUlp * reach + 1e-30;
    if (!std::isfinite(circle.tolerance)) return false;

    // Every still collider that may meet the sphere anywhere on its circle.
    const double half = reach + circle.slack + circle.tolerance;
    float lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = static_cast<float>(origin[k] - half * 1.001) - static_cast<float>(circle.tolerance);
        hi[k] = static_cast<float>(origin[k] + half * 1.001) + static_cast<float>(circle.tolerance);
    }
    const std::uint32_t touch = _broad[static_cast<std::size_t>(&e - _entries.data())].touch;
    std::vector<OrbitShape>& shapes = _orbitShapes;
    shapes.clear();
    o.shapes.clear();
    for (std::uint32_t j = 0; j < _entries.size(); ++j) {
        const Entry& other = _entries[j];
        const Broad& b = _broad[j];
        if (!other.still || !(touch & b.layerBit) || (!o.trigger && !b.trigger)) continue;
        bool apart = false;
        for (int k = 0; k < 3; ++k)
            apart = apart || b.min[k] > hi[k] || b.max[k] < lo[k];
        if (apart) continue;
        if (other.shape == Shape::Other) return false;
        shapes.push_back({other.shape == Shape::Sphere, other.center, other.radius, other.box});
        o.shapes.push_back(j);
    }
    if (!TakeBuilt(o, circle)) {
        circle.slack += circle.tolerance / 8.0; // room for the spheres that take these windows
        if (!o.windows.Build(circle, shapes)) return false;
        _built[_builtNext] = {circle, static_cast<std::int32_t>(&o - _orbits.data()), _step};
        _builtNext = (_builtNext + 1) % 4;
    }
    o.angle = std::atan2(turned[1], turned[0]);
    o.norm2 = turn.norm2;
    o.state = Orbit::State::Armed;
    return true;
}

bool TriggerContacts::TakeBuilt(Orbit& o, const OrbitCircle& c) {
    for (const Built& b : _built) {
        if (b.step != _step || b.orbit < 0 || &_orbits[static_cast<std::size_t>(b.orbit)] == &o) continue;
        const Orbit& from = _orbits[static_cast<std::size_t>(b.orbit)];
        const OrbitCircle& f = b.circle;
        if (from.state != Orbit::State::Armed || from.shapes != o.shapes || f.radius != c.radius ||
            !(f.turn == c.turn))
            continue;
        // How far this circle strays from that one at any angle.
        const double apart = std::fabs(c.origin[0] - f.origin[0]) + std::fabs(c.origin[1] - f.origin[1]) +
                             std::fabs(c.origin[2] - f.origin[2]) +
                             std::fabs(c.scale * c.rho - f.scale * f.rho) +
                             std::fabs(c.scale * c.height - f.scale * f.height);
        if (c.slack + c.tolerance + apart > f.slack + f.tolerance) continue;
        o.windows.CopyFrom(from.windows);
        return true;
    }
    return false;
}

bool TriggerContacts::OrbitPairs(std::uint32_t i, std::uint32_t movingLayers) {
    Entry& e = _entries[i];
    const Broad& b = _broad[i];
    Orbit& o = _orbits[static_cast<std::size_t>(e.orbit)];
    if (b.touch & movingLayers) return false; // it must meet the moving ones in their grid
    if (o.stillBuild != _stillBuild) {        // still colliders came or went: settle for a step first
        o.stillBuild = _stillBuild;
        o.keyedStep = _step;
        o.state = Orbit::State::Keyed;
        return false;
    }
    const PivotTurn& turn = TurnOf(o);
    if (o.state == Orbit::State::Armed && std::fabs(turn.norm2 - o.norm2) > kNormSlack)
        o.state = Orbit::State::Keyed;
    if (o.state == Orbit::State::Keyed) {
        if (o.keyedStep == _step) return false;
        if (!ArmOrbit(o, e, static_cast<const SphereCollider&>(*e.collider))) {
            o.state = Orbit::State::Failed;
            return false;
        }
    }
    constexpr double kTwoPi = 6.283185307179586;
    double angle = turn.angle + o.angle; // within (-3 pi, 3 pi]
    if (angle < 0.0) angle += kTwoPi;
    if (angle < 0.0) angle += kTwoPi;
    if (angle >= kTwoPi) angle -= kTwoPi;
    if (angle >= kTwoPi) angle -= kTwoPi;
    if (!(angle >= 0.0 && angle < kTwoPi)) return false;
    std::uint32_t mask;
    if (!o.windows.At(angle, mask)) return false;
    for (; mask; mask &= mask - 1) {
        const Entry& other = _entries[o.shapes[static_cast<std::size_t>(__builtin_ctz(mask))]];
        if (e.index < other.index)
            _current.push_back({e.index, other.index, e.collider, other.collider});
        else
            _current.push_back({other.index, e.index, other.collider, e.collider});
    }
    ++_orbiting;
    return true;
}

// [SECTION] Grid

namespace {

constexpr std::int64_t kLargeCells = 64;
constexpr std::int32_t kBias = 1 << 20;

// Cells are centred on multiples of the cell size, so a flat scene at z = 0 fills one layer.
std::int32_t Coord(float v, float inv) {
    const float c = std::clamp(v * inv + 0.5f, -1048000.0f, 1048000.0f);
    if (c != c) return 0;                        // NaN: any cell will do, its tests all fail
    const auto i = static_cast<std::int32_t>(c); // floor by hand, cheaper than std::floor on plain x86-64
    return i - (static_cast<float>(i) > c ? 1 : 0);
}

// A value whose cell is at least c and one whose cell is at most c, a hair inside c's span (or a
// bound that no value passes): Coord never decreases, so values between the two stay in the span.
float CellStart(std::int32_t c, float inv) {
    float v = static_cast<float>((static_cast<double>(c) - 0.4999) / static_cast<double>(inv));
    for (int tries = 0; tries < 8 && Coord(v, inv) < c; ++tries)
        v = std::nextafter(v, std::numeric_limits<float>::infinity());
    return Coord(v, inv) >= c ? v : std::numeric_limits<float>::infinity();
}

float CellEnd(std::int32_t c, float inv) {
    float v = static_cast<float>((static_cast<double>(c) + 0.4999) / static_cast<double>(inv));
    for (int tries = 0; tries < 8 && Coord(v, inv) > c; ++tries)
        v = std::nextafter(v, -std::numeric_limits<float>::infinity());
    return Coord(v, inv) <= c ? v : -std::numeric_limits<float>::infinity();
}

std::uint64_t CellKey(std::int32_t x, std::int32_t y, std::int32_t z) {
    return (static_cast<std::uint64_t>(x + kBias) << 42) | (static_cast<std::uint64_t>(y + kBias) << 21) |
           static_cast<std::uint64_t>(z + kBias);
}

std::size_t CellHash(std::uint64_t key) {
    std::uint64_t mixed = key; // every coordinate bit must reach the slot index
    mixed ^= mixed >> 30;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 27;
    mixed *= 0x94D049BB133111EBull;
    mixed ^= mixed >> 31;
    return static_cast<std::size_t>(mixed);
}

} // namespace

void TriggerContacts::Grid::Clear() {
    items.clear();
    large.clear();
}

bool TriggerContacts::Grid::Place(Broad& b, float inv, std::int32_t hi[3]) {
    for (int k = 0; k < 3; ++k) {
        b.lo[k] = Coord(b.min[k], inv);
        hi[k] = Coord(b.max[k], inv);
    }
    return std::int64_t{hi[0] - b.lo[0] + 1} * (hi[1] - b.lo[1] + 1) * (hi[2] - b.lo[2] + 1) <= kLargeCells;
}

bool TriggerContacts::Grid::Add(std::uint32_t entry, Broad& b, float inv) {
    std::int32_t hi[3];
    if (!Place(b, inv, hi)) {
        large.push_back(entry);
        return false;
    }
    for (std::int32_t x = b.lo[0]; x <= hi[0]; ++x)
        for (std::int32_t y = b.lo[1]; y <= hi[1]; ++y)
            for (std::int32_t z = b.lo[2]; z <= hi[2]; ++z)
                items.push_back({entry, x, y, z, -1});
    return true;
}

// Chains the items of each cell through the table; a slot counts only when stamped with this build.
void TriggerContacts::Grid::Chain() {
    std::size_t capacity = 16;
    while (capacity < items.size() * 2)
        capacity <<= 1;
    if (table.size() < capacity) {
        table.assign(capacity, CellSlot{0, -1, 0});
        stamp = 0;
    }
    if (++stamp == 0) {
        for (CellSlot& slot : table)
            slot.stamp = 0;
        stamp = 1;
    }
    const std::size_t mask = table.size() - 1;
    for (std::size_t it = 0; it < items.size(); ++it) {
        CellItem& c = items[it];
        const std::uint64_t key = CellKey(c.x, c.y, c.z);
        std::size_t h = CellHash(key) & mask;
        while (table[h].stamp == stamp && table[h].key != key)
            h = (h + 1) & mask;
        CellSlot& slot = table[h];
        if (slot.stamp != stamp) {
            slot.key = key;
            slot.head = -1;
            slot.stamp = stamp;
        }
        c.next = slot.head;
        slot.head = static_cast<std::int32_t>(it);
    }
}

std::int32_t TriggerContacts::Grid::Head(std::int32_t x, std::int32_t y, std::int32_t z) const {
    if (items.empty()) return -1;
    const std::uint64_t key = CellKey(x, y, z);
    const std::size_t mask = table.size() - 1;
    for (std::size_t h = CellHash(key) & mask; table[h].stamp == stamp; h = (h + 1) & mask)
        if (table[h].key == key) return table[h].head;
    return -1;
}

// [SECTION] Frame

// Each item meets the items put in its cell before it; only the cell of the intersection's low
// corner tests a pair. Large colliders meet every other collider of the grid's set once.
void TriggerContacts::PairsInGrid(const Grid& grid) {
    for (std::size_t it = 0; it < grid.items.size(); ++it) {
        const CellItem& here = grid.items[it];
        const Broad& a = _broad[here.entry];
        for (std::int32_t q = here.next; q >= 0; q = grid.items[static_cast<std::size_t>(q)].next) {
            const CellItem& there = grid.items[static_cast<std::size_t>(q)];
            const Broad& b = _broad[there.entry];
            // Cheap integer rejections first.
            if (!(a.touch & b.layerBit) || (!a.trigger && !b.trigger)) continue;
            if (std::max(a.lo[0], b.lo[0]) != here.x || std::max(a.lo[1], b.lo[1]) != here.y ||
                std::max(a.lo[2], b.lo[2]) != here.z)
                continue;
            TestPair(here.entry, there.entry);
        }
    }
}

// The still colliders go into their own grid, with the pairs among them; the cell size is fixed
// here (twice the mean largest extent of the colliders that can touch anything).
void TriggerContacts::RebuildStill() {
    const std::uint32_t n = static_cast<std::uint32_t>(_entries.size());
    double extentSum = 0.0;
    std::uint32_t counted = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Broad& b = _broad[i];
        if (!b.touch) continue;
        extentSum += std::max({b.max[0] - b.min[0], b.max[1] - b.min[1], b.max[2] - b.min[2]});
        ++counted;
    }
    _inv = 1.0f / std::max(1e-3f, counted ? static_cast<float>(2.0 * extentSum / counted) : 1.0f);
    _stillGrid.Clear();
    for (std::uint32_t i = 0; i < n; ++i)
        if (_entries[i].still && _broad[i].touch) _stillGrid.Add(i, _broad[i], _inv);
    _stillGrid.Chain();
    if (++_stillBuild == 0) { // the lists of still colliders met were kept against an older build
        for (Entry& e : _entries)
            e.metBuild = 0;
        _stillBuild = 1;
    }
    _current.swap(_stillPairs);
    _current.clear();
    PairsInGrid(_stillGrid);
    const std::vector<std::uint32_t>& large = _stillGrid.large;
    for (std::size_t l = 0; l < large.size(); ++l)
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == large[l] || !_entries[j].still) continue;
            // Two large colliders meet once: when the later one in the list comes up.
            if (std::find(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(l), j) !=
                large.begin() + static_cast<std::ptrdiff_t>(l))
                continue;
            TestPair(large[l], j);
        }
    _current.swap(_stillPairs);
    _rebuild = false;
}

// The still colliders whose pair with a moving one is tested in one of its cells (the cell of the
// intersection's low corner).
template <typename F>
void TriggerContacts::ForStillIn(const Broad& a, std::int32_t x, std::int32_t y, std::int32_t z,
                                 F&& f) const {
    for (std::int32_t q = _stillGrid.Head(x, y, z); q >= 0;
         q = _stillGrid.items[static_cast<std::size_t>(q)].next) {
        const std::uint32_t j = _stillGrid.items[static_cast<std::size_t>(q)].entry;
        const Broad& b = _broad[j];
        if (std::max(a.lo[0], b.lo[0]) == x && std::max(a.lo[1], b.lo[1]) == y &&
            std::max(a.lo[2], b.lo[2]) == z)
            f(j);
    }
}

// A moving collider against the still ones in all its cells. Which still ones it meets depends only
// on its cells and the still grid, so the list is kept while both stay (a ball crosses a cell in
// several frames); bounds inside the kept cells' span are known to cover no others without placing
// them again.
bool TriggerContacts::MeetStill(std::uint32_t i) {
    Entry& e = _entries[i];
    Broad& a = _broad[i];
    bool keep = e.metBuild == _stillBuild && e.metStep + 1 == _step; // kept in the last step
    for (int k = 0; k < 3 && keep; ++k)
        keep = a.min[k] >= e.keepMin[k] && a.max[k] <= e.keepMax[k]; // false for NaN
    const std::size_t begin = _metNext.size();
    if (keep) {
        if (e.metCount > Entry::kMetInline) // a long list lives in _met, which is the last step's
            _metNext.insert(_metNext.end(), _met.begin() + e.metBegin,
                            _met.begin() + e.metBegin + e.metCount);
    } else {
        std::int32_t hi[3];
        if (!Grid::Place(a, _inv, hi)) return false;
        for (std::int32_t x = a.lo[0]; x <= hi[0]; ++x)
            for (std::int32_t y = a.lo[1]; y <= hi[1]; ++y)
                for (std::int32_t z = a.lo[2]; z <= hi[2]; ++z)
                    ForStillIn(a, x, y, z, [this](std::uint32_t j) { _metNext.push_back(j); });
        for (int k = 0; k < 3; ++k) {
            e.keepMin[k] = CellStart(a.lo[k], _inv);
            e.keepMax[k] = CellEnd(hi[k], _inv);
        }
        e.metBuild = _stillBuild;
        e.metCount = static_cast<std::uint32_t>(_metNext.size() - begin);
        if (e.metCount <= Entry::kMetInline) {
            std::copy(_metNext.begin() + static_cast<std::ptrdiff_t>(begin), _metNext.end(), e.metInline);
            _metNext.resize(begin);
        }
    }
    e.metStep = _step;
    if (e.metCount <= Entry::kMetInline) {
        for (std::uint32_t k = 0; k < e.metCount; ++k)
            TestPair(i, e.metInline[k]);
    } else {
        e.metBegin = static_cast<std::uint32_t>(begin);
        for (std::size_t k = begin; k < _metNext.size(); ++k)
            TestPair(i, _metNext[k]);
    }
    return true;
}

void TriggerContacts::Step(Scene&) {
    if (_dirty) Compact();
    _dirty = false;
    const std::uint32_t n = static_cast<std::uint32_t>(_entries.size());
    _broad.resize(n);

    // A collider is still when nothing the broad phase sees of it changed since the last frame; the
    // still grid is built again when a collider joins or leaves the still ones.
    // Moving colliders meet each other in a grid of their own, which takes only those that may touch
    // another moving one, and meet the still ones in the still grid's cells they cover.
    ++_step;
    _orbiting = 0;
    std::uint32_t movingLayers = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        Broad& b = _broad[i];
        e.orbiting = false;
        const auto* sphere =
            e.shape == Shape::Sphere ? static_cast<const SphereCollider*>(e.collider) : nullptr;
        if ((e.orbit >= 0 || (sphere && sphere->orbitPivot)) && !sphere->isPendingDestroy()) {
            const int layer = sphere->gameObject().layer();
            if (e.orbit < 0) e.orbit = NewOrbit();
            if (ValidLayer(layer) && OrbitHolds(e, *sphere, layer)) {
                // Only the flags are fresh: nothing reads the bounds of a collider no moving one
                // may touch, and a still one meets it through the windows.
                e.orbiting = true;
                b.trigger = sphere->isTrigger;
                b.layerBit = 1u << layer;
                b.touch = _touch[layer];
                if (e.still) _rebuild = true;
                e.still = false;
                if (b.touch) movingLayers |= b.layerBit;
                continue;
            }
        }
        const bool still = !Measure(e, b);
        if (still != e.still) _rebuild = true;
        e.still = still;
        if (!still && b.touch) movingLayers |= b.layerBit;
    }
    if (_rebuild) RebuildStill();

    _current.assign(_stillPairs.begin(), _stillPairs.end());
    _moving.Clear();
    _metNext.clear();
    for (std::uint32_t i = 0; i < n; ++i) {
        Entry& e = _entries[i];
        Broad& b = _broad[i];
        if (e.still || !b.touch) continue;
        if (e.orbiting) {
            if (OrbitPairs(i, movingLayers)) continue;
            e.orbiting = false;
            Measure(e, b);
        }
        if (b.touch & movingLayers) {
            if (!_moving.Add(i, b, _inv)) continue;
        } else if (!MeetStill(i)) {
            _moving.large.push_back(i);
            continue;
        }
        for (std::uint32_t s : _stillGrid.large)
            TestPair(i, s);
    }
    _met.swap(_metNext);
    _moving.Chain();
    PairsInGrid(_moving);
    for (const CellItem& here : _moving.items)
        ForStillIn(_broad[here.entry], here.x, here.y, here.z,
                   [this, &here](std::uint32_t j) { TestPair(here.entry, j); });
    const std::vector<std::uint32_t>& large = _moving.large;
    // A moving large collider meets every other collider; two of them meet once.
    for (std::size_t l = 0; l < large.size(); ++l)
        for (std::uint32_t j = 0; j < n; ++j) {
            if (j == large[l]) continue;
            if (std::find(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(l), j) !=
                large.begin() + static_cast<std::ptrdiff_t>(l))
                continue;
            TestPair(large[l], j);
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
