/*
 * Carries each handle call over to the record the handle names. The engine is looked up afresh by
 * pointer and serial, then the record by slot and generation, and the call does nothing if either
 * is gone. Calls that would change when a sequence's child runs or ends, such as a new delay or a
 * kill, are ignored once the tween is nested.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenEngine.h"

namespace orbit {

TweenEngine* Tween::Resolve() const {
    TweenEngine* engine = TweenEngine::Resolve(_engine, _serial);
    return engine && engine->Find(_slot, _generation) ? engine : nullptr;
}

// Declares both engine_ and the record pointer in the calling method; Kill needs the two.
#define ORBIT_TWEEN_RECORD(r)                                                                                \
    TweenEngine* engine_ = TweenEngine::Resolve(_engine, _serial);                                           \
    TweenEngine::Record* r = engine_ ? engine_->Find(_slot, _generation) : nullptr

Tween& Tween::SetEase(Ease ease) {
    ORBIT_TWEEN_RECORD(r);
    if (r) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    ORBIT_TWEEN_RECORD(r);
    if (r && !r->nested) r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    ORBIT_TWEEN_RECORD(r);
    if (r && !r->nested) {
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    ORBIT_TWEEN_RECORD(r);
    if (r) r->realTime = realTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    ORBIT_TWEEN_RECORD(r);
    // Startup reads this flag when it works out the end value, so a later change could have no
    // effect.
    if (r && !r->started) r->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    ORBIT_TWEEN_RECORD(r);
    if (r) r->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    ORBIT_TWEEN_RECORD(r);
    if (!r || r->nested) return; // a sequence's tween lives and dies with the sequence
    if (complete)
        engine_->CompleteNow(*r);
    else
        engine_->MarkDead(*r);
}

void Tween::Complete() {
    Kill(true);
}

void Tween::Pause() {
    ORBIT_TWEEN_RECORD(r);
    if (r && !r->nested) r->paused = true;
}

void Tween::Play() {
    ORBIT_TWEEN_RECORD(r);
    if (r) r->paused = false;
}

bool Tween::IsActive() const {
    return Resolve() != nullptr;
}

bool Tween::IsPlaying() const {
    TweenEngine* engine = Resolve();
    return engine && !engine->Find(_slot, _generation)->paused;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    TweenEngine* engine = Resolve();
    if (!engine) return 0.0f;
    const TweenEngine::Record& r = *engine->Find(_slot, _generation);
    if (r.duration <= 0.0f) return 0.0f;
    // The position counts the delay as well; while the delay runs, the progress stays 0.
    double local = std::max(0.0, r.position - r.delay);
    // With a duration of 2, 3 loops and local time 5, this gives 5 / 6; the current-loop branch
    // below gives loop 2 and (5 - 4) / 2 = 0.5.
    if (includeLoops && r.loops > 0)
        return static_cast<float>(std::min(1.0, local / (static_cast<double>(r.duration) * r.loops)));
    int loop = static_cast<int>(local / r.duration);
    if (r.loops > 0 && loop >= r.loops) return 1.0f;
    return static_cast<float>((local - static_cast<double>(loop) * r.duration) / r.duration);
}

#undef ORBIT_TWEEN_RECORD

} // namespace orbit
