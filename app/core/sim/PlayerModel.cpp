/*
 * Draws a whole person from one seed: the constructor fixes the lasting traits, and later calls
 * scatter single reactions, sessions and breaks around them. All draws advance the same _state, so
 * an added, dropped or reordered draw changes the ones after it.
 */
#include "app/core/sim/PlayerModel.h"

#include <algorithm>
#include <cmath>

PlayerModel::PlayerModel(std::uint64_t seed) : _state(seed * 0xD1B54A32D192ED03ULL + 0x8BB84B93962EACC9ULL) {
    _traits.reactionSeconds = std::clamp(LogNormal(1.2, 0.35), 0.6, 2.5);
    _traits.sessionSeconds = std::clamp(LogNormal(240, 0.35), 120.0, 480.0);
    _traits.breakSeconds = std::clamp(LogNormal(7200, 0.35), 3600.0, 14400.0);
    _traits.burstsPerMinute = std::clamp(LogNormal(0.7, 0.4), 0.3, 1.5);
    _traits.boosterChance = 0.3 + 0.6 * Uniform();
}

double PlayerModel::Uniform() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The added half keeps the result above 0, so the logarithm in LogNormal stays finite.
    return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
}

double PlayerModel::LogNormal(double median, double sigma) {
    // Box-Muller: the same numbers with every standard library.
    const double u = Uniform(), v = Uniform();
    const double normal = std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    return median * std::exp(sigma * normal);
}

double PlayerModel::Reaction() {
    return std::clamp(LogNormal(_traits.reactionSeconds, 0.4), 0.3, 6.0);
}

double PlayerModel::SessionLength() {
    const double factor = _sessions++ == 0 ? kFirstSessionFactor : 1.0;
    return std::clamp(LogNormal(_traits.sessionSeconds * factor, 0.3), 60.0, 1800.0);
}

double PlayerModel::BreakLength() {
    return std::clamp(LogNormal(_traits.breakSeconds, 0.4), 1800.0, 6 * 3600.0);
}

bool PlayerModel::StartsBurst(double seconds) {
    // The chance of at least one start in a stretch at a steady rate, so asking more often gives
    // no more bursts: 0.7 a minute over 0.5 s is about 0.6 %.
    return Uniform() < 1.0 - std::exp(-_traits.burstsPerMinute * seconds / 60.0);
}

int PlayerModel::BurstTaps() {
    return 5 + static_cast<int>(Uniform() * 16);
}

bool PlayerModel::TakesBooster() {
    return Uniform() < _traits.boosterChance;
}
