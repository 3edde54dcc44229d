#pragma once
// A particle effect as state for the renderer: playing or not, time since it was (re)started,
// duration, looping and start colour. The renderer draws the particles from these values; nothing
// here simulates single particles.
#include "engine/Color.h"
#include "engine/Component.h"

namespace orbit {

class ParticleSystem : public Component {
public:
    float duration = 1.0f;      // seconds of one cycle
    bool looping = false;       // plays cycle after cycle until stopped
    bool playOnAwake = true;    // plays (alone) each time it starts running
    float startLifetime = 0.5f; // seconds a particle lives; the effect fades out over it after Stop
    float startSize = 0.2f;
    float startSpeed = 1.0f;
    int maxParticles = 30;
    Color startColor = Color::White();

    // Restarts from time 0 and plays; with children, every ParticleSystem below this object too.
    void Play(bool withChildren = true);
    // Stops emitting; the particles already out fade over startLifetime.
    void Stop(bool withChildren = true);
    // Removes the particles already out (time goes back to 0).
    void Clear(bool withChildren = true);
    // Puts the effect at `t` seconds (from 0 when restart), paused there.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return _playing; }
    // Alive: playing, or stopped with particles still fading.
    bool isAlive() const { return _playing || _sinceStop < startLifetime; }
    // Seconds since Play (scaled time); within the cycle when looping.
    float time() const { return _time; }
    float sinceStop() const { return _sinceStop; }
    // How many times Play was called (so the renderer can tell a restart).
    int playCount() const { return _playCount; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F> void ForEach(bool withChildren, F f);

    bool _playing = false;
    float _time = 0.0f;
    float _sinceStop = 1e9f;
    int _playCount = 0;
};

} // namespace orbit
