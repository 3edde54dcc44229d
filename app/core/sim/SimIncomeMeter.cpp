/*
 * Turns looks at the balance into a running total of earnings over game time. See() appends to
 * `_samples`, whose times rise strictly; EarnedAt() interpolates between them, and both rate
 * methods build on it.
 */
#include "app/core/sim/SimIncomeMeter.h"

#include <algorithm>

void SimIncomeMeter::See(double time, std::int64_t money, std::int64_t spentSinceLast) {
    if (_haveMoney) {
        // A balance going from 100 to 70 after spending 50 gives 70 - (100 - 50) = 20 earned.
        const std::int64_t earned = money - (_money - spentSinceLast);
        if (earned > 0) _total += static_cast<double>(earned);
    }
    _money = money;
    _haveMoney = true;
    // A second look at the same time updates the last sample, so no two samples share a time.
    if (!_samples.empty() && time <= _samples.back().time) {
        _samples.back().total = _total;
    } else {
        _samples.push_back({time, _total});
    }
    // Two samples always stay, since RatePerSecond() needs a stretch to measure.
    while (_samples.size() > 2 && _samples.front().time < time - kKeepSeconds)
        _samples.pop_front();
}

double SimIncomeMeter::EarnedAt(double t) const {
    if (_samples.empty() || t <= _samples.front().time) return _samples.empty() ? 0 : _samples.front().total;
    if (t >= _samples.back().time) return _samples.back().total;
    const auto after = std::lower_bound(_samples.begin(), _samples.end(), t,
                                        [](const Sample& s, double value) { return s.time < value; });
    const auto before = after - 1;
    const double span = after->time - before->time;
    const double share = span > 0 ? (t - before->time) / span : 1.0;
    return before->total + (after->total - before->total) * share;
}

double SimIncomeMeter::RateBetween(double a, double b) const {
    if (b <= a) return 0;
    return (EarnedAt(b) - EarnedAt(a)) / (b - a);
}

double SimIncomeMeter::RatePerSecond(double seconds) const {
    if (_samples.size() < 2) return 0;
    const double end = _samples.back().time;
    const double start = std::max(_samples.front().time, end - seconds);
    return RateBetween(start, end);
}
