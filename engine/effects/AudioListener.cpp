/*
 * Holds the process-wide master volume and pause, and forwards each change to whichever backend is
 * current.
 */
#include "engine/effects/AudioListener.h"

namespace orbit {

float AudioListener::_volume = 1.0f;
bool AudioListener::_pause = false;
AudioBackend* AudioListener::_backend = nullptr;
AudioRecorder AudioListener::_recorder;

void AudioListener::SetVolume(float volume) {
    _volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    backend().SetMasterVolume(_volume);
}

void AudioListener::SetPause(bool paused) {
    _pause = paused;
    backend().SetPaused(paused);
}

AudioBackend& AudioListener::backend() {
    return _backend ? *_backend : _recorder;
}

void AudioListener::SetBackend(AudioBackend* backend) {
    _backend = backend;
    // The backend just installed has seen none of the earlier changes, so the current volume and
    // pause are passed on at once.
    AudioBackend& b = AudioListener::backend();
    b.SetMasterVolume(_volume);
    b.SetPaused(_pause);
}

// The installed backend stays in place.
void AudioListener::ResetStatics() {
    _volume = 1.0f;
    _pause = false;
    _recorder.Clear();
}

} // namespace orbit
