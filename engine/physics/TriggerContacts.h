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
// corner of the two bounds' intersection. A collider whose world transform and own shape values
// are unchanged keeps the geometry measured before. Colliders still since the last frame (same
// geometry, layer and trigger flag) stay in a grid kept between frames, their pairs among
// themselves kept too, so a frame only places and tests the colliders that changed. Narrow phase:
// exact sphere-sphere, sphere-box and box-box (separating axes).
//
// A sphere whose orbitPivot hint holds (see SphereCollider) skips all of that: its meetings with the
// still colliders near its circle are read off angle windows kept while the pivot only spins about
// its z axis, the links down to the sphere and the still colliders stay put and no moving collider
// may touch it; near a window's edge, and whenever any of that fails, it takes the full test.
//
// Layers are 0 ... 31. By default no layers touch; SetLayersTouch allows a pair of layers (both
// ways). The matrix belongs to the scene's system and survives scene loads.
#include <cstdint>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/OrbitWindows.h"

namespace orbit {

class Collider;
class SphereCollider;
class Transform;
class BoxCollider;

class TriggerContacts : public SceneSystem {
public:
    static constexpr int kLayerCount = 32;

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
    // Hinted spheres whose meetings the last step read off their windows.
    int orbitingCount() const { return _orbiting; }

    FramePhase phase() const override { return FramePhase::Contacts; }
    void Step(Scene& scene) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    enum class Shape : std::uint8_t { Sphere, Box, Other };
    // The fields every frame reads come first, so a still collider costs one cache line of them.
    struct alignas(64) Entry {
        Collider* collider;
        std::uint32_t worldVersion;
        Shape shape; // fixed by the collider's type at registration
        bool registered;
        // World geometry, kept while the transform's world values and the collider's own values
        // are those it was measured from (static colliders are measured once).
        bool measured;
        bool still; // in the still grid
        Vector3 localCenter;
        Vector3 localSize;       // box size; x holds a sphere's radius
        std::int32_t orbit = -1; // its record in _orbits, once a sphere showed a pivot hint
        bool orbiting = false;   // this step: passes by angle, not measured
        float min[3];
        float max[3];
        // The still colliders a moving one met in its cells (a short list here, a long one in _met
        // from metBegin; valid in the step after metStep while metBuild is the still grid's build and
        // the bounds stay within keepMin ... keepMax, where they cover no other cells).
        static constexpr std::uint32_t kMetInline = 4;
        std::uint32_t metBuild;
        std::uint32_t metBegin, metCount;
        float keepMin[3], keepMax[3];
        std::uint64_t metStep;
        std::uint32_t metInline[kMetInline];
        Vector3 center;
        float radius;
        OrientedBox box;
        std::uint64_t index; // creation index
        Ref<Collider> ref;
    };
    // A hinted sphere's path round its pivot and its windows. The keys are what the windows were
    // built from; they must hold a whole step before windows are built on them, so a collider on
    // the move (an arm turning in a merge) takes the full test until it settles.
    static constexpr int kOrbitLinks = 4; // transforms from the sphere's own up to the pivot's child
    struct alignas(64) Orbit {
        enum class State : std::uint8_t { Keyed, Armed, Failed };
        // What a step reads comes first.
        State state = State::Keyed;
        bool keyed = false;
        bool trigger = false;
        std::uint8_t linkCount = 0;
        // Armed: built against this still grid, at this squared length of the spin's rotation.
        std::uint32_t stillBuild = 0;
        const Transform* links[kOrbitLinks] = {};
        std::uint32_t versions[kOrbitLinks] = {};
        const Transform* pivot = nullptr; // the hint; an ancestor when found among the links' parents
        const Transform* pivotParent = nullptr;
        std::uint32_t parentWorld = 0;
        std::uint32_t turn = 0;            // its entry in _turns, when it still names this pivot
        Vector3 pivotPosition, pivotScale; // local
        Vector3 center;
        float radius = 0.0f;
        int layer = 0;
        std::uint32_t touch = 0;
        double norm2 = 1.0;
        double angle = 0.0; // of the sphere's centre about the pivot, at the pivot's zero
        std::uint64_t keyedStep = 0;
        std::vector<std::uint32_t> shapes; // entries; bit k of a window's mask is shapes[k]
        OrbitWindows windows;
    };
    struct PivotTurn {
        const Transform* pivot = nullptr;
        std::uint64_t step = 0;
        double angle = 0.0; // of the spin
        double norm2 = 1.0; // squared length of its rotation, which drifts as it adds up
    };
    // This frame's broad-phase view of an entry, packed for the pair loop.
    struct Broad {
        float min[3];
        float max[3];
        std::int32_t lo[3];     // cell of the low corner
        std::uint32_t layerBit; // 1 << layer; 0 when the collider can touch nothing
        std::uint32_t touch;    // layers it may touch
        bool trigger;
    };
    struct Pair {
        std::uint64_t a; // creation indices, a < b
        std::uint64_t b;
        Collider* ca;
        Collider* cb;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };

