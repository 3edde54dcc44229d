/*
 * Runs the effect's clock: Play starts it and Update advances it. On Stop, or at the end of a
 * non-looping cycle, _sinceStop begins to count the fade. The value 1e9 means nothing is left to
 * fade, being larger than any startLifetime below it.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace orbit {

template <class F> void ParticleSystem::ForEach(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    gameObject().ForEachComponentInChildren<ParticleSystem>(true, f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p._playing = true;
        p._time = 0.0f;
        p._sinceStop = 1e9f;
        ++p._playCount;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A second Stop must not start a running fade over.
        if (!p._playing) return;
        p._playing = false;
        p._sinceStop = 0.0f;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        p._time = 0.0f;
        p._sinceStop = 1e9f;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& p) {
        p._time = restart ? t : p._time + t;
        // With no play and no fade, Update leaves _time alone, so the effect holds here.
        p._playing = false;
        p._sinceStop = 1e9f;
    });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    _playing = false;
    _sinceStop = 1e9f;
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (_playing) {
        _time += dt;
        if (_time >= duration) {
            // A duration of zero or less must not reach the loop, which could never bring _time
            // below it.
            if (looping && duration > 0.0f) {
                // A long frame can span several cycles: with duration 1, a _time of 2.5 wraps to
                // 0.5.
                while (_time >= duration)
                    _time -= duration;
            } else {
                _time = duration;
                _playing = false;
                _sinceStop = 0.0f;
            }
        }
    } else if (_sinceStop < startLifetime) {
        _sinceStop += dt;
    }
}

} // namespace orbit
