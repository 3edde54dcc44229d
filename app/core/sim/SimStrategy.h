#pragma once
// How a bot chooses what to buy. Every strategy sees only the screen (SimObservation) and the
// income it has watched (SimIncomeMeter), and picks among the upgrade buttons that can be tapped
// right now. The bot itself follows the tutorial's hints and pays the level's target as soon as it
// can; the strategy decides everything else.
//
//   greedy    the tappable upgrade with the best expected income gain per price; the gain of each
//             kind is learned from the income per minute watched before and after its purchases.
//             An upgrade that would delay the win (its price takes longer to earn back than the
//             target, at the income it adds) is skipped: near the target the bot saves
//   cheapest  the cheapest tappable upgrade
//   saver     income levels and merges only (plus the balls a merge needs), never rings or systems
//   tapper    greedy, and taps the speed-up area at a human rate (4 taps a second)
//   player    a person: greedy's choices after a reaction time, tap bursts, sessions and breaks,
//             boosters taken by chance (PlayerStrategy)
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/core/sim/SimObservation.h"
#include "app/core/sim/SimOptions.h"

class SimIncomeMeter;

class SimStrategy {
public:
    virtual ~SimStrategy() = default;

    // The upgrade to buy now, or nothing to wait. Only buttons that can be tapped are offered.
    virtual std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) = 0;
    // After every purchase the bot made, and after every look at the screen.
    virtual void Bought(SimPurchase /*kind*/, double /*time*/, const SimIncomeMeter& /*meter*/) {}
    virtual void Looked(double /*time*/, const SimIncomeMeter& /*meter*/) {}
    // A new level has started: what was measured on the last one may not hold.
    virtual void LevelStarted(double /*time*/) {}
    // Money came at `time` from something other than the upgrades (a booster at work, away pay):
    // income measured across it says nothing about a purchase.
    virtual void Unsettled(double /*time*/, const SimIncomeMeter& /*meter*/) {}
    // Whether to tap the speed-up area now (asked every step of the bot, at game time `time`).
    virtual bool TapsForSpeed(double /*time*/) { return false; }
    // Whether to take the booster or free upgrade just offered (asked once per offer).
    virtual bool TakesOffer() { return true; }
    // Asked at every look during a level: the seconds to stay away when the session ends now.
    virtual std::optional<double> BreakAt(double /*time*/) { return std::nullopt; }
    // After a session's end (BreakAt gave a break): the player has put the game down for good.
    virtual bool Quit() const { return false; }

    // `seed` draws the player of the player strategy; `quits`: that player may give up (PlayerChurn).
    static std::unique_ptr<SimStrategy> Make(SimStrategyKind kind, std::uint64_t seed, bool quits = false);
};

// Learns, per kind of upgrade, the relative rise of the income per minute that one purchase
// brings: the income over a stretch before the purchase against a stretch after it (once the
// merge or ring animation has settled). Stretches shorter than one slow turn of a system are too
// noisy and are not used, and so are stretches a booster or away pay crossed (they end there);
// until a kind has been measured, a modest prior stands in.
class SimGainEstimator {
public:
    static constexpr double kSettleSeconds = 2;  // after a purchase, before its income counts
    static constexpr double kWindowSeconds = 20; // longest stretch measured on either side
    static constexpr double kMinWindowSeconds = 6;

    SimGainEstimator();
    // Expected relative income gain of one purchase of `kind` now.
    double RelativeGain(SimPurchase kind, const SimObservation& seen) const;
    void Bought(SimPurchase kind, double time, const SimIncomeMeter& meter);
    void Looked(double time, const SimIncomeMeter& meter);
    void LevelStarted(double time);
    void Unsettled(double time, const SimIncomeMeter& meter);
    int measured(SimPurchase kind) const { return _samples[static_cast<int>(kind)]; }

private:
    void Finish(double until, const SimIncomeMeter& meter);

    std::array<double, kSimUpgradeCount> _gain{};
    std::array<int, kSimUpgradeCount> _samples{};
    struct Pending {
        SimPurchase kind = SimPurchase::AddBall;
        double time = 0;
        double rateBefore = 0;
    };
    std::optional<Pending> _pending;
    double _lastPurchase = 0;
    double _settledSince = 0; // game time from which the income is the upgrades' own
};

class GreedyStrategy : public SimStrategy {
public:
    std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) override;
    void Bought(SimPurchase kind, double time, const SimIncomeMeter& meter) override;
    void Looked(double time, const SimIncomeMeter& meter) override;
    void LevelStarted(double time) override;
    void Unsettled(double time, const SimIncomeMeter& meter) override;
    const SimGainEstimator& estimator() const { return _estimator; }

private:
    SimGainEstimator _estimator;
};

class CheapestStrategy : public SimStrategy {
public:
    std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) override;
};

class SaverStrategy : public SimStrategy {
public:
    std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) override;
};

class TapperStrategy : public GreedyStrategy {
public:
    bool TapsForSpeed(double /*time*/) override { return true; }
};
