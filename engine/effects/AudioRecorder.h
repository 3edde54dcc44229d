#pragma once
// The audio backend used when none is installed. While a test has turned recording on it keeps the
// most recent calls (bounded) so the test can see what would have been heard; otherwise, as in a
// real run, it keeps nothing.
#include <deque>
#include <string>

#include "engine/effects/AudioBackend.h"

namespace orbit {

class AudioRecorder : public AudioBackend {
public:
    static constexpr std::size_t kCapacity = 256;

    struct Call {
        enum class Kind { Play, Stop } kind;
        std::string source; // the source's game object name
        std::string clip;
        float volume;
        bool loop;
        bool oneShot;
    };

    void PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop,
                  bool oneShot) override;
    void StopClip(const AudioSource& source) override;

    // For the process; off by default.
    static void SetRecording(bool on) { _recording = on; }
    static bool IsRecording() { return _recording; }
    const std::deque<Call>& calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    void Add(Call call);
    std::deque<Call> _calls;
    static inline bool _recording = false; // constant-initialised: safe to set from any start-up code
};

} // namespace orbit
