#pragma once
// The tween factories, on the live scene (Scene::Current()). Every factory returns a handle to a
// tween that starts on its first update after its delay: the start value is read then, not here.
// Durations are in seconds of scaled time unless SetRealTime is called. The default ease is
// OutQuad (sequences: Linear).
//
// Targets: a transform tween's target is the transform's game object; a To tween's target is
// the object passed (may be null: then nothing is watched). A tween whose target is destroyed dies
// quietly: it never touches the target again and its OnComplete does not run.
//
// Kill(target) and IsTweening(target) match a tween when its target is that object, or when its
// target is a component of that game object; a component matches only tweens whose target is that
// very component. Tweens inside a sequence count too: killing one kills its whole sequence.
#include <functional>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace orbit {

class Object;
class Transform;

class Tweens {
public:
    // --- Move (world position, local position, one axis) ----------------------------------
    static Tween Move(Transform& t, Vector3 to, float duration);
    static Tween MoveLocal(Transform& t, Vector3 to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveZ(Transform& t, float to, float duration);
    static Tween MoveLocalX(Transform& t, float to, float duration);
    static Tween MoveLocalY(Transform& t, float to, float duration);
    static Tween MoveLocalZ(Transform& t, float to, float duration);

    // --- Rotate (world or local rotation, to Euler angles in degrees) ---------------------
    static Tween Rotate(Transform& t, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& t, Vector3 eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);

    // --- Scale (local scale) ----------------------------------------------------------------
    static Tween Scale(Transform& t, Vector3 to, float duration);
    static Tween Scale(Transform& t, float uniform, float duration);
    // Shakes the local scale around its start value; the last frame puts it back exactly.
    // vibrato: shakes per second; randomness: 0 ... 180 degrees of deviation from the opposite of
    // the last shake direction; fadeOut: the strength falls to 0 over the duration.
    static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

    // --- Path (through world or local waypoints, starting at the current position) ---------
    // resolution: curve samples per waypoint segment (Catmull-Rom only). Speed is constant
    // along the path's length before easing.
    static Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                      int resolution = 10);
    static Tween PathLocal(Transform& t, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                           int resolution = 10);

    // --- Generic values ---------------------------------------------------------------------
    // The getter is read at start, the setter called on every update. For a UI anchored
    // position: To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 v) { rt->SetAnchoredPosition(v); },
    // to, d, rt).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, const Object* target);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                    float duration, const Object* target);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                    float duration, const Object* target);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration, const Object* target);
    // From a fixed start value, with no target.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);

    // --- Sequences ----------------------------------------------------------------------------
    static Sequence NewSequence();

    // --- Control ------------------------------------------------------------------------------
    // Returns the number of tweens killed.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const Transform& target);
    // Live tweens of the current scene (sequences and the tweens inside them each count).
    static int ActiveCount();
};

} // namespace orbit
