/*
 * Decides after each session whether a simulated player quits or how long they stay away. The
 * constructor draws the traits from the seed, and every later draw advances the same state, so
 * changing the order or number of draws changes all later results.
 */
#include "app/core/sim/PlayerChurn.h"

#include <algorithm>
#include <cmath>

PlayerChurn::PlayerChurn(std::uint64_t seed) : _state(seed * 0x9FB21C651E98DF25ULL + 0xC13FA9A902A6328FULL) {
    _traits.quitChance = std::clamp(LogNormal(0.05, 0.8), 0.01, 0.25);
    _traits.patienceSeconds = std::clamp(LogNormal(300, 0.5), 120.0, 900.0);
    _traits.sessionsPerDay = 2 + static_cast<int>(Uniform() * 5);
    _traits.skipDayChance = 0.1 + 0.3 * Uniform();
}

double PlayerChurn::Uniform() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The half keeps the result above zero, which the logarithm in LogNormal needs.
    return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
}

double PlayerChurn::LogNormal(double median, double sigma) {
    const double u = Uniform(), v = Uniform();
    const double normal = std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
    return median * std::exp(sigma * normal);
}

double PlayerChurn::QuitChance(double sinceBuySeconds, double awaySeconds) const {
    // With a patience of 300 s, 600 s since a purchase triples the base chance.
    const double bored = 1.0 + std::max(sinceBuySeconds, 0.0) / _traits.patienceSeconds;
    const double forgotten = 1.0 + std::max(awaySeconds, 0.0) / kAwayDoublingSeconds;
    return std::min(kMaxQuitChance, _traits.quitChance * bored * forgotten);
}

std::optional<double> PlayerChurn::AfterSession(double playSeconds, double sinceBuySeconds,
                                                double breakSeconds) {
    const double now = playSeconds + _awaySeconds; // since the install
    double away = breakSeconds;
    if (++_sessionsToday >= _traits.sessionsPerDay) {
        int days = 1;
        while (Uniform() < _traits.skipDayChance && days < 7)
            ++days;
        // Keeps the return on a later day even if play ran past the planned one: day 2 and a clock
        // at 3.4 days give day 4.
        _day = std::max(_day + days, static_cast<int>(now / kDaySeconds) + 1);
        const double hourOffset = (Uniform() * 4.0 - 2.0) * 3600.0;
        _sessionsToday = 0;
        // Up to two hours either side of that day's start, but not shorter than the normal break.
        away = std::max(breakSeconds, _day * kDaySeconds + hourOffset - now);
    }
    if (Uniform() < QuitChance(sinceBuySeconds, away)) return std::nullopt;
    _awaySeconds += away;
    return away;
}
