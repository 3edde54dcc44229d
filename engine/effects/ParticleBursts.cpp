/*
 * Keeps particle bursts as records instead of live objects. Play looks up the template's cached
 * particle settings, one Look per particle system, and Add stamps each burst with its start time
 * and a serial. PlaybackNow and PositionOf work out the state of one system of a burst from those
 * records, and Step drops bursts whose life is over.
 */
#include "engine/effects/ParticleBursts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/effects/ParticleSystem.h"

namespace orbit {

namespace {
// A hair of slack so that n frames of 1/60 reach a life of n/60 despite rounding.
constexpr double kSlack = 1e-6;
} // namespace

void ParticleBursts::Play(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                          float scale, float life, const void* owner) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    ParticleBursts& bursts = scene->GetSystem<ParticleBursts>();
    Burst burst;
    // The burst holds a pointer into the cache, not a copy. References to unordered_map elements
    // survive rehashing, so templates added later leave it valid; erasing an entry would not.
    burst.looks = &bursts.LooksOf(prefab);
    burst.position = position;
    burst.rotation = rotation;
    burst.scale = scale;
    burst.life = life;
    burst.owner = owner;
    bursts.Add(burst);
}

void ParticleBursts::Add(Burst burst) {
    burst.playedAt = Time::timeAsDouble();
    // Tells bursts apart even when they start at the same time, and stays with a burst when Step
    // moves it to another index.
    burst.serial = ++_serial;
    _bursts.push_back(burst);
}

void ParticleBursts::TakeBack(const void* owner) {
    std::erase_if(_bursts, [owner](const Burst& b) { return b.owner == owner; });
}

// With duration 2 and age 5, a looping system is at time 1 and playing, while a one-shot rests at
// time 2 with sinceStop 3. A looping system of zero duration takes the stopped branch, which keeps
// fmod from dividing by zero.
ParticleBursts::Playback ParticleBursts::PlaybackNow(const Burst& burst, const Look& look) {
    const float age = static_cast<float>(Time::timeAsDouble() - burst.playedAt);
    Playback now;
    if (look.looping && look.duration > 0.0f) {
        now.time = std::fmod(age, look.duration);
        now.playing = true;
    } else if (age < look.duration) {
        now.time = age;
        now.playing = true;
    } else {
        now.time = look.duration;
        now.sinceStop = age - look.duration;
    }
    return now;
}

Vector3 ParticleBursts::PositionOf(const Burst& burst, const Look& look) {
    // Scale first, then rotate, then move: offset (0, 1, 0) at scale 2, unrotated, with the burst
    // at (3, 0, 0), lands at (3, 2, 0).
    return burst.position + burst.rotation * (look.position * burst.scale);
}

const std::vector<ParticleBursts::Look>& ParticleBursts::LooksOf(const Prefab& prefab) {
    auto it = _looks.find(&prefab);
    if (it != _looks.end()) return it->second;
    std::vector<Look> looks;
    if (Scene* scene = Scene::Current()) {
        GameObject* sample = scene->Instantiate(prefab);
        sample->ForEachComponentInChildren<ParticleSystem>(true, [&looks](const ParticleSystem& p) {
            Look look;
            // World values of the sample, so the offsets and scales of parents inside the template
            // are already folded in.
            look.position = p.transform().position();
            look.scale = p.transform().lossyScale();
            look.duration = p.duration;
            look.looping = p.looping;
            look.startLifetime = p.startLifetime;
            look.startSize = p.startSize;
            look.startSpeed = p.startSpeed;
            look.maxParticles = p.maxParticles;
            look.startColor = p.startColor;
            looks.push_back(look);
        });
        sample->SetActive(false); // a sample only: never drawn, gone at the end of the frame
        scene->Destroy(sample);
    }
    // An empty list is cached too, so a template without particle systems is not instantiated
    // again.
    return _looks.emplace(&prefab, std::move(looks)).first->second;
}

void ParticleBursts::Step(Scene&) {
    const double now = Time::timeAsDouble() + kSlack;
    // The last one takes a gone one's place: a frame moves one burst per burst gone, not every one after it.
    for (std::size_t i = 0; i < _bursts.size();) {
        if (_bursts[i].playedAt + _bursts[i].life > now) {
            ++i;
            continue;
        }
        _bursts[i] = _bursts.back();
        _bursts.pop_back();
    }
}

} // namespace orbit
