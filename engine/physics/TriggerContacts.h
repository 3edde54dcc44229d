#pragma once
// New overlaps between running colliders (SceneSystem, phase Contacts).
//
// Each frame, after Start and before Update, the system finds every overlapping pair of running
// colliders whose layers may touch and at least one of which is a trigger. For each pair that did
// not overlap in the previous frame, in order of (earlier collider, later collider) creation:
//   earlier.gameObject().SendTriggerEnter(later), then later.gameObject().SendTriggerEnter(earlier).
// A collider that stops running between or during the sends leaves all its pairs and receives or
// causes no further sends; it enters again when it runs again while still overlapping.
//
// Broad phase: a uniform grid whose cell is about twice the typical collider's size, so a frame
// costs about linear time in the number of colliders however they spread (a collider spanning very
// many cells is tested against all instead). Each pair is tested once, in the cell holding the low
// corner of the two bounds' intersection. Narrow phase: exact sphere-sphere, sphere-box and
// box-box (separating axes).
//
// Layers are 0 ... 31. By default no layers touch; SetLayersTouch allows a pair of layers (both
// ways). The matrix belongs to the scene's system and survives scene loads.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/physics/BoxCollider.h"

namespace orbit {

class Collider;
class SphereCollider;
class BoxCollider;

class TriggerContacts : public SceneSystem {
public:
    static constexpr int LayerCount = 32;

    // On the live scene's system.
    static void SetLayersTouch(int a, int b, bool touch);
    static bool LayersTouch(int a, int b);

    void SetLayersTouchFor(int a, int b, bool touch);
    bool LayersTouchFor(int a, int b) const;

    // Exact overlap tests (touching counts as overlapping).
    static bool Overlap(const Collider& a, const Collider& b);
    static bool SphereSphere(const SphereCollider& a, const SphereCollider& b);
    static bool SphereBox(const SphereCollider& a, const BoxCollider& b);
    static bool BoxBox(const OrientedBox& a, const OrientedBox& b);

    // Called by Collider when it starts / stops running.
    void Register(Collider& collider);
    void Unregister(Collider& collider);

    int colliderCount() const;
    // Pairs overlapping as of the last step.
    int contactCount() const { return static_cast<int>(_previous.size()); }

    FramePhase phase() const override { return FramePhase::Contacts; }
    void Step(Scene& scene) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    struct Entry {
        Collider* collider;
        Ref<Collider> ref;
        std::uint64_t index;  // creation index
        bool registered;
        // This frame's world geometry.
        bool sphere;
        bool trigger;
        int layer;
        Vector3 center;
        float radius;
        OrientedBox box;
        float min[3];
        float max[3];
    };
    struct Pair {
        std::uint64_t a;  // creation indices, a < b
        std::uint64_t b;
        Collider* ca;
        Collider* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    void Compact();
    void Measure(Entry& e) const;
    static bool Overlap(const Entry& a, const Entry& b);
    void TestPair(std::uint32_t i, std::uint32_t j);
    void ForgetPairsOf(std::uint64_t index);

    std::uint32_t _touch[LayerCount] = {};
    struct CellItem {
        std::uint32_t entry;
        std::int32_t x, y, z;
        std::int32_t next;  // next item in the same cell, -1 at the end
    };

    std::vector<Entry> _entries;      // registered colliders
    std::vector<Pair> _previous;      // overlapping last frame, sorted
    std::vector<Pair> _current;       // scratch
    std::vector<Pair> _entered;       // scratch: new this frame
    std::vector<CellItem> _cells;     // scratch: grid cells each collider covers
    std::vector<std::uint64_t> _cellKeys;  // scratch: open-addressed cell table (packed coordinates)
    std::vector<std::int32_t> _cellHeads;  // scratch: first item of each table slot, -1 when free
    std::vector<std::uint32_t> _large;  // scratch: colliders covering too many cells
    bool _dirty = false;              // an entry left since the last compaction
};

} // namespace orbit
