/*
 * Searches for the point in parameter space whose played games come closest to the target times.
 * NextRound proposes candidates around the current point, the caller plays them, and Hear takes
 * the results in the same order, scores them and moves the point. The two calls alternate until
 * NextRound returns an empty round. Adopt improves the point separately for each group of
 * parameters that share the same levels, so the point may be a mix that has not been played yet,
 * while the best candidate is always one that was.
 */
#include "app/core/tune/TuneSearch.h"

#include <algorithm>
#include <cmath>

namespace {
// Steps scale the random moves, one step per parameter group. Adopt multiplies them by 1.25 or
// 0.75 within these limits, so ten rounds in a row without a gain bring 0.35 down to the minimum.
constexpr double kStartStep = 0.35;
constexpr double kMinStep = 0.02;
constexpr double kMaxStep = 1.5;
// Assumed rise of the log of the time to win per unit of a phase price coordinate, until
// UpdateElasticity measures a slope.
constexpr double kStartElasticity = 0.8;
constexpr double kFarOff = 100;        // a projection beyond this many targets counts as this
constexpr double kNotWonPenalty = 1.0; // a level won always beats one only projected as fast
constexpr double kNotReachedPenalty = 4.0;
constexpr double kStartRoomPerLevel = 4 * 3600.0; // the first round's room for the start's pacing
constexpr double kRoomOverStart = 1.5;
} // namespace

TuneSearch::TuneSearch(const TuneSpace& space, TuneSettings settings)
    : _space(space), _settings(std::move(settings)), _random(_settings.seed * 0x9E3779B97F4A7C15ULL + 1) {
    // Hear recognises the current point by exact equality with a candidate, so it is kept clamped
    // just as the proposals are.
    _point = space.Clamp(space.Start());
    const auto& parameters = space.parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Keyed by the list of levels: parameters with the same list share one step and are
        // adopted together.
        _step[parameters[i].levels] = kStartStep;
        if (parameters[i].key == "phase_prices")
            _phaseParameter[parameters[i].levels.front()] = static_cast<int>(i);
    }
    for (const auto& [level, seconds] : _settings.targets)
        _elasticity[level] = kStartElasticity;
}

