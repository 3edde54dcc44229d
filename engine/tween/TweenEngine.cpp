/*
 * Runs a scene's tweens as records in reusable slots, which handles, sequences and the target
 * index name by number. Step advances each running top-level record, Goto turns its time into loop
 * and eased progress, and Apply writes the value; a sequence passes the time on to its children
 * instead. Ending has two phases: MarkDead only sets flags, so callbacks may end tweens while
 * lists are being walked, and the compaction at the end of Step releases the slots. The target
 * index leads from an object's id to the records that follow it, which Kill and IsTweening trace
 * up to their top-level tween.
 */
#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace orbit {

// [SECTION] Engine registry: handles name an engine by pointer and serial, so a handle kept past
// its scene never reaches a newer engine at the same address.
namespace {

// An entry lives from an engine's constructor to its destructor, so a handle's pointer can be
// checked against the list without being followed.
struct LiveEngine {
    TweenEngine* engine;
    std::uint32_t serial;
};
struct Registry {
    std::vector<LiveEngine> engines;
};
std::vector<LiveEngine>& LiveEngines() {
    return World::Get<Registry>().engines;
}
std::atomic<std::uint32_t> g_nextSerial{1}; // the process's: no two engines share one

// t may lie outside 0 ... 1, as back and elastic curves do; the rotation then runs on past either
// end of the arc.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosTheta = Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one takes the shorter way
    // round.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sin(theta) is close to 0 and the division below would blow up.
    // This branch also catches a dot product rounded above 1, for which acos gives NaN.
    if (cosTheta > 0.9995f)
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Vector3 Load3(const float* v) {
    return {v[0], v[1], v[2]};
}
void Store3(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the direction at those two
// points.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// A small deterministic generator for shakes, so they never draw on the game's random sequence.
struct ShakeRandom {
    // Must not start at 0, since shifts and xors would then give 0 forever; BuildShake sets the
    // lowest bit for that reason.
    std::uint32_t state;
    float Next() { // 0 ... 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    Vector3 UnitVector() {
        // Points outside the unit sphere are thrown away so that the cube's corners don't favour
        // some directions; points very near the centre are too short to normalise well.
        for (;;) {
            Vector3 v{Next() * 2.0f - 1.0f, Next() * 2.0f - 1.0f, Next() * 2.0f - 1.0f};
            float m = v.SqrMagnitude();
            if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
        }
    }
};

} // namespace

// [SECTION] Life of the engine

TweenEngine::TweenEngine() : _serial(g_nextSerial++) {
    LiveEngines().push_back({this, _serial});
}

TweenEngine::~TweenEngine() {
    auto& live = LiveEngines();
    live.erase(
        std::remove_if(live.begin(), live.end(), [this](const LiveEngine& e) { return e.engine == this; }),
        live.end());
}

TweenEngine* TweenEngine::Current() {
    Scene* scene = Scene::Current();
    return scene ? &scene->GetSystem<TweenEngine>() : nullptr;
}

TweenEngine* TweenEngine::Resolve(const TweenEngine* engine, std::uint32_t serial) {
    // The pointer is only compared with live engines, since the object behind it may be gone.
    if (!engine) return nullptr;
    for (const LiveEngine& e : LiveEngines())
        if (e.engine == engine && e.serial == serial) return e.engine;
    return nullptr;
}

// [SECTION] Records

std::uint32_t TweenEngine::Allocate(Kind kind, float duration) {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[slot];
    // Release has already reset a reused record, so fields not set here hold their defaults,
    // except the generation and the kept item storage.
    r.slot = slot;
    r.inFree = false;
    r.alive = true;
    r.kind = kind;
    // Negative and NaN durations become 0, which PastEnd treats as over as soon as the delay is.
    r.duration = duration > 0.0f ? duration : 0.0f;
    // Grows with each tween made. Kill sorts by it and uses it to leave newer tweens alone, and
    // BuildShake seeds from it.
    r.order = _nextOrder++;
    if (kind == Kind::Sequence || kind == Kind::Callback) r.ease = Ease::Linear;
    _active.push_back(slot);
    return slot;
}

TweenEngine::Record* TweenEngine::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _records.size()) return nullptr;
    Record& r = _records[slot];
    // Release raises the generation, so a handle to the slot's former tween fails here even when a
    // new tween lives in it.
    return r.alive && !r.inFree && r.generation == generation ? &r : nullptr;
}

const TweenEngine::Record* TweenEngine::Find(std::uint32_t slot, std::uint32_t generation) const {
    return const_cast<TweenEngine*>(this)->Find(slot, generation);
}

Tween TweenEngine::HandleOf(std::uint32_t slot) {
    return Tween(this, _serial, slot, _records[slot].generation);
}

void TweenEngine::Watch(Record& r, const Object* target) {
    // Without a target the record stays unwatched, and TargetAlive then always answers true.
    if (!target) return;
    Object* t = const_cast<Object*>(target);
    GameObject* object = dynamic_cast<GameObject*>(t);
    // A component brings its game object along, so the tween can be found through either and ends
    // when either goes.
    if (!object)
        if (auto* c = dynamic_cast<Component*>(t)) object = &c->gameObject();
    Follow(r, *t, object);
}

