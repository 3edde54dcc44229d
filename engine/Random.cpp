/*
 * Steps one 64-bit counter kept in the world and scrambles each value, then maps those bits to
 * floats and integer ranges.
 */
#include "engine/Random.h"

namespace orbit {

void Random::InitState(std::uint64_t seed) {
    Held().seed = seed;
    Held().state = seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull;
}

std::uint64_t Random::NextBits() {
    // splitmix64
    std::uint64_t z = (Held().state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so dividing by 16777215 can reach both 0
    // and 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % span));
}

} // namespace orbit
