#pragma once
// The scene's tween runner (SceneSystem, phase Tweens). Use it through the Tweens factories and
// Tween/Sequence handles; the engine itself only owns the records and steps them.
//
// Each frame, in the Tweens phase, every running top-level tween advances by the frame's scaled
// delta (or unscaled, for real-time tweens), in creation order. A tween that completes runs its
// OnComplete right there, so callbacks run in the order tweens complete and, within one frame, in
// creation order. Tweens created during the Tweens phase (in a callback) first advance in the next
// frame; tweens created earlier in a frame advance in that frame already.
//
// Records live in fixed blocks (stable addresses, found by a shift and a mask) and are reused
// through a free list: in steady state a frame allocates nothing. A slot is freed only when the
// engine compacts its list at the end of the phase, so a handle's generation always tells a reused
// slot from the one it named.
//
// Every record that watches an object is listed under that object's instance id, so Kill(target)
// and IsTweening(target) cost the target's own tweens, not every running tween.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/SceneSystem.h"
#include "engine/Vector3.h"
#include "engine/tween/LoopFold.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace orbit {

class GameObject;
class Transform;

class TweenEngine : public SceneSystem {
public:
    TweenEngine();
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    FramePhase phase() const override { return FramePhase::Tweens; }
    void Step(Scene& scene) override;
    // Tweens whose target does not survive the load (and tweens without a target) are killed
    // without completing.
    void OnSceneUnloaded() override;
    // A pooled copy handed out again starts without the tweens of its last use (killed, not completed).
    void OnObjectReused(GameObject& object) override;

    // The engine of the live scene, or null when there is none.
    static TweenEngine* Current();