void TweenEngine::Follow(Record& r, Object& target, GameObject* object) {
    // A record has room for two ids, so the old entries must go before new ones are added.
    Unindex(r);
    r.watchesTarget = true;
    r.target = Ref<Object>(&target);
    Index(r, target);
    if (object) r.targetObject = Ref<GameObject>(object);
    r.targetIsObject = r.targetObject.Get() == &target;
    if (GameObject* go = r.targetObject.Get()) Index(r, *go);
}

// [SECTION] Target index

std::size_t TweenEngine::TargetHome(std::uint64_t id) const {
    // The table size is a power of two (64, then doubled), so the mask acts as a modulo. The table
    // must not be empty, or the size minus one would wrap around.
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> 32) & (_targets.size() - 1);
}

const TweenEngine::TargetSlot* TweenEngine::FindTarget(std::uint64_t id) const {
    if (_targets.empty()) return nullptr;
    // Linear probing: an id sits at its home slot or in the unbroken run after it, and id 0 marks
    // a free slot. The search ends because at least half of the table is free.
    const std::size_t mask = _targets.size() - 1;
    for (std::size_t h = TargetHome(id);; h = (h + 1) & mask) {
        if (_targets[h].id == id) return &_targets[h];
        if (_targets[h].id == 0) return nullptr;
    }
}

TweenEngine::TargetSlot* TweenEngine::FindTarget(std::uint64_t id) {
    return const_cast<TargetSlot*>(static_cast<const TweenEngine*>(this)->FindTarget(id));
}

void TweenEngine::Index(Record& r, const Object& object) {
    const std::uint64_t id = object.instanceId();
    // A tween aimed directly at a game object passes the same id twice and must be listed only
    // once.
    if (r.indexed[0] == id || r.indexed[1] == id) return;
    r.indexed[r.indexed[0] == 0 ? 0 : 1] = id;
    // Kill compares this counter before and after a callback to learn whether its list of matches
    // is out of date.
    ++_indexChanges;
    TargetSlot* target = FindTarget(id);
    if (!target) {
        // With 64 slots the 33rd object doubles the table, since 33 * 2 is more than 64. An empty
        // table also passes this test and gets its first 64 slots.
        if ((_targetCount + 1) * 2 > _targets.size()) { // keep the table at most half full
            std::vector<TargetSlot> old = std::move(_targets);
            _targets.assign(old.empty() ? 64 : old.size() * 2, TargetSlot{});
            for (const TargetSlot& t : old) {
                if (t.id == 0) continue;
                // Homes depend on the table size, so each entry is placed anew rather than copied
                // to its old position.
                std::size_t h = TargetHome(t.id);
                while (_targets[h].id != 0)
                    h = (h + 1) & (_targets.size() - 1);
                _targets[h] = t;
            }
        }
        std::size_t h = TargetHome(id);
        while (_targets[h].id != 0)
            h = (h + 1) & (_targets.size() - 1);
        _targets[h] = {id, -1};
        ++_targetCount;
        target = &_targets[h];
    }
    std::int32_t link;
    // Freed links are chained through `next`, and a negative number ends the chain.
    if (_freeLink >= 0) {
        link = _freeLink;
        _freeLink = _links[static_cast<std::size_t>(link)].next;
    } else {
        link = static_cast<std::int32_t>(_links.size());
        _links.push_back({});
    }
    _links[static_cast<std::size_t>(link)] = {r.slot, target->head};
    target->head = link;
}

void TweenEngine::Unindex(Record& r) {
    for (std::uint64_t& id : r.indexed) {
        if (id == 0) continue;
        if (TargetSlot* target = FindTarget(id)) {
            // `at` points to whichever number leads to the current link, the head or the previous
            // link's `next`, so taking out the first link needs no special case.
            for (std::int32_t* at = &target->head; *at >= 0;
                 at = &_links[static_cast<std::size_t>(*at)].next) {
                TargetLink& link = _links[static_cast<std::size_t>(*at)];
                if (link.slot != r.slot) continue;
                const std::int32_t freed = *at;
                *at = link.next;
                link.next = _freeLink;
                _freeLink = freed;
                break;
            }
            // An object with no links left loses its table entry. Erasing may move other entries,
            // so `target` is not used afterwards and the next id is looked up afresh.
            if (target->head < 0) EraseTarget(static_cast<std::size_t>(target - _targets.data()));
        }
        id = 0;
    }
}

void TweenEngine::EraseTarget(std::size_t at) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    const std::size_t mask = _targets.size() - 1;
    std::size_t hole = at;
    for (std::size_t j = (at + 1) & mask; _targets[j].id != 0; j = (j + 1) & mask) {
        const std::size_t home = TargetHome(_targets[j].id);
        // An entry stays if its home lies after the hole, up to its own position. With the hole at
        // 5, an entry at 7 with home 6 stays, while one with home 5 moves into the hole, or a
        // search would stop there too early. The second form covers a range that wraps past the
        // table's end.
        const bool staysPut = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
        if (staysPut) continue;
        _targets[hole] = _targets[j];
        hole = j;
    }
    _targets[hole] = TargetSlot{};
    --_targetCount;
}

