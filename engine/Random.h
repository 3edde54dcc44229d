#pragma once
// The one seeded generator of the game. Its own mapping to ranges keeps runs identical on every
// standard library.
#include <cstdint>

#include "engine/World.h"

namespace orbit {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static std::uint64_t Seed() { return Held().seed; }
    // 0 ... 1 inclusive.
    static float Value();
    // min ... max inclusive.
    static float Range(float min, float max);
    // min ... max - 1; returns min when max <= min.
    static int Range(int min, int max);
    static std::uint64_t NextBits();
    static void Reset() { InitState(1); }

private:
    struct State {
        std::uint64_t seed = 1;
        std::uint64_t state = 0x9E3779B97F4A7C15ull;
    };
    static State& Held() { return World::Get<State>(); }
};

} // namespace orbit
