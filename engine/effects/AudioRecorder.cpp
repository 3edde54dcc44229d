/*
 * Turns backend calls into records naming the source's game object, which Add keeps only while
 * recording is on.
 */
#include "engine/effects/AudioRecorder.h"

#include "engine/GameObject.h"
#include "engine/effects/AudioSource.h"

namespace orbit {

void AudioRecorder::PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop,
                             bool oneShot) {
    Add({Call::Kind::Play, source.gameObject().name(), clip, volume, loop, oneShot});
}

void AudioRecorder::StopClip(const AudioSource& source) {
    Add({Call::Kind::Stop, source.gameObject().name(), {}, 0.0f, false, false});
}

void AudioRecorder::Add(Call call) {
    if (!_recording) return;
    // At 256 records the oldest is dropped first, so the count never exceeds kCapacity.
    if (_calls.size() == kCapacity) _calls.pop_front();
    _calls.push_back(std::move(call));
}

} // namespace orbit