const TweenEngine::Record& TweenEngine::RootOf(const Record& r) const {
    // Sequences can hold sequences, so this climbs until it meets a record that Step drives
    // itself.
    const Record* root = &r;
    while (root->nested)
        root = &_records[root->parent];
    return *root;
}

void TweenEngine::WatchTransform(Record& r, Transform& t) {
    r.transform = &t;
    Follow(r, t.gameObject(), &t.gameObject()); // known to be a game object: no need to ask its type
}

void TweenEngine::MarkDead(Record& r) {
    // Handles stop finding the record from here on, but its slot, items and index links remain
    // until Release. Loops that are still walking over it can therefore go on.
    r.alive = false;
    _compactDue = true;
    if (r.kind == Kind::Sequence)
        for (const Item& item : r.items)
            MarkDead(_records[item.slot]);
}

void TweenEngine::Release(std::uint32_t slot) {
    Record& r = _records[slot];
    if (r.inFree) return;
    if (r.kind == Kind::Sequence)
        for (const Item& item : r.items)
            Release(item.slot);
    // Must come before the reset below, which would forget the indexed ids and leave links to a
    // reused slot.
    Unindex(r);
    // Keep a sequence's item storage for the next tween in this slot. Paths and shakes are rare and
    // their samples large: kept, they would spread to slot after slot and the heap would creep up
    // for an hour of play before every slot held its largest path.
    std::vector<Item> items = std::move(r.items);
    // Saved across the reset and raised by one, so that handles to the ended tween no longer match
    // the slot.
    std::uint32_t generation = r.generation + 1;
    r = Record{};
    items.clear();
    r.items = std::move(items);
    r.generation = generation;
    r.inFree = true;
    _compactDue = true;
    _free.push_back(slot);
}

// [SECTION] Frame

inline bool TweenEngine::GotoSinglePlay(Record& r, double time, bool& died) {
    // Goto's work for a single play of a three-value transform tween, without loop handling. The
    // caller must have checked the kind, because whatever is neither Scale nor LocalPosition is
    // written as a world position.
    if (!TargetAlive(r)) {
        died = true;
        return false;
    }
    if (time < r.delay) return false;
    if (!r.started) Startup(r);
    const double local = time - r.delay;
    if (r.duration <= 0.0f || local >= static_cast<double>(r.duration)) {
        ApplyEnd(r);
        return true;
    }
    // 0 <= local < duration, so floor(local / duration) is 0 and the quotient is the progress.
    const float k = Evaluate(r.ease, static_cast<float>(local / r.duration));
    const float f = k + 0.0f; // as Apply adds the loop
    // At full progress the stored end is used as it is, since start + (end - start) can round to a
    // slightly different number.
    const Vector3 value = k == 1.0f ? Load3(r.end)
                                    : Vector3(r.start[0] + (r.end[0] - r.start[0]) * f,
                                              r.start[1] + (r.end[1] - r.start[1]) * f,
                                              r.start[2] + (r.end[2] - r.start[2]) * f);
    if (r.kind == Kind::Scale)
        r.transform->SetLocalScale(value);
    else if (r.kind == Kind::LocalPosition)
        r.transform->SetLocalPosition(value);
    else
        r.transform->SetPosition(value);
    return false;
}

void TweenEngine::Step(Scene&) {
    _stepping = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    const std::size_t count = _active.size(); // tweens made by callbacks below wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = _records[_active[i]];
        // Dead records stay in the list until the compaction below, and a nested one gets its time
        // from its sequence.
        if (!r.alive || r.nested || r.paused) continue;
        r.position += r.realTime ? unscaled : scaled;
        bool died = false;
        bool done = IsSinglePlay(r) ? GotoSinglePlay(r, r.position, died) : Goto(r, r.position, died);
        if (!r.alive) continue; // killed by a callback of its own sequence
        if (died) {
            MarkDead(r);
            continue;
        }
        if (done) {
            // The callback is moved out and the record marked dead before the call. Inside it the
            // handle already reads as inactive, and killing the tween there can't run the callback
            // a second time.
            std::function<void()> callback = std::move(r.onComplete);
            r.onComplete = nullptr;
            MarkDead(r);
            if (callback) callback();
        }
    }
    _stepping = false;

    if (!_compactDue) return; // nothing ended or went into a sequence: the list is as it was
    _compactDue = false;      // set again by whatever a release below ends
    std::size_t keep = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        std::uint32_t slot = _active[i];
        Record& r = _records[slot];
        // A child released along with its sequence a moment ago has lost its nested flag in the
        // reset, so inFree is what skips it here.
        if (r.inFree || r.nested) continue; // a sequence owns and frees its tweens
        if (!r.alive) {
            Release(slot);
            continue;
        }
        // Survivors move forward in place and keep their order; `keep` never passes `i`, so no
        // unread entry is overwritten.
        _active[keep++] = slot;
    }
    _active.resize(keep);
}

