/*
 * Searches an income record for its shortest repeat by trying periods upward; 1800 frames from 600
 * on allow periods up to 400.
 */
#include "game/level/AwayEarnings.h"

int AwayEarnings::FindPeriod(const std::vector<std::int64_t>& income, int from) {
    const int n = static_cast<int>(income.size());
    for (int period = 1; from + 3 * period <= n; ++period) {
        bool repeats = true;
        for (int i = from; repeats && i + period < n; ++i)
            repeats = income[static_cast<std::size_t>(i)] == income[static_cast<std::size_t>(i + period)];
        if (repeats) return period;
    }
    return 0;
}
