/*
 * Tracks just the clip started by Play; one-shots go to the backend without touching _playing or
 * _startedAt.
 */
#include "engine/effects/AudioSource.h"

#include "engine/Time.h"
#include "engine/effects/AudioListener.h"

namespace orbit {

void AudioSource::Play() {
    if (clip.empty()) return;
    AudioListener::backend().PlayClip(*this, clip, volume, loop, false);
    _playing = true;
    _startedAt = Time::time();
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;
    // A volume of 0.5 with a volumeScale of 0.5 is sent as 0.25.
    AudioListener::backend().PlayClip(*this, clipName, volume * volumeScale, false, true);
}

void AudioSource::Stop() {
    // _playing stays true after a non-looping clip has run its length, so StopClip is still sent
    // then; a second Stop sends nothing.
    if (!_playing) return;
    _playing = false;
    AudioListener::backend().StopClip(*this);
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    return loop || Time::time() - _startedAt < clipLength;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace orbit
