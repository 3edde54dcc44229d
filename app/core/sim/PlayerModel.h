#pragma once
// A person playing, as the player strategy sees one and as other sims can drive one: traits drawn
// once from the seed (how fast they react, how long they play at a time, how long they stay away,
// how often they tap the speed-up area, how readily they take an offered booster), then the draws
// a session makes from them. The same seed gives the same player with every standard library
// (splitmix64, no <random>).
//
// The population: a reaction of 0.6 to 2.5 s (median 1.2 s), sessions of 2 to 8 minutes (the first
// one twice as long: a new player tries the game out), breaks of 1 to 4 hours, a burst of 5 to 20
// taps every minute or two, and a 30 to 90 % chance of taking an offered booster.
#include <cstdint>

class PlayerModel {
public:
    struct Traits {
        double reactionSeconds = 1.2; // median time from seeing a purchase to tapping it
        double sessionSeconds = 240;  // median length of a session after the first
        double breakSeconds = 7200;   // median time away between sessions
        double burstsPerMinute = 0.7; // speed-up tap bursts started per minute of play
        double boosterChance = 0.6;   // chance of taking one offered booster
    };
    static constexpr double kTapsPerSecond = 6; // within a burst
    static constexpr double kFirstSessionFactor = 2;

    explicit PlayerModel(std::uint64_t seed);

    const Traits& traits() const { return _traits; }
    // One reaction time in seconds: from a purchase coming into reach to its tap.
    double Reaction();
    // The length of the next session in seconds; the first is longer.
    double SessionLength();
    double BreakLength();
    // Whether a burst of taps starts within the next `seconds` of play, and how many taps it holds.
    bool StartsBurst(double seconds);
    int BurstTaps();
    // Whether the player takes the booster just offered.
    bool TakesBooster();
    int sessions() const { return _sessions; }

private:
    double Uniform();
    double LogNormal(double median, double sigma);

    std::uint64_t _state;
    Traits _traits;
    int _sessions = 0;
};
