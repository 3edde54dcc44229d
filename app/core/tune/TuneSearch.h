#pragma once
// The search of `orbitmerge tune`, apart from the game: it proposes rounds of candidate points,
// hears what each did on every level, and keeps the best. Deterministic for its seed and its
// population, whatever runs the candidates.
//
// The figure minimised, summed over the levels with a target:
//     ln(time to win / target)^2 + ln(max(longest wait, max wait) / max wait)^2
// A level not won within the play-time cap counts with the time it would take at the pace of its
// end (the income there against what the target still needs), plus 1, so the search can follow it;
// a level never reached counts as won at a hundred times its target, plus 4. A level is on target
// when it is won within the tolerance and no wait is over the max wait.
//
// The play-time cap: the first round plays the start alone with room for hours per level; later
// rounds get the room the targets need (twice each) and at least half again the start's own
// pacing, so the start's figures are measured and a candidate as slow as it is still won.
//
// A round: the present point, then population - 1 candidates around it. Each candidate moves the
// target price of every level by the step that would bring its time onto the target (from the
// present time and the measured elasticity of time to price), scaled by a random factor, and every
// other value by a random step of its group's size. The levels are played one after the other from
// nothing, so the values of one level barely touch another's figure: each group of values (those
// acting on the same levels) takes the candidate best on its levels, and its step grows after a
// success and shrinks after a failure.
//
// Stops when the best point has every level on target; when every level left is out of reach (its
// target price is at its lowest and it still takes too long); when ten rounds in a row found no
// better point; when the budget is spent; or when asked to.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/core/tune/TuneSpace.h"

struct TuneLevelResult {
    bool won = false;       // on every seed
    double timeToWin = 0;   // median over the seeds that won
    double longestWait = 0; // the longest over the seeds
    // Median over the seeds of the time to win, or of the time it would take at the pace of the
    // level's end where a seed did not win it; 0 when a seed never reached it.
    double projected = 0;
    double endTime = 0; // median game time from the run's start to the level's end

    // The time the level takes as far as it is known: the time to win, else the projected one.
    double Paced() const { return won ? timeToWin : projected; }
};

struct TuneCandidate {
    std::vector<double> point;
    std::map<int, TuneLevelResult> levels; // by level number
    std::map<int, double> levelError;
    double error = 0;
    int round = 0;
    int index = 0; // in its round
};

struct TuneSettings {
    std::map<int, double> targets; // level -> seconds
    double maxWait = 120;
    double tolerance = 0.1;
    int population = 12;
    int budget = 400;
    std::uint64_t seed = 1;
};

class TuneSearch {
public:
    enum class Stop { Running, OnTarget, OutOfReach, Stalled, Budget, Interrupted };
    static constexpr int kStallRounds = 10; // rounds without a better point before giving up

    TuneSearch(const TuneSpace& space, TuneSettings settings);

    // The candidates of the next round (the first round: the start point alone); empty once stopped.
    std::vector<std::vector<double>> NextRound();
    // What the round's candidates did, in the order NextRound() gave them.
    void Hear(const std::vector<std::map<int, TuneLevelResult>>& results);
    void Interrupt() { _stop = Stop::Interrupted; }
    // The game-time cap for the games of the next round, all levels up to the last target together.
    double PlayCap() const;

    Stop stop() const { return _stop; }
    int evaluations() const { return _evaluations; }
    bool haveBest() const { return !_all.empty(); }
    const TuneCandidate& best() const { return _all[_best]; }
    const TuneCandidate& first() const { return _all.front(); }
    const std::vector<TuneCandidate>& all() const { return _all; }
    // Evaluations done -> best error so far, one point per round.
    const std::vector<std::pair<int, double>>& progress() const { return _progress; }

    bool OnTarget(const TuneCandidate& c, int level) const;
    bool OutOfReach(int level) const;
    double LevelError(int level, const TuneLevelResult& result) const;
    const TuneSettings& settings() const { return _settings; }

private:
    double Normal();
    void Score(TuneCandidate& c) const;
    void Adopt(const std::vector<TuneCandidate>& round);
    void UpdateElasticity(const std::vector<TuneCandidate>& round);
    void CheckStop();

    const TuneSpace& _space;
    TuneSettings _settings;
    std::uint64_t _random;
    std::vector<double> _point;               // the present point
    std::map<std::vector<int>, double> _step; // group (its levels) -> step size on the log scale
    std::map<int, double> _elasticity;        // level -> d ln(time) / d ln(target price)
    std::map<int, int> _phaseParameter;       // level -> index of its target price, when searched
    std::vector<TuneCandidate> _all;
    std::map<std::vector<double>, std::size_t> _seen; // point -> index in _all
    std::vector<std::vector<double>> _pending;
    std::size_t _best = 0;
    // What the present point does on each level: measured, or expected from the candidates whose
    // values it took (the levels barely touch each other).
    std::map<int, TuneLevelResult> _expected;
    std::map<int, double> _expectedError;
    int _round = 0;
    int _bestRound = 0; // the round that found the best point
    int _evaluations = 0;
    Stop _stop = Stop::Running;
    std::vector<std::pair<int, double>> _progress;
};
