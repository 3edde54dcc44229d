#pragma once
// The audio backend used when none is installed: it keeps the most recent calls (bounded) so
// tests can see what would have been heard.
#include <deque>
#include <string>

#include "engine/effects/AudioBackend.h"

namespace orbit {

class AudioRecorder : public AudioBackend {
public:
    static constexpr std::size_t Capacity = 256;

    struct Call {
        enum class Kind { Play, Stop } kind;
        std::string source;  // the source's game object name
        std::string clip;
        float volume;
        bool loop;
        bool oneShot;
    };

    void PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop, bool oneShot) override;
    void StopClip(const AudioSource& source) override;

    const std::deque<Call>& calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    void Add(Call call);
    std::deque<Call> _calls;
};

} // namespace orbit