bool TweenEngine::TargetAlive(const Record& r) const {
    if (!r.watchesTarget) return true;
    Object* target = r.target.Get();
    // An object waiting to be destroyed already counts as gone, so nothing more is written to it.
    if (!target || target->isPendingDestroy()) return false;
    // The target is the game object itself, so the second check would only repeat the first.
    if (r.targetIsObject) return true;
    GameObject* go = r.targetObject.Get();
    return go && !go->isPendingDestroy();
}

float TweenEngine::FullLength(const Record& r) const {
    // For example, a delay of 0.5 and 3 loops of 2 seconds give 6.5. The delay runs once, not once
    // a loop.
    int loops = r.loops < 1 ? 1 : r.loops;
    return r.delay + r.duration * static_cast<float>(loops);
}

bool TweenEngine::PastEnd(const Record& r, double local) {
    const int loops = r.loops < 0 ? -1 : std::max(1, r.loops);
    // A zero duration is over at once, even for an endless tween, which keeps Progress from
    // dividing by zero. Otherwise an endless tween never gets past its end.
    return r.duration <= 0.0f || (loops > 0 && local >= static_cast<double>(r.duration) * loops);
}

float TweenEngine::Progress(Record& r, double local, int& loop) {
    // The duration must be above zero, which callers ensure by asking PastEnd first. Local time 5
    // with a duration of 2 gives loop 2 and progress (5 - 4) / 2 = 0.5.
    loop = r.fold.LoopOf(local, r.duration);
    return static_cast<float>((local - static_cast<double>(loop) * r.duration) / r.duration);
}

bool TweenEngine::Goto(Record& r, double time, bool& died) {
    // `time` is counted from before the delay. The result is true once the last loop is over;
    // `died` is set when a target is gone, and then the tween must end without OnComplete.
    if (r.kind == Kind::Sequence) return GotoSequence(r, time, died);
    if (r.kind != Kind::Callback && !TargetAlive(r)) {
        died = true;
        return false;
    }
    if (time < r.delay) return false;
    if (!r.started) Startup(r);
    const double local = time - r.delay;
    if (PastEnd(r, local)) {
        ApplyEnd(r);
        return true;
    }
    int loop;
    float p = Progress(r, local, loop);
    // Odd loops run backwards. The progress is reversed before easing, so the way back retraces
    // the values of the way out: 0.25 is eased as 0.75.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) p = 1.0f - p;
    // An incremental loop is added to the eased progress: from 0 to 10, loop 2 at 0.5 gives a
    // factor of 2.5 and the value 25.
    Apply(r, Evaluate(r.ease, p), r.loopType == LoopType::Incremental ? loop : 0);
    return false;
}

bool TweenEngine::GotoSequence(Record& r, double time, bool& died) {
    if (time < r.delay) return false;
    r.started = true;
    const double local = time - r.delay;
    if (PastEnd(r, local)) {
        const int last = r.loops > 1 ? r.loops - 1 : 0;
        // Each loop jumped over by a long step is still played to its end and rewound, so its
        // callbacks run. A child's callback may kill the sequence, hence the check on every round.
        while (r.loopIndex < last && r.alive && !died) { // finish the loops skipped over
            LayOutChildren(r, r.duration, died);
            RewindChildren(r);
            ++r.loopIndex;
        }
        // The last loop is not rewound, which leaves the children at their end values.
        if (r.alive && !died) LayOutChildren(r, r.duration, died);
        return r.alive && !died;
    }
    int loop;
    const float p = Progress(r, local, loop);
    while (r.loopIndex < loop && r.alive && !died) {
        LayOutChildren(r, r.duration, died);
        RewindChildren(r);
        ++r.loopIndex;
    }
    // The ease bends the time of the whole timeline: with 4 seconds and InQuad, half way through
    // lays the children out at 0.25 * 4 = 1 second.
    if (r.alive && !died) LayOutChildren(r, Evaluate(r.ease, p) * r.duration, died);
    return false;
}

void TweenEngine::ApplyEnd(Record& r) {
    if (r.kind == Kind::Callback) return;
    int loops = r.loops < 1 ? 1 : r.loops;
    // An even number of yoyo plays finishes back at the start value. An incremental tween of 3
    // loops ends at start + 3 * (end - start), reached with k = 1 and loop 2.
    if (r.loopType == LoopType::Yoyo && ((loops - 1) & 1))
        Apply(r, 0.0f, 0);
    else
        Apply(r, 1.0f, r.loopType == LoopType::Incremental ? loops - 1 : 0);
}

