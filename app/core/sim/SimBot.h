#pragma once
// One bot playing one game: the real game scene in a headless session on an in-memory save, the
// bot looking at the screen twice a second and acting only with taps (SimPlayer).
//
// Each look, in this order: note the income since the last look; on the win screen tap continue;
// on the start screen tap play; once a second, with boosters on, tap every offered advert (pop-ups,
// the booster row, the free-upgrade offers), with boosters off decline the pop-ups; then at most
// one purchase: the level's target as soon as it can be paid, the hinted button while
// the tutorial seals the others, else what the strategy picks.
//
// What the boosters brought, each coin once however many overlap: while double income works, the
// share of each look's income the factor added; while a special ball is on screen or a speed boost
// runs (30 s), what is left above the rate of the 30 s before the first of them; a free upgrade or
// a last-merged ball, the price it spared (for the ball: one more ball and a merge); doubled away
// pay, the doubled half. Every watched advert costs its watch time (the simulated adverts end in
// a frame; the game is paused while a real one plays).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/sim/SimIncomeMeter.h"
#include "app/core/sim/SimObservation.h"
#include "app/core/sim/SimOptions.h"
#include "app/core/sim/SimReport.h"
#include "engine/Object.h"

class GameSession;
class OfflinePanel;
class SimPlayer;
class SimStrategy;

class SimBot {
public:
    static constexpr int kStepFrames = 15;        // the tapper taps every step: four taps a second
    static constexpr int kLookSteps = 2;          // a look at the screen every 0.5 s
    static constexpr int kOfferSteps = 4;         // the advert offers are checked every second
    static constexpr double kSampleSeconds = 2;   // time series step
    static constexpr double kStallSeconds = 1800; // no income and nothing bought for this long: stop
    // The controls a player taps to watch an advert for a booster, pop-ups first.
    static constexpr std::array<const char*, 11> kAdvertControls = {
        "SpeedBoosterPopUpWatchButton",
        "LastMergedBallPopUpWatchButton",
        "DoubleIncomeButton",
        "SpecialBallButton",
        "SpeedBoosterButton",
        "LastMergedBallButton",
        "FreeAddBallButton",
        "FreeMergeButton",
        "FreeAddRingButton",
        "FreeIncomeButton",
        "FreeAddSystemButton",
    };
    static constexpr double kRateSeconds = 30; // income per minute is read over this stretch
    static constexpr double kSpeedBoostSeconds = 30;
    static constexpr double kAdvertWatchSeconds = 30; // a rewarded advert as a player sits through it
    // The wall clock stands still at this moment (2026-01-01 UTC) when a run starts and moves with
    // game time and breaks, so away earnings count exactly the time away.
    static constexpr std::int64_t kClockStart = 1767225600;
    static constexpr const char* kAwayCollect = "OfflineCollectButton";
    static constexpr const char* kAwayDouble = "OfflineDoubleButton";

    using Progress = std::function<void(const SimRunResult& soFar, double gameTime)>;

    SimBot(const SimOptions& options, std::uint64_t seed, std::ostream* messages = nullptr);
    ~SimBot();
    SimBot(const SimBot&) = delete;
    SimBot& operator=(const SimBot&) = delete;

    // Plays until the levels asked for are won, the game-time cap is reached or the game stalls.
    // `progress` is called every few thousand frames.
    SimRunResult Play(const Progress& progress = {});

private:
    void KeepEvents(const std::vector<std::string>& lines);
    struct BoosterWindow {
        enum class Effect { IncomeFactor, SpecialBall, Fixed };
        Effect effect = Effect::Fixed;
        double start = 0;
        double fixedEnd = 0;
        double baseline = 0; // money per second before the advert
        bool seenEffect = false;
    };
    // The booster income of the stretch since the last look, counted once.
    void CountBoosterIncome(const SimObservation& seen);
    // A watched advert: its count, its watch time and, for the strategy, money that is not the
    // upgrades' own.
    void Watched(const SimObservation& seen);
    void Unsettle(double time);

    void Record(const SimObservation& seen, std::int64_t spent);
    // A point of the time series every SampleSeconds; `now` takes one at once (a win, the end).
    void Sample(const SimObservation& seen, bool now = false);
    void StartLevel(const SimObservation& seen);
    void EndLevel(const SimObservation& seen, bool won);
    // A purchase (or the end of an unfinished level) at `until` closes the stretch since the last one.
    void NoteWait(double until);
    void UseBoosters(const SimObservation& seen);
    // The session ends: the game paused, the clock moved on `seconds`, the game resumed.
    void TakeBreak(double seconds, const SimObservation& seen);
    // The away earnings offered on return, collected (doubled for an advert when the strategy takes
    // the offer); whether there was an offer.
    bool CollectAway(const SimObservation& seen);
    // The away panel while it is shown, else null; found once, not with a walk of the scene per look.
    const OfflinePanel* ShownAwayPanel();
    void KeepClock(double gameTime);
    void CloseBoosterWindows(const SimObservation& seen, bool all);
    bool Buy(SimPurchase kind, const SimObservation& seen);
    std::optional<SimPurchase> ChoosePurchase(const SimObservation& seen);

    SimOptions _options;
    std::uint64_t _seed;
    std::ostream* _messages;
    std::unique_ptr<GameSession> _session;
    std::unique_ptr<SimPlayer> _player;
    std::unique_ptr<SimStrategy> _strategy;
    SimIncomeMeter _meter;
    SimObservation _afterPurchase; // the look after a purchase, kept for its lists' room
    SimRunResult _result;
    std::optional<SimLevelResult> _level;
    double _levelEarnedAtStart = 0;
    double _nextSample = 0;
    double _lastProgressAt = 0;
    double _lastActivity = 0; // game time of the last income or purchase
    double _lastPurchase = 0; // game time of the level's last purchase, or of its start
    double _lastTotal = 0;
    std::vector<BoosterWindow> _windows;
    std::map<std::string, bool, std::less<>> _offered; // advert control -> offered at the last check
    std::map<std::string, bool, std::less<>> _taking;  // advert control -> the present offer is taken
    std::int64_t _clockSeconds = 0;                    // game seconds the wall clock has moved on
    std::optional<SimEvent> _awayPending;              // away pay doubled for an advert, not yet paid
    orbit::Ref<OfflinePanel> _awayPanel;               // the session's, shown or not
    double _unsettledUntil = -1;                       // game time until which money may come from away pay
    double _lookTime = 0, _lookEarned = 0;
};