double TuneSearch::Normal() {
    // splitmix64 and Box-Muller: the same numbers with every standard library.
    auto uniform = [this] {
        std::uint64_t z = (_random += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // The top 53 bits over 2^53. The added half keeps the result above 0, where the logarithm
        // below would be infinite.
        return (static_cast<double>(z >> 11) + 0.5) / 9007199254740992.0;
    };
    // Declarators are evaluated left to right, so u and v take their numbers in a fixed order. As
    // function arguments their order would depend on the compiler.
    const double u = uniform(), v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
}

// Squared logs make twice too slow and twice too fast cost the same, about 0.48. A longest wait of
// twice the limit adds another 0.48, and one within the limit adds nothing. A level neither won
// nor projected scores about 21.2 + 4.
double TuneSearch::LevelError(int level, const TuneLevelResult& result) const {
    const double target = _settings.targets.at(level);
    if (!result.won && result.projected <= 0) return std::pow(std::log(kFarOff), 2) + kNotReachedPenalty;
    const double time = std::log(std::clamp(result.Paced(), 1e-3, kFarOff * target) / target);
    const double wait = std::log(std::max(result.longestWait, _settings.maxWait) / _settings.maxWait);
    return time * time + wait * wait + (result.won ? 0.0 : kNotWonPenalty);
}

// Targets of 10, 20 and 30 minutes give 1200 + 2400 + 3600 = 7200 s, but the first round gets at
// least 4 hours per level, here 43200 s. If the start then won the last level at 10000 s, later
// rounds get 15000 s. The targets must not be empty.
double TuneSearch::PlayCap() const {
    const int lastLevel = _settings.targets.rbegin()->first;
    double forTargets = 0;
    for (int level = 1; level <= lastLevel; ++level) {
        const auto target = _settings.targets.find(level);
        // Room for a candidate twice too slow, and for a short target's slow start; one slower
        // still is cut off and scored by its pace.
        forTargets +=
            target != _settings.targets.end() ? std::max(2 * target->second, target->second + 600) : 7200;
    }
    if (_all.empty()) return std::max(forTargets, kStartRoomPerLevel * lastLevel);
    // A start too slow even for that room is left to the projections.
    const TuneLevelResult& last = first().levels.at(lastLevel);
    return last.won ? std::max(forTargets, kRoomOverStart * last.endTime) : forTargets;
}

// Needs a real win, not a projection. With a target of 600 s and a tolerance of 0.1, times from
// 540 to 660 s pass.
bool TuneSearch::OnTarget(const TuneCandidate& c, int level) const {
    const auto it = c.levels.find(level);
    if (it == c.levels.end() || !it->second.won) return false;
    const double target = _settings.targets.at(level);
    return std::fabs(it->second.timeToWin / target - 1.0) <= _settings.tolerance &&
           it->second.longestWait <= _settings.maxWait;
}

bool TuneSearch::OutOfReach(int level) const {
    // Too slow with the lowest target price there is: no value searched makes the level shorter.
    const auto phase = _phaseParameter.find(level);
    if (phase == _phaseParameter.end()) return false;
    const auto& parameter = _space.parameters()[static_cast<std::size_t>(phase->second)];
    const auto result = _expected.find(level);
    // The small margin absorbs rounding at the lower bound. Only a won level that is too slow
    // counts; a wait over the limit does not.
    return _point[static_cast<std::size_t>(phase->second)] <= parameter.low + 1e-9 &&
           result != _expected.end() && result->second.won &&
           result->second.timeToWin > _settings.targets.at(level) * (1.0 + _settings.tolerance);
}

// A level without a result is scored too, so levelError has an entry for each target, which Adopt
// relies on when it calls at().
void TuneSearch::Score(TuneCandidate& c) const {
    c.error = 0;
    for (const auto& [level, target] : _settings.targets) {
        const auto it = c.levels.find(level);
        const double e = LevelError(level, it == c.levels.end() ? TuneLevelResult{} : it->second);
        c.levelError[level] = e;
        c.error += e;
    }
}

std::vector<std::vector<double>> TuneSearch::NextRound() {
    _pending.clear();
    if (_stop != Stop::Running) return _pending;
    const int room = _settings.budget - _evaluations;
    if (room <= 0) {
        _stop = Stop::Budget;
        return _pending;
    }
    auto propose = [&](std::vector<double> point) {
        point = _space.Clamp(std::move(point));
        // Points already played are dropped, so no budget goes on repeating them.
        if (_seen.count(point) != 0) return;
        if (std::find(_pending.begin(), _pending.end(), point) != _pending.end()) return;
        _pending.push_back(std::move(point));
    };
    // Offered first because Adopt may have joined values from different candidates. Playing the
    // mix replaces the expected results with measured ones; if it was already played, propose
    // drops it.
    propose(_point);
    if (_all.empty()) return _pending; // the first round measures the start alone
    const auto& parameters = _space.parameters();
    // With a budget of 400 and 395 evaluations done, a population of 12 shrinks to 5.
    const int wanted = std::min(_settings.population, room);
    // The limit on attempts ends the loop when clamping keeps producing points already seen, so a
    // round can be smaller than wanted.
    for (int i = 1; static_cast<int>(_pending.size()) < wanted && i < 4 * _settings.population; ++i) {
        std::vector<double> point = _point;
        // Every third candidate keeps the target prices, so the other values are tried on their own.
        const double reach = i % 3 == 0 ? 0.0 : std::max(0.0, 1.0 + 0.35 * Normal());
        // Attempt 1 moves prices and other values, 2 aims the prices alone, 3 varies the others
        // with only slight noise on the prices, and 6 leaves just that noise.
        const bool others = i % 2 == 1;
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            const double step = _step[parameters[p].levels];
            if (parameters[p].key == "phase_prices") {
                const int level = parameters[p].levels.front();
                const auto result = _expected.find(level);
                double toTarget = -1.0; // never reached: cheaper
                // A level paced at 1200 s against a target of 600 s, with elasticity 0.8, gives
                // log(0.5) / 0.8, about -0.87. A reach of 1 applies that move in full.
                if (result != _expected.end() && result->second.Paced() > 0)
                    toTarget =
                        std::log(_settings.targets.at(level) / std::max(result->second.Paced(), 1e-3)) /
                        _elasticity[level];
                point[p] += reach * toTarget + 0.3 * step * Normal();
            } else if (others) {
                point[p] += step * Normal();
            }
        }
        propose(point);
    }
    return _pending;
}

// Fits a least-squares line of log time to win against the price coordinate, level by level, over
// the round's won games.
void TuneSearch::UpdateElasticity(const std::vector<TuneCandidate>& round) {
    for (const auto& [level, parameter] : _phaseParameter) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        int n = 0;
        for (const TuneCandidate& c : round) {
            const auto it = c.levels.find(level);
            if (it == c.levels.end() || !it->second.won) continue;
            const double x = c.point[static_cast<std::size_t>(parameter)],
                         y = std::log(std::max(it->second.timeToWin, 1e-3));
            sx += x, sy += y, sxx += x * x, sxy += x * y;
            ++n;
        }
        if (n < 3) continue;
        const double spread = sxx - sx * sx / n;
        // With nearly equal prices the division below would turn noise into a slope.
        if (spread < 1e-4) continue;
        const double slope = (sxy - sx * sy / n) / spread;
        // NextRound divides by the elasticity, so flat, negative or extreme slopes are ignored.
        // Averaging damps the effect of the other values changing too: 0.8 and a slope of 0.6 give
        // 0.7.
        if (slope > 0.05 && slope < 3.0) _elasticity[level] = 0.5 * _elasticity[level] + 0.5 * slope;
    }
}