void TweenEngine::Startup(Record& r) {
    // Runs once, the first time the tween is placed past its delay. Rewinding a sequence leaves
    // the flag set, so later loops reuse the start captured here.
    r.started = true;
    Transform* t = r.transform;
    // Must run after `start` is filled, because a relative end is added to it.
    auto resolve = [&r](int n) {
        for (int i = 0; i < n; ++i)
            r.end[i] = r.relative ? r.start[i] + r.to[i] : r.to[i];
    };
    switch (r.kind) {
    case Kind::Position:
        Store3(r.start, t->position());
        resolve(3);
        break;
    case Kind::LocalPosition:
        Store3(r.start, t->localPosition());
        resolve(3);
        break;
    case Kind::PositionAxis:
        // Axis tweens keep their one value in component 0, whichever axis they move.
        r.start[0] = t->position()[r.axis];
        resolve(1);
        break;
    case Kind::LocalPositionAxis:
        r.start[0] = t->localPosition()[r.axis];
        resolve(1);
        break;
    case Kind::Scale:
        Store3(r.start, t->localScale());
        resolve(3);
        break;
    case Kind::Rotation:
    case Kind::LocalRotation: {
        Quaternion q = r.kind == Kind::Rotation ? t->rotation() : t->localRotation();
        // Both forms are kept because the rotate modes differ: FastBeyond360 blends the Euler
        // angles, while the other modes build on the quaternion.
        r.startRotation = q;
        Store3(r.start, q.EulerAngles());
        resolve(3);
        if (r.rotateMode == RotateMode::Fast) r.endRotation = Quaternion::Euler(Load3(r.end));
        break;
    }
    case Kind::ShakeScale:
        Store3(r.start, t->localScale());
        // A shake has no end value to resolve; BuildShake reads `to` as the strength on each axis.
        BuildShake(r);
        break;
    case Kind::Path:
        Store3(r.start, t->position());
        BuildPath(r);
        break;
    case Kind::LocalPath:
        Store3(r.start, t->localPosition());
        BuildPath(r);
        break;
    case Kind::Generic:
        r.getter(r.start);
        resolve(r.components);
        break;
    case Kind::Value:
        // The start is not read from anywhere here: it is what the record already holds.
        resolve(1);
        break;
    case Kind::Sequence:
    case Kind::Callback:
        break;
    }
}

namespace {

// start + (end - start) * f for the first n values, or the end values themselves at the very end.
void Lerp(const float* start, const float* end, float f, bool atEnd, int n, float* out) {
    for (int i = 0; i < n; ++i)
        out[i] = atEnd ? end[i] : start[i] + (end[i] - start[i]) * f;
}

Vector3 Lerp3(const float* start, const float* end, float f, bool atEnd) {
    float v[3];
    Lerp(start, end, f, atEnd, 3, v);
    return Load3(v);
}

} // namespace

void TweenEngine::Apply(Record& r, float k, int loop) {
    Transform* t = r.transform;
    // Later loops of an incremental tween end beyond `end`, so the stored end is exact only for
    // loop 0.
    const bool atEnd = k == 1.0f && loop == 0;
    const float f = k + static_cast<float>(loop);
    switch (r.kind) {
    case Kind::Position:
        t->SetPosition(Lerp3(r.start, r.end, f, atEnd));
        break;
    case Kind::LocalPosition:
        t->SetLocalPosition(Lerp3(r.start, r.end, f, atEnd));
        break;
    case Kind::Scale:
        t->SetLocalScale(Lerp3(r.start, r.end, f, atEnd));
        break;
    case Kind::PositionAxis: {
        // The position is read afresh and only one component replaced, so other tweens can move
        // the remaining axes in the same frame.
        Vector3 p = t->position();
        Lerp(r.start, r.end, f, atEnd, 1, &p[r.axis]);
        t->SetPosition(p);
        break;
    }
    case Kind::LocalPositionAxis: {
        Vector3 p = t->localPosition();
        Lerp(r.start, r.end, f, atEnd, 1, &p[r.axis]);
        t->SetLocalPosition(p);
        break;
    }
    case Kind::Rotation:
    case Kind::LocalRotation:
        ApplyRotation(r, k, f, atEnd);
        break;
    case Kind::ShakeScale:
        ApplyShake(r, k);
        break;
    case Kind::Path:
        t->SetPosition(PathPoint(r, k));
        break;
    case Kind::LocalPath:
        t->SetLocalPosition(PathPoint(r, k));
        break;
    case Kind::Generic:
    case Kind::Value: {
        float v[4];
        Lerp(r.start, r.end, f, atEnd, r.components, v);
        if (r.setter) r.setter(v);
        break;
    }
    case Kind::Sequence:
    case Kind::Callback:
        break;
    }
}