    int Kill(const Object& target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(const Object& target) const;
    int activeCount() const;

private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    friend struct TweenFactory;

    enum class Kind : std::uint8_t {
        Position,
        LocalPosition,
        PositionAxis,
        LocalPositionAxis,
        Rotation,
        LocalRotation,
        Scale,
        ShakeScale,
        Path,
        LocalPath,
        Generic,
        Value,
        Sequence,
        Callback,
    };

    static constexpr std::size_t kSequenceItemsReserved = 16; // timeline entries a sequence gets at once

    struct Item { // one entry of a sequence's timeline
        std::uint32_t slot;
        float at;
        bool done; // callback fired / tween completed in the current loop
    };

    // Fields in the order one step reads them, from a cache line's start: the time fold fills the
    // first line, a transform tween's target and values the second, paths the third, so a usual
    // step touches two or three lines of the record.
    struct alignas(64) Record {
        bool alive = false;
        bool nested = false; // driven by a sequence, not stepped on its own
        bool paused = false;
        bool realTime = false;
        bool watchesTarget = false;
        bool targetIsObject = false; // the target is its game object: one handle tells both alive
        bool started = false;        // start values captured
        bool relative = false;
        bool inFree = false; // on the free list
        Kind kind = Kind::Value;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        RotateMode rotateMode = RotateMode::Fast;
        int loops = 1; // -1 endless
        float duration = 0.0f;
        float delay = 0.0f;
        int axis = 0;
        double position = 0.0; // seconds since creation (delay included), top-level tweens
        LoopFold fold;         // the loop of the last local time stepped to

        Transform* transform = nullptr; // valid while targetObject lives
        Ref<Object> target;             // what the tween watches
        float start[4] = {0, 0, 0, 0};  // captured at start
        float end[4] = {0, 0, 0, 0};    // resolved at start (relative applied)

        Ref<GameObject> targetObject; // the game object of the target (itself or its owner)
        std::vector<Vector3> points;  // path: given waypoints, then samples along the path
        std::vector<float> lengths;   // path: cumulative length at each sample
        int components = 1;           // generic values: 1 ... 4 floats
        Quaternion startRotation;
        Quaternion endRotation;

        std::uint32_t generation = 1;
        PathType pathType = PathType::Linear;
        int resolution = 10;
        int vibrato = 10;
        int loopIndex = 0; // sequences: the loop whose children are laid out
        float randomness = 90.0f;
        bool fadeOut = true;
        std::uint64_t order = 0;
        std::uint32_t parent = 0; // sequences: slot of the owning sequence when nested

        std::uint32_t slot = 0;            // its own index in _records
        std::uint64_t indexed[2] = {0, 0}; // instance ids it is listed under in the target index

        float to[4] = {0, 0, 0, 0}; // as given

        std::function<void()> onComplete;
        std::function<void(float*)> getter;
        std::function<void(const float*)> setter;

        std::vector<Vector3> given;   // path: waypoints as given
        std::vector<Vector3> offsets; // shake: offset at the end of each shake
        std::vector<Item> items;      // sequence timeline
        float lastAt = 0.0f;          // sequence: where the last Append/Join placed a tween
        float timelineEnd = 0.0f;     // sequence: end of everything placed so far
    };

    // Records by slot in blocks that never move, so a record's address holds for its engine's life.
    class RecordStore {
    public:
        Record& operator[](std::size_t slot) { return _blocks[slot >> kShift][slot & (kBlockSize - 1)]; }
        const Record& operator[](std::size_t slot) const {
            return _blocks[slot >> kShift][slot & (kBlockSize - 1)];
        }
        std::size_t size() const { return _size; }
        void emplace_back() {
            if ((_size >> kShift) == _blocks.size())
                _blocks.push_back(std::make_unique<Record[]>(kBlockSize));
            ++_size;
        }

    private:
        static constexpr std::size_t kShift = 5;
        static constexpr std::size_t kBlockSize = std::size_t{1} << kShift;
        std::vector<std::unique_ptr<Record[]>> _blocks;
        std::size_t _size = 0;
    };

    // Target index: instance id -> the records watching that object (a chain of links).
    struct TargetLink {
        std::uint32_t slot;
        std::int32_t next; // -1 at the end
    };
    struct TargetSlot {
        std::uint64_t id = 0; // 0: free (instance ids start at 1)
        std::int32_t head = -1;
    };
    void Index(Record& r, const Object& object);
    void Unindex(Record& r);
    std::size_t TargetHome(std::uint64_t id) const;
    TargetSlot* FindTarget(std::uint64_t id);
    const TargetSlot* FindTarget(std::uint64_t id) const;
    void EraseTarget(std::size_t at);
    const Record& RootOf(const Record& r) const;
    Record& RootOf(Record& r) {
        return const_cast<Record&>(static_cast<const TweenEngine*>(this)->RootOf(r));
    }

    // Creation and handles.
    std::uint32_t Allocate(Kind kind, float duration);
    Record* Find(std::uint32_t slot, std::uint32_t generation);
    const Record* Find(std::uint32_t slot, std::uint32_t generation) const;
    Tween HandleOf(std::uint32_t slot);
    void Watch(Record& r, const Object* target);
    void WatchTransform(Record& r, Transform& t);
    // Watches `target`; `object` is its game object, or null when it has none.
    void Follow(Record& r, Object& target, GameObject* object);
    static TweenEngine* Resolve(const TweenEngine* engine, std::uint32_t serial);

    // Timeline.
    bool TargetAlive(const Record& r) const;
    void Startup(Record& r);
    // Puts the tween at `time` seconds since its creation (delay included); returns true when
    // that reaches its end. Sets `died` when a watched target is gone.
    bool Goto(Record& r, double time, bool& died);
    // The frame's step for one play of a move or scale, whose loop is always the first: the same
    // values as Goto, without the loop arithmetic.
    static bool IsSinglePlay(const Record& r) {
        return (r.kind == Kind::Scale || r.kind == Kind::LocalPosition || r.kind == Kind::Position) &&
               (r.loops == 0 || r.loops == 1);
    }
    bool GotoSinglePlay(Record& r, double time, bool& died);
    bool GotoSequence(Record& r, double time, bool& died);
    // Whether `local` seconds after the delay lie at or past the end of the last loop.
    static bool PastEnd(const Record& r, double local);
    // The loop `local` seconds after the delay fall in, and the linear progress (0 ... 1) within it.
    static float Progress(Record& r, double local, int& loop);
    void Apply(Record& r, float eased, int loop);
    void ApplyRotation(Record& r, float eased, float lerp, bool atEnd);
    void ApplyShake(Record& r, float eased);
    void ApplyEnd(Record& r);
    void LayOutChildren(Record& sequence, float time, bool& died);
    void RewindChildren(Record& sequence);
    float FullLength(const Record& r) const;
    Vector3 PathPoint(const Record& r, float eased) const;
    void BuildPath(Record& r);
    void BuildShake(Record& r);

    // Ending.
    void MarkDead(Record& r);
    bool SurvivesUnload(const Record& r) const;
    void CompleteNow(Record& r);
    void Release(std::uint32_t slot);
    bool Matches(const Record& r, const Object& target) const;
    void AddToSequence(std::uint32_t sequence, std::uint32_t child, float at);
    // The sequence's record if it may still be built: alive and not yet run.
    Record* Buildable(std::uint32_t slot, std::uint32_t generation);

    RecordStore _records;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active; // top-level tweens in creation order
    std::uint64_t _nextOrder = 0;
    std::vector<TargetSlot> _targets; // open-addressed, linear probing, size a power of two
    std::size_t _targetCount = 0;
    std::vector<TargetLink> _links;
    std::int32_t _freeLink = -1;
    bool _compactDue = false;        // a record in _active ended, was freed or went into a sequence
    std::uint64_t _indexChanges = 0; // bumped when a record starts matching another target
    std::deque<std::vector<std::uint32_t>> _killScratch; // one per nesting depth of Kill
    int _killDepth = 0;
    std::uint32_t _serial;
    bool _stepping = false;
};

} // namespace orbit