    struct CellItem {
        std::uint32_t entry;
        std::int32_t x, y, z;
        std::int32_t next; // previous item put in the same cell, -1 at the end
    };
    struct CellSlot {
        std::uint64_t key;   // packed coordinates
        std::int32_t head;   // latest item put in the cell
        std::uint32_t stamp; // the slot is in use when it equals the grid's stamp
    };
    // Colliders put in cells; the storage is kept between uses.
    struct Grid {
        std::vector<CellItem> items;
        std::vector<CellSlot> table;      // open-addressed, by packed coordinates
        std::vector<std::uint32_t> large; // colliders covering too many cells
        std::uint32_t stamp = 0;

        // Sets b's low cell and hi to its high one; false when b covers too many cells.
        static bool Place(Broad& b, float inv, std::int32_t hi[3]);
        void Clear();
        bool Add(std::uint32_t entry, Broad& b, float inv); // false when put with the large ones
        void Chain();
        std::int32_t Head(std::int32_t x, std::int32_t y,
                          std::int32_t z) const; // latest item in the cell, -1 if none
    };

    void Compact();
    // Measures e into broad; true when e's broad-phase values may differ from the last frame's.
    bool Measure(Entry& e, Broad& broad) const;
    void RebuildStill();
    void PairsInGrid(const Grid& grid);
    template <typename F>
    void ForStillIn(const Broad& a, std::int32_t x, std::int32_t y, std::int32_t z, F&& f) const;
    // False when the collider covers too many cells.
    bool MeetStill(std::uint32_t i);
    static bool Overlap(const Entry& a, const Entry& b);
    void TestPair(std::uint32_t i, std::uint32_t j);
    void ForgetPairsOf(std::uint64_t index);
    std::int32_t NewOrbit();
    // True when e may skip its measure this step (its keys hold and its pivot only spins).
    bool OrbitHolds(Entry& e, const SphereCollider& s, int layer);
    void KeyOrbit(Orbit& o, const SphereCollider& s, int layer);
    bool ArmOrbit(Orbit& o, const Entry& e, const SphereCollider& s);
    // The pivot's spin this step, worked out once for all its spheres.
    const PivotTurn& TurnOf(Orbit& o) {
        if (o.turn < _turns.size()) {
            const PivotTurn& t = _turns[o.turn];
            if (t.pivot == o.pivot && t.step == _step) return t;
        }
        return FreshTurn(o);
    }
    const PivotTurn& FreshTurn(Orbit& o);
    // Copies windows built this step for a circle near enough; false when there are none.
    bool TakeBuilt(Orbit& o, const OrbitCircle& circle);
    // Pairs of an orbiting sphere with the still colliders; false when its angle is in doubt.
    bool OrbitPairs(std::uint32_t i, std::uint32_t movingLayers);

    std::uint32_t _touch[kLayerCount] = {};

    std::vector<Entry> _entries;         // registered colliders
    std::vector<Broad> _broad;           // scratch, parallel to _entries
    std::vector<Pair> _previous;         // overlapping last frame, sorted
    std::vector<Pair> _current;          // scratch
    std::vector<Pair> _entered;          // scratch: new this frame
    Grid _stillGrid;                     // the still colliders, kept between frames
    std::vector<Pair> _stillPairs;       // overlapping pairs of still colliders, kept with the grid
    Grid _moving;                        // scratch: this frame's other colliders
    std::uint32_t _stillBuild = 1;       // counts the still grid's builds
    std::uint64_t _step = 0;             // counts the steps
    std::vector<std::uint32_t> _met;     // still colliders each moving one met in the last frame
    std::vector<std::uint32_t> _metNext; // scratch: this frame's
    float _inv = 1.0f;                   // 1 / cell size, fixed when the still grid is built
    bool _dirty = false;                 // an entry left since the last compaction
    bool _rebuild = true;                // the still grid no longer matches the entries
    std::vector<Orbit> _orbits;
    std::vector<OrbitShape> _orbitShapes; // scratch
    std::vector<std::int32_t> _freeOrbits;
    int _orbiting = 0;
    std::vector<PivotTurn> _turns; // entries not asked for in the last step are free
    // Windows built this step, which the next sphere on (nearly) the same circle takes: a hub's
    // balls differ only in their angle.
    struct Built {
        OrbitCircle circle; // as built, its slack widened for the taker's difference
        std::int32_t orbit = -1;
        std::uint64_t step = 0;
    };
    Built _built[4];
    std::uint32_t _builtNext = 0;
};

} // namespace orbit