// Each group takes its values from the round's candidate with the lowest error summed over the
// group's levels, if that beats what is expected now. at() throws for a level without a target, so
// the levels of each group must all have one.
void TuneSearch::Adopt(const std::vector<TuneCandidate>& round) {
    const auto& parameters = _space.parameters();
    std::vector<double> next = _point;
    for (auto& group : _step) {
        // Named, not a structured binding: clang 14 (the web build's) cannot capture those.
        const auto& levels = group.first;
        auto& step = group.second;
        auto groupError = [&](const std::map<int, double>& errors) {
            double e = 0;
            for (int level : levels)
                e += errors.at(level);
            return e;
        };
        const TuneCandidate* bestOfGroup = nullptr;
        for (const TuneCandidate& c : round)
            if (!bestOfGroup || groupError(c.levelError) < groupError(bestOfGroup->levelError))
                bestOfGroup = &c;
        // The margin keeps rounding differences from counting as a gain, which would widen the
        // step.
        if (bestOfGroup && groupError(bestOfGroup->levelError) < groupError(_expectedError) - 1e-12) {
            for (std::size_t p = 0; p < parameters.size(); ++p)
                if (parameters[p].levels == levels) next[p] = bestOfGroup->point[p];
            // Recorded as if the mixed point would repeat these results. A later group that shares
            // a level is compared with these new errors.
            for (int level : levels) {
                _expected[level] =
                    bestOfGroup->levels.count(level) ? bestOfGroup->levels.at(level) : TuneLevelResult{};
                _expectedError[level] = bestOfGroup->levelError.at(level);
            }
            step = std::min(step * 1.25, kMaxStep);
        } else {
            step = std::max(step * 0.75, kMinStep);
        }
    }
    _point = _space.Clamp(next);
}

void TuneSearch::Hear(const std::vector<std::map<int, TuneLevelResult>>& results) {
    if (_stop != Stop::Running) return;
    std::vector<TuneCandidate> round;
    // Results match pending candidates by position. Candidates beyond the end of a shorter list
    // are forgotten: not counted, and free to be proposed again.
    for (std::size_t i = 0; i < results.size() && i < _pending.size(); ++i) {
        TuneCandidate c;
        c.point = _pending[i];
        c.levels = results[i];
        c.round = _round;
        c.index = static_cast<int>(i);
        Score(c);
        // Taken before the push, so the size is the index the candidate is about to get.
        _seen[c.point] = _all.size();
        _all.push_back(c);
        round.push_back(c);
        ++_evaluations;
        if (c.error < _all[_best].error) {
            _best = _all.size() - 1;
            _bestRound = _round;
        }
        // Must come before Adopt, which then compares the round with the point's measured errors
        // instead of expected ones.
        if (c.point == _point) {
            _expected = c.levels;
            _expectedError = c.levelError;
        }
    }
    _pending.clear();
    ++_round;
    if (round.empty()) return;
    UpdateElasticity(round);
    // The first round holds only the start. Adopt would find no gain over itself and shrink the
    // steps from 0.35 to about 0.26.
    if (round.size() > 1) Adopt(round);
    _progress.push_back({_evaluations, _all[_best].error});
    CheckStop();
}

// Targets are judged on the best candidate played, while OutOfReach looks at the current point and
// its expected results.
void TuneSearch::CheckStop() {
    bool allOnTarget = true, restOutOfReach = true;
    for (const auto& [level, target] : _settings.targets) {
        const bool met = OnTarget(_all[_best], level);
        allOnTarget = allOnTarget && met;
        restOutOfReach = restOutOfReach && (met || OutOfReach(level));
    }
    // The order decides the reason reported: meeting the targets with the last of the budget
    // counts as on target. Hear has already advanced _round, so a new best gives a difference of
    // 1, and the search stalls after kStallRounds further rounds without a better one.
    if (allOnTarget)
        _stop = Stop::OnTarget;
    else if (restOutOfReach)
        _stop = Stop::OutOfReach;
    else if (_evaluations >= _settings.budget)
        _stop = Stop::Budget;
    else if (_round - _bestRound > kStallRounds)
        _stop = Stop::Stalled;
}
