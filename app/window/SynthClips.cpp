/*
 * Synthesises sound effects and a music loop, chosen by words found in the clip's name. Make
 * lower-cases the name and the first matching group of words decides the recipe; the recipe adds
 * tones, sweeps and noise into a float Buffer, and Pcm converts the sum to 16-bit samples. A name
 * that matches nothing still gets a short tone. The noise seed is fixed, so a name gives the same
 * samples each time.
 */
#include "app/window/SynthClips.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace orbit::window {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SynthClips::kSampleRate);

bool Has(std::string_view s, std::string_view w) {
    return s.find(w) != std::string_view::npos;
}

// Equal temperament: 12 semitones double the frequency, so 3 gives about 523 Hz and -12 gives 220
// Hz.
float Note(float semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// A mix of fixed length: the generators add to what is already there, so sounds may overlap, and
// whatever runs past the end is dropped. Start times and lengths are in seconds and must not be
// negative, as they are cast to size_t.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    // A plucked/bell tone: sine with a little second harmonic, exponential decay.
    void Tone(float at, float freq, float length, float gain, float decay, float harmonic = 0.25f) {
        const auto start = static_cast<size_t>(at * kRate);
        const auto count = static_cast<size_t>(length * kRate);
        for (size_t i = 0; i < count && start + i < s.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            // The gain climbs from 0 to full in 2.5 ms (t * 400 reaches 1), which avoids a click
            // at the start; the exponential then takes over.
            float env = std::min(1.0f, t * 400.0f) * std::exp(-t * decay);
            float w = std::sin(2 * kPi * freq * t) + harmonic * std::sin(4 * kPi * freq * t);
            s[start + i] += gain * env * w;
        }
    }
    // A sine gliding from f0 towards f1 Hz under a half-sine envelope, so it fades in and out.
    void Sweep(float at, float f0, float f1, float length, float gain) {
        const auto start = static_cast<size_t>(at * kRate);
        const auto count = static_cast<size_t>(length * kRate);
        float phase = 0;
        for (size_t i = 0; i < count && start + i < s.size(); ++i) {
            float k = static_cast<float>(i) / static_cast<float>(count);
            // The phase is summed sample by sample because the frequency changes; sin(2 pi f t)
            // with a moving f would glide to the wrong pitch.
            phase += 2 * kPi * (f0 + (f1 - f0) * k) / kRate;
            float env = std::sin(kPi * k);
            s[start + i] += gain * env * std::sin(phase);
        }
    }
    void Noise(float at, float length, float gain, std::uint32_t seed) {
        const auto start = static_cast<size_t>(at * kRate);
        const auto count = static_cast<size_t>(length * kRate);
        float low = 0;
        for (size_t i = 0; i < count && start + i < s.size(); ++i) {
            // Unsigned wrap-around is intended here. The top 24 bits fit a float exactly and are
            // mapped to -1 up to just below 1.
            seed = seed * 1664525u + 1013904223u;
            float n = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
            float k = static_cast<float>(i) / static_cast<float>(count);
            low += (n - low) * (0.05f + 0.5f * k); // opening filter: a rising whoosh
            s[start + i] += gain * std::sin(kPi * k) * low;
        }
    }
    // Scales down only when the peak exceeds 0.9, so quiet clips keep their level: a peak of 1.8
    // gives k = 0.5. Samples then stay within about 29490, inside the 16-bit range, however many
    // tones overlap.
    std::vector<std::int16_t> Pcm() const {
        float peak = 0.0f;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        const float k = peak > 0.9f ? 0.9f / peak : 1.0f;
        std::vector<std::int16_t> out(s.size());
        for (size_t i = 0; i < s.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::lround(s[i] * k * 32767.0f));
        return out;
    }
};

// Eight bars of a calm four-chord loop: soft pad, a plucked arpeggio and a light pulse.
Buffer Music() {
    const float beat = 0.5f; // 120 bpm
    // 32 beats of 0.5 s make 16 s, which is the eight bars of four beats below.
    Buffer b(beat * 32);
    const int chords[4][3] = {
        {-9, -5, -2}, {-14, -10, -7}, {-12, -9, -5}, {-7, -3, 0}}; // C Am? F G in A4 terms
    for (int bar = 0; bar < 8; ++bar) {
        const int* c = chords[bar % 4];
        float at = bar * beat * 4;
        for (int k = 0; k < 3; ++k)
            b.Tone(at, Note(static_cast<float>(c[k] - 12)), beat * 4, 0.07f, 0.6f, 0.1f);
        for (int step = 0; step < 8; ++step) {
            // Cycles through the chord's three notes, with the second half of the bar an octave
            // higher: step 5 plays c[2] + 12.
            int n = c[step % 3] + (step >= 4 ? 12 : 0);
            b.Tone(at + step * beat * 0.5f, Note(static_cast<float>(n)), beat, 0.06f, 6.0f, 0.35f);
        }
        for (int q = 0; q < 4; ++q)
            b.Tone(at + q * beat, Note(static_cast<float>(c[0] - 24)), beat * 0.5f, 0.09f, 9.0f, 0.0f);
    }
    return b;
}

} // namespace

