/*
 * Plays synthesised clips through OpenAL: Buffer turns a clip name into a cached sample buffer,
 * and PlayClip attaches it to a voice and starts it. A voice belongs to one AudioSource or comes
 * from the shared one-shot pool. Open must succeed first; until then `_device` is null and the
 * playback calls return without doing anything.
 */
#include "app/window/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdio>

#include "app/window/SynthClips.h"
#include "engine/effects/AudioListener.h"

namespace orbit::window {

namespace {
// A thirteenth one-shot takes over the voice of the first, even if that is still sounding.
constexpr int kOneShotVoices = 12;
}

OpenAlAudio::OpenAlAudio() = default;

OpenAlAudio::~OpenAlAudio() {
    if (!_device) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context is then released before it is destroyed, and the device closes
    // last.
    for (auto& [source, voice] : _voices)
        alDeleteSources(1, &voice);
    for (unsigned v : _oneShots)
        alDeleteSources(1, &v);
    for (auto& [name, buffer] : _buffers)
        alDeleteBuffers(1, &buffer.first);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

bool OpenAlAudio::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        std::fprintf(stderr, "orbitmerge: no audio device found; the game runs silent.\n");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        std::fprintf(stderr, "orbitmerge: the audio device could not be started; the game runs silent.\n");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    // The members are set after every step that can fail, so a non-null `_device` also means a
    // current context.
    _device = device;
    _context = context;
    _oneShots.resize(kOneShotVoices);
    alGenSources(kOneShotVoices, _oneShots.data());
    alListenerf(AL_GAIN, AudioListener::volume());
    return true;
}

unsigned OpenAlAudio::Buffer(const std::string& clip, bool& loops) {
    auto it = _buffers.find(clip);
    // `loops` is an output, so a cached clip has to report the flag stored when it was made.
    if (it != _buffers.end()) {
        loops = it->second.second;
        return it->second.first;
    }
    std::vector<std::int16_t> pcm = SynthClips::Make(clip, loops);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), SynthClips::kSampleRate);
    _buffers.emplace(clip, std::make_pair(buffer, loops));
    return buffer;
}

void OpenAlAudio::PlayClip(const AudioSource& source, const std::string& clip, float volume, bool loop,
                           bool oneShot) {
    if (!_device || clip.empty()) return;
    bool naturalLoop = false;
    ALuint buffer = Buffer(clip, naturalLoop);
    ALuint voice = 0;
    if (oneShot) {
        voice = _oneShots[_nextOneShot];
        _nextOneShot = (_nextOneShot + 1) % _oneShots.size();
        // A voice must be stopped before its buffer is changed; OpenAL rejects the change on a
        // playing or paused source.
        alSourceStop(voice);
    } else {
        auto it = _voices.find(&source);
        if (it == _voices.end()) {
            alGenSources(1, &voice);
            _voices.emplace(&source, voice);
        } else {
            voice = it->second;
            alSourceStop(voice);
        }
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, (loop && !oneShot) ? AL_TRUE : AL_FALSE);
    alSourcef(voice, AL_GAIN, volume);
    // Positions count relative to the listener, so a voice left at the origin is heard without
    // distance or direction.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcePlay(voice);
    // A clip requested during a pause is started and held at once, which leaves it in the paused
    // state that SetPaused later resumes.
    if (_paused) alSourcePause(voice);
}

void OpenAlAudio::StopClip(const AudioSource& source) {
    if (!_device) return;
    auto it = _voices.find(&source);
    if (it != _voices.end()) alSourceStop(it->second);
}

void OpenAlAudio::SetMasterVolume(float volume) {
    if (_device) alListenerf(AL_GAIN, volume);
}

void OpenAlAudio::SetPaused(bool paused) {
    if (!_device || paused == _paused) return;
    _paused = paused;
    // The state is checked per voice so that resuming wakes just those that were paused; a
    // finished or stopped voice stays silent.
    auto apply = [&](ALuint v) {
        ALint state = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(v);
        if (!paused && state == AL_PAUSED) alSourcePlay(v);
    };
    for (auto& [source, voice] : _voices)
        apply(voice);
    for (unsigned v : _oneShots)
        apply(v);
}

} // namespace orbit::window
