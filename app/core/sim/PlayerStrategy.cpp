/*
 * Puts human timing over GreedyStrategy: its choice is held back by a reaction time, taps come in
 * bursts, and play is cut into sessions. After BreakAt returns a value the caller has to ask Quit,
 * because a player who leaves for good still gets a number.
 */
#include "app/core/sim/PlayerStrategy.h"

PlayerStrategy::PlayerStrategy(std::uint64_t seed, bool quits) : _model(seed) {
    if (quits) _churn.emplace(seed);
}

void PlayerStrategy::Bought(SimPurchase kind, double time, const SimIncomeMeter& meter) {
    GreedyStrategy::Bought(kind, time, meter);
    _lastProgress = time;
}

void PlayerStrategy::LevelStarted(double time) {
    GreedyStrategy::LevelStarted(time);
    _lastProgress = time;
}

std::optional<SimPurchase> PlayerStrategy::Choose(const SimObservation& seen, const SimIncomeMeter& meter) {
    const std::optional<SimPurchase> wanted = GreedyStrategy::Choose(seen, meter);
    if (!wanted) {
        _noticed.reset();
        return std::nullopt;
    }
    // Only a changed wish draws a new reaction; asking again about the same one keeps its _actAt.
    if (_noticed != wanted) {
        _noticed = wanted;
        _actAt = seen.time + _model.Reaction();
    }
    if (seen.time < _actAt) return std::nullopt;
    _noticed.reset();
    return wanted;
}

bool PlayerStrategy::TapsForSpeed(double time) {
    const double since = time - _lastTapCheck;
    _lastTapCheck = time;
    if (_burstLeft > 0) {
        --_burstLeft;
        return true;
    }
    if (since <= 0 || !_model.StartsBurst(since)) return false;
    _burstLeft = _model.BurstTaps() - 1;
    return true;
}

std::optional<double> PlayerStrategy::BreakAt(double time) {
    if (_sessionEnds < 0) _sessionEnds = time + _model.SessionLength();
    if (time < _sessionEnds) return std::nullopt;
    // Both draws come before the churn is asked, so the model's stream is the same with or without
    // quitting.
    double away = _model.BreakLength();
    _sessionEnds = time + _model.SessionLength();
    if (!_churn) return away;
    const std::optional<double> back = _churn->AfterSession(time, time - _lastProgress, away);
    _quit = !back;
    return back.value_or(away);
}
