#pragma once
// The player strategy: a person (PlayerModel) rather than a bot. They buy what the greedy bot
// would, but a reaction time after it comes into reach; tap the speed-up area in bursts; play
// sessions of a few minutes with breaks of hours between them (the bot pauses the game, moves the
// wall clock on and collects the away earnings on return); and take an offered booster by chance.
#include <cstdint>
#include <optional>

#include "app/core/sim/PlayerModel.h"
#include "app/core/sim/SimStrategy.h"

class PlayerStrategy : public GreedyStrategy {
public:
    explicit PlayerStrategy(std::uint64_t seed) : _model(seed) {}

    std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) override;
    bool TapsForSpeed(double time) override;
    bool TakesOffer() override { return _model.TakesBooster(); }
    std::optional<double> BreakAt(double time) override;

    const PlayerModel& model() const { return _model; }

private:
    PlayerModel _model;
    std::optional<SimPurchase> _noticed; // what the player is reaching for
    double _actAt = 0;                   // game time the tap lands
    double _sessionEnds = -1;            // game time; -1 before the first session
    double _lastTapCheck = 0;
    int _burstLeft = 0;
};
