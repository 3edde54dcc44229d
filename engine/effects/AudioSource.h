#pragma once
// Plays named clips through the AudioListener's backend. A looping clip plays until Stop; the
// source stops when it stops running (object inactive, component disabled, destroyed).
#include <string>

#include "engine/Component.h"

namespace orbit {

class AudioSource : public Component {
public:
    std::string clip; // clip name for Play
    bool loop = false;
    float volume = 1.0f;      // 0 ... 1
    bool playOnAwake = false; // plays `clip` each time it starts running
    float clipLength = 1.0f;  // seconds a non-looping clip counts as playing

    void Play();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    void Stop();
    // A Play is sounding: looping, or within clipLength (scaled time) of the call.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _playing = false;
    float _startedAt = 0.0f;
};

} // namespace orbit
