#pragma once
// Particle effects played once at a pose, with no object of their own (the effect of every
// credited pass and every ring level-up): plain records the renderer draws as it would draw the
// template's ParticleSystems played from time 0, so a busy level makes no objects, updates or
// routines for them. SceneSystem, phase EndOfFrame: a burst goes at the end of the frame its life
// is over, or when its owner takes its bursts back.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/SceneSystem.h"
#include "engine/Vector3.h"

namespace orbit {

class Prefab;

class ParticleBursts : public SceneSystem {
public:
    // One ParticleSystem of a template: its settings and where it sits in a copy built at the origin.
    struct Look {
        Vector3 position;
        Vector3 scale{1.0f, 1.0f, 1.0f};
        float duration = 1.0f;
        bool looping = false;
        float startLifetime = 0.5f;
        float startSize = 0.2f;
        float startSpeed = 1.0f;
        int maxParticles = 30;
        Color startColor = Color::White();
    };
    struct Burst {
        const std::vector<Look>* looks = nullptr;
        Vector3 position;
        Quaternion rotation;
        float scale = 1.0f; // times the template's
        float life = 1.0f;  // seconds until it goes
        double playedAt = 0.0;
        const void* owner = nullptr;
        std::uint32_t serial = 0; // tells one burst's particles from another's
    };
    // How one look of a burst plays now, as a ParticleSystem played at the burst's start would.
    struct Playback {
        float time = 0.0f; // within the cycle
        bool playing = false;
        float sinceStop = 0.0f; // seconds since it stopped emitting, while not playing
    };

    // Plays `prefab`'s particle systems at a pose for `life` seconds; on the live scene's.
    static void Play(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, float scale,
                     float life, const void* owner);
    void Add(Burst burst);
    // Drops the bursts of `owner` now.
    void TakeBack(const void* owner);

    const std::vector<Burst>& playing() const { return _bursts; }
    static Playback PlaybackNow(const Burst& burst, const Look& look);
    // Where a look of the burst is in the world, and its scale.
    static Vector3 PositionOf(const Burst& burst, const Look& look);

    // Read once per template, which must live as long as the scene plays its bursts.
    const std::vector<Look>& LooksOf(const Prefab& prefab);

    FramePhase phase() const override { return FramePhase::EndOfFrame; }
    void Step(Scene& scene) override;

private:
    std::vector<Burst> _bursts; // in no particular order
    std::unordered_map<const Prefab*, std::vector<Look>> _looks;
    std::uint32_t _serial = 0;
};

} // namespace orbit
