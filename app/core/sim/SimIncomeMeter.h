#pragma once
// Income as the player sees it: the money earned between two looks at the screen (rises of the
// balance that the bot's own purchases did not cause), kept as a running total over game time so
// that the income of any recent stretch can be read.
#include <cstdint>
#include <deque>

class SimIncomeMeter {
public:
    static constexpr double kKeepSeconds = 600; // history kept for the rates

    // The balance seen at game time `time`; `spentSinceLast` is what the bot paid since its last
    // look. A balance that drops by more (a new level starts at 0) earns nothing.
    void See(double time, std::int64_t money, std::int64_t spentSinceLast);
    // Forgets the balance, not the total: the next look starts a new stretch (a new level).
    void Restart() { _haveMoney = false; }

    double total() const { return _total; }
    double lastTime() const { return _samples.empty() ? 0 : _samples.back().time; }
    // Total earned up to game time t (linear between looks; 0 before the first look).
    double EarnedAt(double t) const;
    // Money per second over the `seconds` before the last look (shorter at the start).
    double RatePerSecond(double seconds) const;
    // Money per second between game times a and b.
    double RateBetween(double a, double b) const;

private:
    struct Sample {
        double time;
        double total;
    };
    std::deque<Sample> _samples;
    double _total = 0;
    std::int64_t _money = 0;
    bool _haveMoney = false;
};
