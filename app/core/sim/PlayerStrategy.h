#pragma once
// The player strategy: a person (PlayerModel) rather than a bot. They buy what the greedy bot
// would, but a reaction time after it comes into reach; tap the speed-up area in bursts; play
// sessions of a few minutes with breaks of hours between them (the bot pauses the game, moves the
// wall clock on and collects the away earnings on return); and take an offered booster by chance.
// A player who quits (PlayerChurn, when asked for) keeps a day's rhythm and may give up after a session.
#include <cstdint>
#include <optional>

#include "app/core/sim/PlayerChurn.h"
#include "app/core/sim/PlayerModel.h"
#include "app/core/sim/SimStrategy.h"

class PlayerStrategy : public GreedyStrategy {
public:
    explicit PlayerStrategy(std::uint64_t seed, bool quits = false);

    std::optional<SimPurchase> Choose(const SimObservation& seen, const SimIncomeMeter& meter) override;
    bool TapsForSpeed(double time) override;
    bool TakesOffer() override { return _model.TakesBooster(); }
    void Bought(SimPurchase kind, double time, const SimIncomeMeter& meter) override;
    void LevelStarted(double time) override;
    std::optional<double> BreakAt(double time) override;
    bool Quit() const override { return _quit; }

    const PlayerModel& model() const { return _model; }

private:
    PlayerModel _model;
    std::optional<PlayerChurn> _churn;
    bool _quit = false;
    double _lastProgress = 0;            // game time of the last purchase or level start
    std::optional<SimPurchase> _noticed; // what the player is reaching for
    double _actAt = 0;                   // game time the tap lands
    double _sessionEnds = -1;            // game time; -1 before the first session
    double _lastTapCheck = 0;
    int _burstLeft = 0;
};
