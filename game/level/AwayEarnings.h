#pragma once
// What a level earns by itself while the player is away, taken from the real game: the level's own
// template is built in a headless scene of its own (its ball systems rebuilt from the save store as
// at any load), started as the play control starts a level, and run at the fixed 1/60 s step with
// no taps, no purchases and no boosters (income multiplier 1). Every pass is counted instead of
// credited; the game's own scene, clock, events and registered controller are left as they were.
//
// The systems turn periodically once a started level has settled, so the run stops as soon as the
// income after the warm-up repeats with one period, at least twice over; the rest of the away time is
// that period over and over, its last part counted pass by pass. The levels of one-sided systems
// show their period within a minute of play; a swinging system passes its rings irregularly, so a
// level with one runs for the whole away time. Beyond MaxRunFrames (the default cut of the away
// time) a run without a period scales the income of its steady part (after the warm-up).
// Such a run takes long (a second for two hours of a swinging level): the game plays it a slice per
// frame (AwayEarningsRun), with the same result as AwayEarningsRun::Compute in one go.
// bench/AwayEarningsBench.cpp measures both kinds.
#include <cstdint>
#include <vector>

class AwayEarnings {
public:
    static constexpr int kFramesPerSecond = 60;
    static constexpr int kWarmUpFrames =
        10 * kFramesPerSecond;                                 // a started level settles to its resting speed
    static constexpr int kFirstLookFrames = 3 * kWarmUpFrames; // where the run first looks for a period
    static constexpr int kMaxRunFrames = 120 * 60 * kFramesPerSecond; // the longest side run: 2 hours of play

    struct Result {
        std::int64_t amount = 0; // money earned in the away time
        int framesRun = 0;       // frames of the side run
        int period = 0;          // frames of the period found, 0 when none showed
    };

    // The smallest period P (in frames) with which the income after `from` repeats to its end, at
    // least twice over; 0 when there is none.
    static int FindPeriod(const std::vector<std::int64_t>& income, int from);

    AwayEarnings() = delete;
};
