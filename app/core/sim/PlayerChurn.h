#pragma once
// Whether a simulated player comes back after a session, and when. The player keeps a day's rhythm:
// a few sessions a day with the player model's breaks between them, then away until about the same
// hour of the next day, now and then a day or two later. After every session the player may put the
// game down for good: the chance grows with the play time since the last purchase (a long wait for
// nothing to buy) and with the time away ahead (a game left for a day is easier to forget).
//
// The population: a base chance of 1 to 25 % a session (median 5 %), doubled by a wait as long as
// the player's patience (2 to 15 minutes of play, median 5) and by 12 hours away; 2 to 6 sessions a
// day, the day's first within two hours of the first day's hour; 10 to 40 % of the days skipped.
// Drawn from the seed on a stream of its own (the player model's draws stay as they were), with
// splitmix64 and Box-Muller as there, so every standard library gives the same players.
#include <cstdint>
#include <optional>

class PlayerChurn {
public:
    struct Traits {
        double quitChance = 0.05;     // after a session with a purchase at its end, before a short break
        double patienceSeconds = 300; // of play without a purchase that doubles the chance
        int sessionsPerDay = 3;
        double skipDayChance = 0.25; // at each day's end, of staying away one more day
    };
    static constexpr double kDaySeconds = 86400;
    static constexpr double kAwayDoublingSeconds = 12 * 3600;
    static constexpr double kMaxQuitChance = 0.9;

    explicit PlayerChurn(std::uint64_t seed);

    const Traits& traits() const { return _traits; }
    // The session that ended at `playSeconds` of play, `sinceBuySeconds` of play after the last
    // purchase, with the player model's break of `breakSeconds` to come. Nothing: the player quits;
    // else the seconds away (past the day's last session: until the next day's first).
    std::optional<double> AfterSession(double playSeconds, double sinceBuySeconds, double breakSeconds);
    // The chance of quitting after such a session with `awaySeconds` ahead.
    double QuitChance(double sinceBuySeconds, double awaySeconds) const;

private:
    double Uniform();
    double LogNormal(double median, double sigma);

    std::uint64_t _state;
    Traits _traits;
    double _awaySeconds = 0; // all breaks so far: the wall clock is play plus these
    int _day = 0;            // since the install
    int _sessionsToday = 0;
};