// The order of the tests matters, since they match substrings and the first hit wins: "MergePop"
// gets the merge chime, not the pop click. `loop` is written on every call and is true only for
// music.
std::vector<std::int16_t> SynthClips::Make(std::string_view nameIn, bool& loop) {
    std::string lower(nameIn);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view n = lower;
    loop = false;
    if (Has(n, "music") || Has(n, "theme") || Has(n, "bgm") || Has(n, "ambient")) {
        loop = true;
        return Music().Pcm();
    }
    if (Has(n, "merge")) {
        // Long enough for the last note, which starts at 0.21 s and lasts 0.34 s.
        Buffer b(0.55f);
        b.Tone(0.00f, Note(3), 0.3f, 0.35f, 10);
        b.Tone(0.07f, Note(7), 0.3f, 0.35f, 10);
        b.Tone(0.14f, Note(10), 0.4f, 0.35f, 8);
        b.Tone(0.21f, Note(15), 0.34f, 0.3f, 9);
        return b.Pcm();
    }
    if (Has(n, "coin") || Has(n, "income") || Has(n, "money") || Has(n, "cash") || Has(n, "ring")) {
        Buffer b(0.25f);
        b.Tone(0.0f, Note(19), 0.08f, 0.3f, 30, 0.1f);
        b.Tone(0.05f, Note(24), 0.2f, 0.3f, 22, 0.1f);
        return b.Pcm();
    }
    if (Has(n, "win") || Has(n, "level") || Has(n, "complete") || Has(n, "success") || Has(n, "victory")) {
        Buffer b(1.3f);
        const int notes[] = {3, 7, 10, 15};
        // Four rising notes 0.12 s apart; the chord below enters at 0.5 s, after the last has
        // started at 0.36 s, and rings to the end of the buffer.
        for (int i = 0; i < 4; ++i)
            b.Tone(i * 0.12f, Note(static_cast<float>(notes[i])), 0.9f, 0.3f, 4);
        b.Tone(0.5f, Note(3), 0.8f, 0.2f, 3);
        b.Tone(0.5f, Note(10), 0.8f, 0.2f, 3);
        b.Tone(0.5f, Note(15), 0.8f, 0.25f, 3);
        return b.Pcm();
    }
    if (Has(n, "fail") || Has(n, "error") || Has(n, "deny") || Has(n, "lock")) {
        Buffer b(0.3f);
        b.Tone(0.0f, Note(-21), 0.25f, 0.5f, 14, 0.6f);
        b.Tone(0.08f, Note(-24), 0.2f, 0.4f, 14, 0.6f);
        return b.Pcm();
    }
    if (Has(n, "speed") || Has(n, "boost") || Has(n, "whoosh") || Has(n, "swoosh")) {
        Buffer b(0.6f);
        b.Noise(0.0f, 0.6f, 0.6f, 12345u);
        b.Sweep(0.0f, 300, 900, 0.5f, 0.15f);
        return b.Pcm();
    }
    if (Has(n, "click") || Has(n, "button") || Has(n, "buy") || Has(n, "upgrade") || Has(n, "tap") ||
        Has(n, "pop") || Has(n, "add")) {
        Buffer b(0.12f);
        b.Sweep(0.0f, 700, 1300, 0.06f, 0.5f);
        b.Tone(0.02f, Note(12), 0.09f, 0.2f, 40);
        return b.Pcm();
    }
    // The hash of the lower-cased name picks one of 12 semitones from A4 upwards, so unmatched
    // names tend to differ in pitch while each keeps its own, whatever its letter case.
    std::uint32_t h = 2166136261u;
    for (char c : n)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    Buffer b(0.18f);
    b.Tone(0.0f, Note(static_cast<float>(h % 12)), 0.18f, 0.35f, 20);
    return b.Pcm();
}

} // namespace orbit::window