void TweenEngine::ApplyRotation(Record& r, float k, float f, bool atEnd) {
    Transform* t = r.transform;
    const bool world = r.kind == Kind::Rotation;
    Quaternion q;
    switch (r.rotateMode) {
    case RotateMode::Fast:
        // Takes the shorter arc, so a turn of more than 180 degrees goes the other way round.
        q = atEnd ? r.endRotation : SlerpUnclamped(r.startRotation, r.endRotation, k);
        break;
    case RotateMode::FastBeyond360:
        // Each angle is blended as a plain number, so 0 to 720 makes two full turns.
        q = Quaternion::Euler(Lerp3(r.start, r.end, f, atEnd));
        break;
    case RotateMode::LocalAxisAdd:
        // Multiplied on the right, the added turn is about the object's own axes as they were at
        // the start.
        q = r.startRotation * Quaternion::Euler(Load3(r.to) * f);
        break;
    case RotateMode::WorldAxisAdd: {
        Quaternion add = Quaternion::Euler(Load3(r.to) * f);
        if (world || !t->parent()) {
            q = add * r.startRotation;
        } else {
            Quaternion parent = t->parent()->rotation();
            // The world rotation is parent * local, and the goal is add * parent * start. Solving
            // for the local part puts the inverse of the parent in front.
            q = Quaternion::Inverse(parent) * add * parent * r.startRotation;
        }
        break;
    }
    }
    if (world)
        t->SetRotation(q);
    else
        t->SetLocalRotation(q);
}

void TweenEngine::ApplyShake(Record& r, float k) {
    Transform* t = r.transform;
    Vector3 start = Load3(r.start);
    // The end restores the captured scale exactly, and with no offsets there is nothing to shake.
    if (k >= 1.0f || r.offsets.empty()) {
        t->SetLocalScale(start);
        return;
    }
    // The progress is cut into equal stretches, one per offset, each leading from the previous
    // offset to its own and the first from zero. With 4 offsets, k = 0.625 gives 2.5: half way
    // from offset 1 to offset 2.
    float pos = (k < 0.0f ? 0.0f : k) * static_cast<float>(r.offsets.size());
    std::size_t i = std::min(static_cast<std::size_t>(pos), r.offsets.size() - 1);
    Vector3 from = i == 0 ? Vector3::Zero() : r.offsets[i - 1];
    t->SetLocalScale(start + Vector3::LerpUnclamped(from, r.offsets[i], pos - static_cast<float>(i)));
}

// [SECTION] Paths and shakes

void TweenEngine::BuildPath(Record& r) {
    r.points.clear();
    r.lengths.clear();
    const Vector3 start = Load3(r.start);
    // The captured start is point 0, ahead of the given points, so m is at least 1.
    const std::size_t m = r.given.size() + 1;
    auto at = [&](std::size_t i) { return i == 0 ? start : r.given[i - 1]; };
    if (r.pathType == PathType::Linear || m < 2) {
        for (std::size_t i = 0; i < m; ++i)
            r.points.push_back(at(i));
    } else {
        const int res = std::max(1, r.resolution);
        for (std::size_t i = 0; i + 1 < m; ++i) {
            // The first and last segments lack an outer neighbour and use their own end point in
            // its place.
            Vector3 p0 = at(i == 0 ? 0 : i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(std::min(i + 2, m - 1));
            for (int s = 0; s < res; ++s)
                r.points.push_back(
                    CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / static_cast<float>(res)));
        }
        // Each segment's samples stop short of its end, so the final point is added here: 3 points
        // at a resolution of 10 give 2 * 10 + 1 = 21.
        r.points.push_back(at(m - 1));
    }
    float total = 0.0f;
    // lengths[i] is the distance along the path from the start to points[i], so both lists have
    // the same size and the lengths never fall.
    r.lengths.push_back(0.0f);
    for (std::size_t i = 1; i < r.points.size(); ++i) {
        total += Vector3::Distance(r.points[i - 1], r.points[i]);
        r.lengths.push_back(total);
    }
}

Vector3 TweenEngine::PathPoint(const Record& r, float k) const {
    if (r.points.empty()) return Load3(r.start);
    // Overshooting curves are held at the path's ends, as there is nothing beyond them to follow.
    if (k >= 1.0f) return r.points.back();
    float total = r.lengths.back();
    if (k <= 0.0f || total <= 0.0f) return r.points.front();
    // Going by distance keeps the speed even however the points are spaced. With lengths 0, 1 and
    // 4, k = 0.5 gives d = 2, which is a third of the way from point 1 to point 2.
    float d = k * total;
    auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
    // Never 0, because lengths[0] is 0 and d is not negative, so i - 1 below is valid. It can
    // equal the size when k * total rounds up to the total.
    std::size_t i = static_cast<std::size_t>(it - r.lengths.begin());
    if (i >= r.points.size()) return r.points.back();
    float span = r.lengths[i] - r.lengths[i - 1];
    float f = span > 0.0f ? (d - r.lengths[i - 1]) / span : 0.0f;
    return Vector3::LerpUnclamped(r.points[i - 1], r.points[i], f);
}

