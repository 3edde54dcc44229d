#pragma once
// Where audio calls go. The desktop program installs one that really plays; without one, calls go
// to the AudioRecorder (kept for tests). Master volume and pause are passed on as they change.
#include <string>

namespace orbit {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // volume: the source's volume (master volume not applied). oneShot: overlaps other sounds of the
    // source and does not stop with Stop of a looping clip.
    virtual void PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop,
                          bool oneShot) = 0;
    virtual void StopClip(const AudioSource& source) = 0;
    virtual void SetMasterVolume(float /*volume*/) {}
    virtual void SetPaused(bool /*paused*/) {}
};

} // namespace orbit
