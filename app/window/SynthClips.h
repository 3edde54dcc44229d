#pragma once
// The game's sounds, made at start-up from oscillators and envelopes (no recorded samples). A clip
// is chosen by the words of its name: "music"/"theme"/"bgm" the background loop, "merge" a rising
// sparkle, "coin"/"income"/"money"/"ring" a bright ping, "win"/"level"/"complete" a fanfare,
// "click"/"button"/"buy"/"upgrade"/"tap" a soft pop, "fail"/"error"/"locked" a low thud,
// "speed"/"boost"/"whoosh" a swept noise; any other name a short blip pitched by its name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace orbit::window {

class SynthClips {
public:
    static constexpr int kSampleRate = 22050;
    // Mono 16-bit samples of the clip for `name`; `loop` tells whether it is meant to repeat.
    static std::vector<std::int16_t> Make(std::string_view name, bool& loop);
};

} // namespace orbit::window
