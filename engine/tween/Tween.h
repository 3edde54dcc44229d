#pragma once
// A value handle to one running tween (or sequence) of the scene's TweenEngine.
//
// The handle is an id plus a generation, so it stays safe after the tween died: every call on a dead
// or empty handle does nothing and IsActive() reads false. Setters return the handle so calls chain:
//   Tweens::Move(t, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
// Setters are meant for the moment of creation; changing the ease or loops of a running tween takes
// effect from its next update.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace orbit {

class TweenEngine;

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; the start value is captured when the delay is over.
    Tween& SetDelay(float seconds);
    // loops: total number of plays, -1 for endless; 0 and 1 both mean one play.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Follow real time instead of scaled game time.
    Tween& SetRealTime(bool realTime = true);
    // The end value is an offset added to the start value captured at start.
    Tween& SetRelative(bool relative = true);
    // Runs once, in the Tweens phase of the frame in which the tween completes (not when killed).
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with complete = true it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end value of the last loop, runs OnComplete and ends the tween.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Progress 0 ... 1: of all loops (includeLoops) or of the current loop. 0 when dead; endless
    // tweens report the current loop.
    float ElapsedPercentage(bool includeLoops = true) const;

    bool valid() const { return _engine != nullptr; }
    bool operator==(const Tween& o) const {
        return _engine == o._engine && _slot == o._slot && _generation == o._generation;
    }
    bool operator!=(const Tween& o) const { return !(*this == o); }

protected:
    friend class TweenEngine;
    friend class Sequence;
    friend struct TweenFactory;
    friend class Tweens;
    Tween(TweenEngine* engine, std::uint32_t serial, std::uint32_t slot, std::uint32_t generation)
        : _engine(engine), _serial(serial), _slot(slot), _generation(generation) {}
    // The engine if the handle still names a live tween of a live engine.
    TweenEngine* Resolve() const;

    TweenEngine* _engine = nullptr;
    std::uint32_t _serial = 0; // which engine instance, so a handle never reaches a newer engine
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

} // namespace orbit