void TweenEngine::BuildShake(Record& r) {
    // A vibrato of 10 over 0.5 seconds gives 5 offsets. At least 2 are needed, or the fade below
    // would divide by zero.
    const int n = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
    // The seed depends only on the creation order, so tweens made in the same order shake the same
    // way.
    ShakeRandom random{static_cast<std::uint32_t>(r.order * 2654435761u) | 1u};
    const Vector3 strength = Load3(r.to);
    const float randomness = std::clamp(r.randomness, 0.0f, 180.0f);
    r.offsets.clear();
    Vector3 dir = random.UnitVector();
    for (int i = 0; i < n - 1; ++i) {
        // With 5 offsets the strength fades 1, 0.75, 0.5, 0.25, and the zero added after the loop
        // finishes it.
        float decay = r.fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
        r.offsets.push_back(Vector3::Scale(dir, strength) * decay);
        // The next shake goes roughly the other way, off by up to `randomness` degrees.
        Vector3 back = -dir;
        // An axis at right angles to `back` makes the random angle the full deviation. If the two
        // vectors are nearly parallel there is no usable axis, and the plain opposite is kept.
        Vector3 side = Vector3::Cross(back, random.UnitVector());
        if (side.SqrMagnitude() > 1e-6f && randomness > 0.0f)
            back = Quaternion::AngleAxis(random.Next() * randomness, side.Normalized()) * back;
        dir = back.Normalized();
    }
    r.offsets.push_back(Vector3::Zero());
}

// [SECTION] Sequences

void TweenEngine::AddToSequence(std::uint32_t sequence, std::uint32_t child, float at) {
    Record& c = _records[child];
    if (c.loops < 0) {
        Debug::LogWarning("Tween: an endless tween put into a sequence plays once; give it finite loops.");
        c.loops = 1;
    }
    // From now on Step skips the child, and its handle ignores kills, pauses and changes to delay
    // or loops.
    c.nested = true;
    _compactDue = true;
    c.parent = sequence;
    ++_indexChanges; // the sequence now matches the child's targets
    Record& s = _records[sequence];
    // Records are reused and keep their capacity: taking room for the usual largest timeline at
    // once keeps a long game's heap flat, whichever sequence happens to reuse which record.
    if (s.items.capacity() < kSequenceItemsReserved) s.items.reserve(kSequenceItemsReserved);
    s.items.push_back({child, at, false});
    // A child of 2 seconds with a delay of 0.5, placed at 1, reaches to 3.5. The length is taken
    // only here, which is why delay and loops must not change once nested.
    s.timelineEnd = std::max(s.timelineEnd, at + FullLength(c));
    s.duration = s.timelineEnd;
}

TweenEngine::Record* TweenEngine::Buildable(std::uint32_t slot, std::uint32_t generation) {
    Record* r = Find(slot, generation);
    // The position leaves 0 only when Step moves the sequence, so one still at 0 can take more
    // items.
    if (r && r->position > 0.0) {
        Debug::LogWarning(
            "Sequence: cannot add to a sequence that has started; build it in the frame it is made.");
        return nullptr;
    }
    return r;
}

void TweenEngine::LayOutChildren(Record& s, float time, bool& died) {
    // Items are visited in the order they were added, not by their time on the timeline.
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        Item& item = s.items[i];
        // A finished child is left alone until the next rewind, so its OnComplete runs once a loop
        // and it doesn't overwrite what a later child sets.
        if (item.done) continue;
        double local = static_cast<double>(time) - item.at;
        if (local < 0.0) continue;
        Record& c = _records[item.slot];
        if (c.kind == Kind::Callback) {
            item.done = true;
            if (c.onComplete) c.onComplete();
        } else {
            bool end = Goto(c, local, died);
            // One lost target ends the whole sequence: `died` travels up to the top-level caller,
            // which marks it dead without OnComplete.
            if (died) return;
            if (end) {
                item.done = true;
                // Called in place rather than moved out, because the next loop needs it again.
                if (c.onComplete) c.onComplete();
            }
        }
        // The callback may have killed this sequence, and then no further child may run.
        if (!s.alive) return;
    }
}

void TweenEngine::RewindChildren(Record& s) {
    // Goes backwards so that, where several children drive the same property, the start value of
    // the one added first is written last and stands.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        Item& item = s.items[i];
        item.done = false;
        Record& c = _records[item.slot];
        // A child that never started has captured no start value to go back to.
        if (!c.started) continue;
        if (c.kind == Kind::Sequence) {
            RewindChildren(c);
            // The inner sequence has to play all its loops again in the next round of the outer
            // one.
            c.loopIndex = 0;
        } else if (c.kind != Kind::Callback && TargetAlive(c)) {
            Apply(c, 0.0f, 0);
        }
    }
}

// [SECTION] Ending and queries

void TweenEngine::CompleteNow(Record& r) {
    if (!r.alive) return;
    bool died = false;
    if (r.kind == Kind::Sequence) {
        const int loops = r.loops < 1 ? 1 : r.loops;
        // Aims at the end of the last loop, so GotoSequence plays the remaining loops and their
        // callbacks on the way.
        Goto(r, r.delay + static_cast<double>(r.duration) * loops, died);
    } else if (TargetAlive(r)) {
        if (!r.started) Startup(r);
        ApplyEnd(r);
    } else {
        died = true;
    }
    if (!r.alive) return;
    // If a target is gone, the tween still ends, but its OnComplete is dropped.
    std::function<void()> callback = died ? nullptr : std::move(r.onComplete);
    r.onComplete = nullptr;
    MarkDead(r);
    if (callback) callback();
}

