#include "app/core/sim/SimStrategy.h"

#include <algorithm>
#include <limits>

#include "app/core/sim/PlayerStrategy.h"
#include "app/core/sim/SimIncomeMeter.h"

namespace {
constexpr std::array<SimPurchase, kSimUpgradeCount> kUpgrades = {SimPurchase::AddBall, SimPurchase::Merge,
                                                                 SimPurchase::AddRing, SimPurchase::Income,
                                                                 SimPurchase::AddSystem};

// Before anything is measured: a ball, a ring or a ring level each add a fair share of the
// income, a merge a larger one.
constexpr std::array<double, kSimUpgradeCount> kPriorGain = {0.25, 0.4, 0.25, 0.3, 0.3};

int Index(SimPurchase kind) {
    return static_cast<int>(kind);
}

int ActiveSystems(const SimObservation& seen) {
    int count = 0;
    for (const GameStateSystem& system : seen.systems)
        count += system.active ? 1 : 0;
    return std::max(count, 1);
}
} // namespace

std::unique_ptr<SimStrategy> SimStrategy::Make(SimStrategyKind kind, std::uint64_t seed, bool quits) {
    switch (kind) {
    case SimStrategyKind::Greedy:
        return std::make_unique<GreedyStrategy>();
    case SimStrategyKind::Cheapest:
        return std::make_unique<CheapestStrategy>();
    case SimStrategyKind::Saver:
        return std::make_unique<SaverStrategy>();
    case SimStrategyKind::Tapper:
        return std::make_unique<TapperStrategy>();
    case SimStrategyKind::Player:
        return std::make_unique<PlayerStrategy>(seed, quits);
    }
    return std::make_unique<GreedyStrategy>();
}

// [Gain estimator]

SimGainEstimator::SimGainEstimator() : _gain(kPriorGain) {}

double SimGainEstimator::RelativeGain(SimPurchase kind, const SimObservation& seen) const {
    // A new system earns nothing until balls are bought for it: its worth is a share of what the
    // present systems earn, halved for the wait.
    if (kind == SimPurchase::AddSystem) return 0.5 / ActiveSystems(seen);
    return _gain[Index(kind)];
}

void SimGainEstimator::Finish(double until, const SimIncomeMeter& meter) {
    if (!_pending) return;
    const Pending p = *_pending;
    _pending.reset();
    const double from = p.time + kSettleSeconds;
    const double to = std::min(until, from + kWindowSeconds);
    if (p.rateBefore <= 0 || to - from < kMinWindowSeconds || p.kind == SimPurchase::AddSystem) return;
    const double rise = std::clamp(meter.RateBetween(from, to) / p.rateBefore - 1.0, -0.5, 5.0);
    double& gain = _gain[Index(p.kind)];
    int& samples = _samples[Index(p.kind)];
    gain = samples == 0 ? rise : 0.5 * gain + 0.5 * rise;
    gain = std::max(gain, 0.005); // noise must not rule a kind out for good
    ++samples;
}

void SimGainEstimator::Bought(SimPurchase kind, double time, const SimIncomeMeter& meter) {
    Finish(time, meter);
    const double from = std::max({_lastPurchase + kSettleSeconds, time - kWindowSeconds, _settledSince});
    Pending p;
    p.kind = kind;
    p.time = time;
    p.rateBefore = time - from >= kMinWindowSeconds ? meter.RateBetween(from, time) : 0.0;
    _pending = p;
    _lastPurchase = time;
}

void SimGainEstimator::Looked(double time, const SimIncomeMeter& meter) {
    if (_pending && time - _pending->time >= kSettleSeconds + kWindowSeconds) Finish(time, meter);
}

void SimGainEstimator::LevelStarted(double time) {
    _pending.reset();
    _lastPurchase = time;
}

void SimGainEstimator::Unsettled(double time, const SimIncomeMeter& meter) {
    if (_pending && time > _pending->time) Finish(time, meter);
    _settledSince = time;
}

// [Strategies]

std::optional<SimPurchase> GreedyStrategy::Choose(const SimObservation& seen, const SimIncomeMeter& meter) {
    // Near the target an upgrade can cost more time than it wins back: buy only what brings the
    // win closer. Without a target in sight (or any income yet) every upgrade is worth it.
    const SimButtonView& target = seen.button(SimPurchase::NextLevel);
    const double rate = meter.RatePerSecond(30);
    const double need = target.present ? std::max(0.0, static_cast<double>(target.price - seen.money)) : 0.0;
    auto bringsTheWinCloser = [&](double price, double gain) {
        if (!target.present || target.price <= 0 || rate <= 0) return true;
        return (need + price) / (rate * (1.0 + gain)) < need / rate;
    };
    std::optional<SimPurchase> best;
    double bestScore = -1;
    for (SimPurchase kind : kUpgrades) {
        const SimButtonView& button = seen.button(kind);
        if (!button.tappable()) continue;
        const double price = static_cast<double>(std::max<std::int64_t>(button.price, 1));
        const double gain = _estimator.RelativeGain(kind, seen);
        if (!bringsTheWinCloser(price, gain)) continue;
        const double score = gain / price;
        if (score > bestScore) {
            bestScore = score;
            best = kind;
        }
    }
    return best;
}

void GreedyStrategy::Bought(SimPurchase kind, double time, const SimIncomeMeter& meter) {
    _estimator.Bought(kind, time, meter);
}

void GreedyStrategy::Looked(double time, const SimIncomeMeter& meter) {
    _estimator.Looked(time, meter);
}

void GreedyStrategy::LevelStarted(double time) {
    _estimator.LevelStarted(time);
}

void GreedyStrategy::Unsettled(double time, const SimIncomeMeter& meter) {
    _estimator.Unsettled(time, meter);
}

std::optional<SimPurchase> CheapestStrategy::Choose(const SimObservation& seen,
                                                    const SimIncomeMeter& /*meter*/) {
    std::optional<SimPurchase> best;
    std::int64_t bestPrice = std::numeric_limits<std::int64_t>::max();
    for (SimPurchase kind : kUpgrades) {
        const SimButtonView& button = seen.button(kind);
        if (button.tappable() && button.price < bestPrice) {
            bestPrice = button.price;
            best = kind;
        }
    }
    return best;
}

std::optional<SimPurchase> SaverStrategy::Choose(const SimObservation& seen,
                                                 const SimIncomeMeter& /*meter*/) {
    if (seen.button(SimPurchase::Merge).tappable()) return SimPurchase::Merge;
    if (seen.button(SimPurchase::Income).tappable()) return SimPurchase::Income;
    // A ball only while no system holds three of a level to merge: the balls a merge needs.
    for (const GameStateSystem& system : seen.systems) {
        std::array<int, 8> count{};
        for (int level : system.ballLevels)
            if (level >= 1 && level < 5) ++count[level];
        for (int c : count)
            if (c >= 3) return std::nullopt;
    }
    if (seen.button(SimPurchase::AddBall).tappable()) return SimPurchase::AddBall;
    return std::nullopt;
}
