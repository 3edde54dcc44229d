/*
 * Creates tween records on the live scene's engine and passes control calls on to it. A factory
 * allocates a slot, writes the target values and options as given, and returns a handle; the
 * transform or getter is not read here, because the engine captures start values when the tween
 * first runs. With no live scene, factories log a warning and return an empty handle, while the
 * control calls quietly do nothing or return zero or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenEngine.h"

namespace orbit {

namespace {

// Looks the engine up on every call instead of caching it, so a new scene is picked up at once.
// Callers must check for null. The control methods further down call Current() directly, since
// having nothing to kill or count deserves no warning.
TweenEngine* EngineOrWarn() {
    TweenEngine* engine = TweenEngine::Current();
    if (!engine) Debug::LogWarning("Tweens: no live scene; create an orbit::Scene before starting tweens.");
    return engine;
}

} // namespace

// One helper per kind keeps the factories to a line each.
struct TweenFactory {
    using Kind = TweenEngine::Kind;

    // Base of all transform factories. The reference into _records stays usable while the record
    // is filled because a deque keeps its elements in place when it grows at the end. The values
    // go to `to`, not `end`: the engine works out `end` at start, when a relative tween can add
    // its start value.
    static Tween Transform3(Kind kind, Transform& t, Vector3 to, float duration) {
        TweenEngine* e = EngineOrWarn();
        if (!e) return {};
        std::uint32_t slot = e->Allocate(kind, duration);
        TweenEngine::Record& r = e->_records[slot];
        e->WatchTransform(r, t);
        r.to[0] = to.x;
        r.to[1] = to.y;
        r.to[2] = to.z;
        return e->HandleOf(slot);
    }

    // The single value always sits in to[0], whichever axis is meant: MoveY(t, 5, 1) stores to =
    // {5, 0, 0} and axis = 1. Code reading the record must therefore not use to[axis].
    static Tween Axis(Kind kind, Transform& t, int axis, float to, float duration) {
        Tween tween = Transform3(kind, t, {to, 0, 0}, duration);
        // Resolve() guards against the empty handle returned without a live scene. Find needs no
        // null check of its own, as the slot was allocated a moment ago and nothing has run since.
        if (TweenEngine* e = tween.Resolve()) e->Find(tween._slot, tween._generation)->axis = axis;
        return tween;
    }

    // Keeps the Euler angles instead of converting them to a quaternion here. A quaternion would
    // fold 720 degrees into no turn at all, and FastBeyond360 needs the full number to turn twice.
    static Tween Rotation(Kind kind, Transform& t, Vector3 to, float duration, RotateMode mode) {
        Tween tween = Transform3(kind, t, to, duration);
        if (TweenEngine* e = tween.Resolve()) e->Find(tween._slot, tween._generation)->rotateMode = mode;
        return tween;
    }

    // Fills only `given`; the sampled points and their lengths depend on the position at start, so
    // they cannot be built yet. The zero vector passed on is just a filler for `to`.
    static Tween PathTween(Kind kind, Transform& t, std::vector<Vector3> waypoints, float duration,
                           PathType type, int resolution) {
        Tween tween = Transform3(kind, t, {}, duration);
        if (TweenEngine* e = tween.Resolve()) {
            TweenEngine::Record& r = *e->Find(tween._slot, tween._generation);
            r.given = std::move(waypoints);
            r.pathType = type;
            r.resolution = resolution;
        }
        return tween;
    }

    // Shared by the To overloads, which reduce their types to plain floats. `components` must be 1
    // to 4, the size of the record's arrays. `to` may point at the caller's locals, so its values
    // are copied before returning. A null target is allowed and leaves the tween unwatched.
    static Tween Generic(int components, std::function<void(float*)> get,
                         std::function<void(const float*)> set, const float* to, float duration,
                         const Object* target) {
        TweenEngine* e = EngineOrWarn();
        if (!e) return {};
        std::uint32_t slot = e->Allocate(Kind::Generic, duration);
        TweenEngine::Record& r = e->_records[slot];
        e->Watch(r, target);
        r.components = components;
        for (int i = 0; i < components; ++i)
            r.to[i] = to[i];
        r.getter = std::move(get);
        r.setter = std::move(set);
        return e->HandleOf(slot);
    }
};

Tween Tweens::Move(Transform& t, Vector3 to, float d) {
    return TweenFactory::Transform3(TweenEngine::Kind::Position, t, to, d);
}
Tween Tweens::MoveLocal(Transform& t, Vector3 to, float d) {
    return TweenFactory::Transform3(TweenEngine::Kind::LocalPosition, t, to, d);
}
Tween Tweens::MoveX(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::PositionAxis, t, 0, to, d);
}
Tween Tweens::MoveY(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::PositionAxis, t, 1, to, d);
}
Tween Tweens::MoveZ(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::PositionAxis, t, 2, to, d);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::LocalPositionAxis, t, 0, to, d);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::LocalPositionAxis, t, 1, to, d);
}
Tween Tweens::MoveLocalZ(Transform& t, float to, float d) {
    return TweenFactory::Axis(TweenEngine::Kind::LocalPositionAxis, t, 2, to, d);
}

Tween Tweens::Rotate(Transform& t, Vector3 eulerTo, float d, RotateMode mode) {
    return TweenFactory::Rotation(TweenEngine::Kind::Rotation, t, eulerTo, d, mode);
}
Tween Tweens::RotateLocal(Transform& t, Vector3 eulerTo, float d, RotateMode mode) {
    return TweenFactory::Rotation(TweenEngine::Kind::LocalRotation, t, eulerTo, d, mode);
}

Tween Tweens::Scale(Transform& t, Vector3 to, float d) {
    return TweenFactory::Transform3(TweenEngine::Kind::Scale, t, to, d);
}
Tween Tweens::Scale(Transform& t, float uniform, float d) {
    return Scale(t, Vector3{uniform, uniform, uniform}, d);
}

// `strength` travels in the record's `to` values, so for this kind they are a shake amplitude per
// axis and not a scale to arrive at.
Tween Tweens::ShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    Tween tween = TweenFactory::Transform3(TweenEngine::Kind::ShakeScale, t, strength, d);
    if (TweenEngine* e = tween.Resolve()) {
        TweenEngine::Record& r = *e->Find(tween._slot, tween._generation);
        r.vibrato = vibrato;
        r.randomness = randomness;
        r.fadeOut = fadeOut;
    }
    return tween;
}

// The path mode stops here and never reaches the record, so it has no effect on the motion.
Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode,
                   int resolution) {
    return TweenFactory::PathTween(TweenEngine::Kind::Path, t, std::move(waypoints), d, type, resolution);
}
Tween Tweens::PathLocal(Transform& t, std::vector<Vector3> waypoints, float d, PathType type, PathMode,
                        int resolution) {
    return TweenFactory::PathTween(TweenEngine::Kind::LocalPath, t, std::move(waypoints), d, type,
                                   resolution);
}

// Both functions must be callable: once wrapped in a lambda, an empty one can no longer be
// recognised and would throw std::bad_function_call when invoked. Taking the address of the
// parameter `to` is fine because Generic copies it before this call ends.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float d,
                 const Object* target) {
    return TweenFactory::Generic(
        1, [g = std::move(getter)](float* out) { out[0] = g(); },
        [s = std::move(setter)](const float* v) { s(v[0]); }, &to, d, target);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to, float d,
                 const Object* target) {
    float end[2] = {to.x, to.y};
    return TweenFactory::Generic(
        2,
        [g = std::move(getter)](float* out) {
            Vector2 v = g();
            out[0] = v.x;
            out[1] = v.y;
        },
        [s = std::move(setter)](const float* v) {
            s(Vector2{v[0], v[1]});
        },
        end, d, target);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float d,
                 const Object* target) {
    float end[3] = {to.x, to.y, to.z};
    return TweenFactory::Generic(
        3,
        [g = std::move(getter)](float* out) {
            Vector3 v = g();
            out[0] = v.x;
            out[1] = v.y;
            out[2] = v.z;
        },
        [s = std::move(setter)](const float* v) {
            s(Vector3{v[0], v[1], v[2]});
        },
        end, d, target);
}

// Four channels use the record's value arrays to the last element, so a wider type would need
// larger arrays there.
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float d,
                 const Object* target) {
    float end[4] = {to.r, to.g, to.b, to.a};
    return TweenFactory::Generic(
        4,
        [g = std::move(getter)](float* out) {
            Color c = g();
            out[0] = c.r;
            out[1] = c.g;
            out[2] = c.b;
            out[3] = c.a;
        },
        [s = std::move(setter)](const float* v) {
            s(Color{v[0], v[1], v[2], v[3]});
        },
        end, d, target);
}

// The start value is written now because there is no getter to read it later. Nothing is watched,
// so Kill(target) cannot find this tween; whatever `onUpdate` captures must outlive it, or the
// caller must end it through the handle.
Tween Tweens::Value(float from, float to, float d, std::function<void(float)> onUpdate) {
    TweenEngine* e = EngineOrWarn();
    if (!e) return {};
    std::uint32_t slot = e->Allocate(TweenEngine::Kind::Value, d);
    TweenEngine::Record& r = e->_records[slot];
    r.start[0] = from;
    r.to[0] = to;
    // Tested before wrapping, since a lambda around an empty function would make `setter` look
    // set.
    if (onUpdate) r.setter = [f = std::move(onUpdate)](const float* v) { f(v[0]); };
    return e->HandleOf(slot);
}

// Starts with zero duration because a sequence's length comes from what is placed on its timeline.
Sequence Tweens::NewSequence() {
    TweenEngine* e = EngineOrWarn();
    if (!e) return {};
    return Sequence(e->HandleOf(e->Allocate(TweenEngine::Kind::Sequence, 0.0f)));
}

int Tweens::Kill(const Object& target, bool complete) {
    TweenEngine* e = TweenEngine::Current();
    return e ? e->Kill(target, complete) : 0;
}
// Transform tweens watch the game object, so the call is forwarded to it. Matching the transform
// itself would miss a running Move, as a component matches only tweens that target that very
// component. It also means tweens on the object's other components are killed.
int Tweens::Kill(const Transform& target, bool complete) {
    return Kill(target.gameObject(), complete);
}

void Tweens::KillAll(bool complete) {
    if (TweenEngine* e = TweenEngine::Current()) e->KillAll(complete);
}

bool Tweens::IsTweening(const Object& target) {
    TweenEngine* e = TweenEngine::Current();
    return e && e->IsTweening(target);
}
// Forwards to the game object for the same reason as Kill, so a tween on any of its components
// counts.
bool Tweens::IsTweening(const Transform& target) {
    return IsTweening(target.gameObject());
}

int Tweens::ActiveCount() {
    TweenEngine* e = TweenEngine::Current();
    return e ? e->activeCount() : 0;
}

} // namespace orbit