bool TweenEngine::Matches(const Record& r, const Object& target) const {
    if (r.watchesTarget && (r.target.Get() == &target || r.targetObject.Get() == &target)) return true;
    // A sequence counts as tweening an object if one of its children does, at whatever depth.
    if (r.kind == Kind::Sequence)
        for (const Item& item : r.items)
            if (Matches(_records[item.slot], target)) return true;
    return false;
}

void TweenEngine::OnObjectReused(GameObject& object) {
    Kill(object, false);
}

int TweenEngine::Kill(const Object& target, bool complete) {
    const TargetSlot* listed = FindTarget(target.instanceId());
    if (!listed) return 0;
    // The matching top-level tweens made before this call, in creation order, as a walk of the
    // active list would meet them; tweens made by callbacks below are left alone.
    const std::uint64_t cutoff = _nextOrder;
    if (static_cast<int>(_killScratch.size()) <= _killDepth) _killScratch.emplace_back();
    // A callback run by CompleteNow may call Kill again, so each depth of nesting fills a list of
    // its own.
    std::vector<std::uint32_t>& found = _killScratch[static_cast<std::size_t>(_killDepth)];
    ++_killDepth;
    auto gather = [&](std::uint64_t after, bool all) {
        found.clear();
        const TargetSlot* t = FindTarget(target.instanceId());
        for (std::int32_t l = t ? t->head : -1; l >= 0; l = _links[static_cast<std::size_t>(l)].next) {
            // Children lead to their top-level sequence, so one with two matching children is
            // found twice. Sorting by order puts the duplicates side by side for `unique`.
            const Record& root = RootOf(_records[_links[static_cast<std::size_t>(l)].slot]);
            if (!root.alive || root.order >= cutoff || (!all && root.order <= after)) continue;
            found.push_back(root.slot);
        }
        std::sort(found.begin(), found.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return _records[a].order < _records[b].order; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
    };
    gather(0, true);
    int killed = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
        Record& r = _records[found[i]];
        // Callbacks run since the gathering may have ended this tween or put it into a sequence.
        if (!r.alive || r.nested || !Matches(r, target)) continue;
        ++killed;
        if (!complete) {
            MarkDead(r);
            continue;
        }
        const std::uint64_t changes = _indexChanges;
        const std::uint64_t order = r.order;
        CompleteNow(r);
        if (_indexChanges != changes) { // a callback made an older tween match: look again past this one
            gather(order, false);
            // Wraps to 0 with the loop's ++i, so the walk starts again on the new list, which
            // holds only tweens made after the one just completed.
            i = static_cast<std::size_t>(-1);
        }
    }
    --_killDepth;
    found.clear();
    return killed;
}

void TweenEngine::KillAll(bool complete) {
    // Taken first, so tweens made by the OnComplete callbacks below are not killed as well.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = _records[_active[i]];
        if (!r.alive || r.nested) continue;
        if (complete)
            CompleteNow(r);
        else
            MarkDead(r);
    }
}

bool TweenEngine::IsTweening(const Object& target) const {
    const TargetSlot* listed = FindTarget(target.instanceId());
    for (std::int32_t l = listed ? listed->head : -1; l >= 0; l = _links[static_cast<std::size_t>(l)].next) {
        const Record& root = RootOf(_records[_links[static_cast<std::size_t>(l)].slot]);
        // Ended tweens stay in the index until Release, so being listed is not enough.
        if (root.alive && Matches(root, target)) return true;
    }
    return false;
}

int TweenEngine::activeCount() const {
    int n = 0;
    for (std::size_t slot = 0; slot < _records.size(); ++slot)
        if (_records[slot].alive && !_records[slot].inFree) ++n;
    return n;
}

bool TweenEngine::SurvivesUnload(const Record& r) const {
    // Lets a callback stand inside a surviving sequence; it has no target that could decide the
    // matter.
    if (r.kind == Kind::Callback) return true;
    if (r.kind == Kind::Sequence) {
        bool any = false;
        for (const Item& item : r.items) {
            const Record& c = _records[item.slot];
            if (!SurvivesUnload(c)) return false;
            any = any || c.kind != Kind::Callback;
        }
        // A sequence that is empty or made of callbacks alone has no target to live on for, so it
        // ends with the scene.
        return any;
    }
    return r.watchesTarget && TargetAlive(r);
}

void TweenEngine::OnSceneUnloaded() {
    for (std::uint32_t slot : _active) {
        Record& r = _records[slot];
        // MarkDead leaves the active list as it is, so the loop stays valid, and no OnComplete
        // runs.
        if (r.alive && !r.nested && !SurvivesUnload(r)) MarkDead(r);
    }
}

} // namespace orbit
