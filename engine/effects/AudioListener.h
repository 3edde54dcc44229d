#pragma once
// The application's ears: master volume (0 ... 1) and pause, and the backend audio goes to.
#include "engine/World.h"
#include "engine/effects/AudioBackend.h"
#include "engine/effects/AudioRecorder.h"

namespace orbit {

class AudioListener {
public:
    static float volume() { return Held().volume; }
    static void SetVolume(float volume); // clamped to 0 ... 1
    static bool pause() { return Held().pause; }
    static void SetPause(bool paused);

    // The installed backend, or the recorder when none is.
    static AudioBackend& backend();
    // Not owned; null goes back to the recorder.
    static void SetBackend(AudioBackend* backend);
    static AudioRecorder& recorder() { return Held().recorder; }

private:
    // The device is the program's; what is played and how loud, the game's.
    static AudioBackend* _backend;
    struct State {
        float volume = 1.0f;
        bool pause = false;
        AudioRecorder recorder;
    };
    static State& Held() { return World::Get<State>(); }
};

} // namespace orbit
