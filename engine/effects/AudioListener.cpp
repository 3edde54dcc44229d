/*
 * Applies volume and pause changes to the current world's state, then forwards them to whichever
 * backend is in use.
 */
#include "engine/effects/AudioListener.h"

namespace orbit {

AudioBackend* AudioListener::_backend = nullptr;

void AudioListener::SetVolume(float volume) {
    Held().volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    backend().SetMasterVolume(Held().volume);
}

void AudioListener::SetPause(bool paused) {
    Held().pause = paused;
    backend().SetPaused(paused);
}

AudioBackend& AudioListener::backend() {
    return _backend ? *_backend : Held().recorder;
}

void AudioListener::SetBackend(AudioBackend* backend) {
    _backend = backend;
    AudioBackend& b = AudioListener::backend();
    // A newly chosen backend has missed earlier changes, so it is handed the present volume and
    // pause at once.
    b.SetMasterVolume(Held().volume);
    b.SetPaused(Held().pause);
}

} // namespace orbit
