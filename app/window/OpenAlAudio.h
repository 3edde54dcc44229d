#pragma once
// The engine's AudioBackend on OpenAL. Clips are synthesised by name on first use (SynthClips)
// and kept; each AudioSource gets its own voice for Play (so Stop and loops work), one-shots share
// a small round-robin pool. The master volume is the listener gain; pause pauses every voice.
// Without an audio device Open() says so once and returns false; the game then runs silent.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/effects/AudioBackend.h"

namespace orbit::window {

class OpenAlAudio : public AudioBackend {
public:
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    bool Open();
    bool open() const { return _device != nullptr; }

    void PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop,
                  bool oneShot) override;
    void StopClip(const AudioSource& source) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    unsigned Buffer(const std::string& clip, bool& loops);

    void* _device = nullptr;  // ALCdevice*
    void* _context = nullptr; // ALCcontext*
    std::unordered_map<std::string, std::pair<unsigned, bool>> _buffers;
    std::unordered_map<const AudioSource*, unsigned> _voices;
    std::vector<unsigned> _oneShots;
    size_t _nextOneShot = 0;
    bool _paused = false;
};

} // namespace orbit::window
