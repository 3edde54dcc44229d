#pragma once
// The application's ears: master volume (0 ... 1) and pause, and the backend audio goes to.
#include "engine/effects/AudioBackend.h"
#include "engine/effects/AudioRecorder.h"

namespace orbit {

class AudioListener {
public:
    static float volume() { return _volume; }
    static void SetVolume(float volume); // clamped to 0 ... 1
    static bool pause() { return _pause; }
    static void SetPause(bool paused);

    // The installed backend, or the recorder when none is.
    static AudioBackend& backend();
    // Not owned; null goes back to the recorder.
    static void SetBackend(AudioBackend* backend);
    static AudioRecorder& recorder() { return _recorder; }

    static void ResetStatics();

private:
    static float _volume;
    static bool _pause;
    static AudioBackend* _backend;
    static AudioRecorder _recorder;
};

} // namespace orbit
