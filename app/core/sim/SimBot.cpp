/*
 * Plays a real game session from start to stop by tapping its controls and keeps a record of what
 * happened. Play moves the game on a few frames at a time; at regular looks it observes the
 * screen, feeds _meter and the tallies, and then makes at most one kind of move before the next
 * look, except that boosters and a purchase can share one. _level exists from StartLevel to
 * EndLevel, and counts are kept only while it does. The strategy decides what to take, buy or
 * skip, and _result gathers levels, events and samples.
 */
#include "app/core/sim/SimBot.h"

#include <algorithm>
#include <chrono>
#include <string_view>

#include "app/core/GameSession.h"
#include "app/core/live/EventLine.h"
#include "app/core/live/EventStore.h"
#include "app/core/sim/SimPlayer.h"
#include "app/core/sim/SimStrategy.h"
#include "game/ui/popups/OfflinePanel.h"
#include "platform/WallClock.h"

namespace {
// What a player who never watches taps to get a pop-up out of the way.
constexpr const char* kDeclineControls[] = {"SpeedBoosterPopUpNoThanksButton",
                                            "LastMergedBallPopUpNoThanksButton"};

constexpr const char* kPlay = "PlayButton";
constexpr const char* kContinue = "ContinueButton";
constexpr const char* kSpeedUp = "SpeedUpTapArea";

// What a free upgrade or a last-merged ball spared the player: the price of the upgrade given,
// for the ball one more ball and the merge that would have made it; nothing for a booster.
std::optional<double> SparedPrice(std::string_view control, const SimObservation& seen) {
    // The observation was made before the tap, so these are the prices the player would have paid
    // at that moment.
    auto price = [&](SimPurchase kind) { return static_cast<double>(seen.button(kind).price); };
    if (control.substr(0, 10) == "LastMerged") return price(SimPurchase::AddBall) + price(SimPurchase::Merge);
    for (int k = 0; k < kSimUpgradeCount; ++k) {
        const auto kind = static_cast<SimPurchase>(k);
        if (control == std::string("Free") + SimObservation::PurchaseName(kind) + "Button")
            return price(kind);
    }
    return std::nullopt;
}
} // namespace

SimBot::SimBot(const SimOptions& options, std::uint64_t seed, std::ostream* messages)
    : _options(options), _seed(seed), _messages(messages) {}

// The player was built on *_session, so it goes first.
SimBot::~SimBot() {
    _player.reset();
    _session.reset();
}

// `spent` is the price when Buy calls and 0 at an ordinary look. A rise of the meter's total
// counts as activity, which holds off the stall stop in Play.
void SimBot::Record(const SimObservation& seen, std::int64_t spent) {
    _meter.See(seen.time, seen.money, spent);
    if (_meter.total() > _lastTotal) {
        _lastTotal = _meter.total();
        _lastActivity = seen.time;
    }
}

void SimBot::Sample(const SimObservation& seen, bool now) {
    if (seen.time < _nextSample && !now) return;
    if (!now) _nextSample = seen.time + kSampleSeconds; // the grid of rows stays where it was
    SimSample sample;
    sample.time = seen.time;
    sample.money = seen.money;
    sample.incomePerMinute = _meter.RatePerSecond(kRateSeconds) * 60.0;
    // Between levels there is no _level, so the row takes its level from the screen and adds no
    // purchases.
    sample.levelNumber = _level ? _level->levelNumber : seen.levelNumber;
    sample.levelId = _level ? _level->levelId : seen.levelId;
    if (_level)
        for (int count : _level->purchases)
            sample.purchases += count;
    _result.samples.push_back(sample);
}

// Needs an observation made after the play button was tapped: the level's number, start time and
// the starting points for waits and stalls come from it. The meter runs on through the whole run,
// so its total is noted here for EndLevel to subtract.
void SimBot::StartLevel(const SimObservation& seen) {
    SimLevelResult level;
    level.levelNumber = seen.levelNumber;
    level.levelId = seen.levelId;
    level.startTime = seen.time;
    _level = level;
    _levelEarnedAtStart = _meter.total();
    _lastActivity = seen.time;
    _lastPurchase = seen.time;
    _windows.clear();
    _strategy->LevelStarted(seen.time);
    SimEvent event;
    event.kind = SimEvent::Kind::LevelStart;
    event.time = seen.time;
    event.levelNumber = seen.levelNumber;
    _result.events.push_back(event);
}

// Measures from the last purchase, or from the level's start before the first. It must run before
// _lastPurchase moves: purchases at 100 s and 160 s give a wait of 60 from 100.
void SimBot::NoteWait(double until) {
    if (!_level || until - _lastPurchase <= _level->longestWait) return;
    _level->longestWait = until - _lastPurchase;
    _level->longestWaitFrom = _lastPurchase;
}

// Does nothing without an open level, so the call at the end of Play adds no second entry after a
// win.
void SimBot::EndLevel(const SimObservation& seen, bool won) {
    if (!_level) return;
    const double time = seen.time;
    // On a win `seen` dates from before the purchase, so the target price is still on the button
    // and endMoney still holds the money that paid it.
    _level->targetPrice = seen.button(SimPurchase::NextLevel).price;
    _level->endMoney = seen.money;
    _level->endIncomePerSecond = _meter.RatePerSecond(kRateSeconds);
    // Buy has already noted the last wait of a won level; an unfinished one is still waiting.
    if (!won) NoteWait(time);
    _level->won = won;
    _level->endTime = time;
    _level->moneyEarned = _meter.EarnedAt(time) - _levelEarnedAtStart;
    if (won) {
        SimEvent event;
        event.kind = SimEvent::Kind::Win;
        event.time = time;
        event.levelNumber = _level->levelNumber;
        _result.events.push_back(event);
    }
    _result.levels.push_back(*_level);
    _level.reset();
    _windows.clear();
}

// Drops the windows whose effect is over, or all of them at a break, a win or the end of the run.
// Income factor and special ball are read off the screen, while the fixed kind goes by time alone.
void SimBot::CloseBoosterWindows(const SimObservation& seen, bool all) {
    for (auto it = _windows.begin(); it != _windows.end();) {
        BoosterWindow& w = *it;
        bool open = true;
        switch (w.effect) {
        case BoosterWindow::Effect::IncomeFactor:
        case BoosterWindow::Effect::SpecialBall: {
            const bool working = w.effect == BoosterWindow::Effect::IncomeFactor ? seen.incomeFactor > 1.0
                                                                                 : seen.specialBallShown();
            // Once the effect has been seen, the window closes at the first look without it.
            // Before that it waits: a tap at 100 s with nothing to show is dropped at 105 s.
            w.seenEffect = w.seenEffect || working;
            // An effect that never showed (a failed advert) is given up after a while.
            open = working || (!w.seenEffect && seen.time - w.start < 5.0);
            break;
        }
        case BoosterWindow::Effect::Fixed:
            open = seen.time < w.fixedEnd;
            break;
        }
        it = open && !all ? it + 1 : _windows.erase(it);
    }
}

// Splits what was earned since the last look into a boosted and an ordinary part and adds the
// boosted part to the level.
void SimBot::CountBoosterIncome(const SimObservation& seen) {
    const double earned = _meter.EarnedAt(seen.time);
    const double stretch = earned - _lookEarned, seconds = seen.time - _lookTime;
    // Moved on before the early return, so that a skipped stretch, such as one with a lump payment
    // in it, is not counted at the next look.
    _lookEarned = earned;
    _lookTime = seen.time;
    if (!_level || stretch <= 0 || seconds <= 0 || seen.time <= _unsettledUntil) return;
    // The income factor outlasts a break: its share counts whether or not a window saw it begin.
    const double factor = std::max<double>(seen.incomeFactor, 1.0);
    // With a factor of 2, half of the stretch is owed to the booster; with 1, nothing is.
    double boosted = stretch * (1.0 - 1.0 / factor);
    const auto other = std::find_if(_windows.begin(), _windows.end(), [](const BoosterWindow& w) {
        return w.effect != BoosterWindow::Effect::IncomeFactor;
    });
    // The factor's share is taken out first and only one other window is used, so overlapping
    // boosters do not claim the same money twice. For 100 earned in 2 s at factor 2 with a
    // baseline of 20 a second, 50 is the factor's and 50 - 40 = 10 the other's, 60 in all.
    if (other != _windows.end()) boosted += std::max(stretch / factor - other->baseline * seconds, 0.0);
    _level->boosterIncome += boosted;
}

// Lump payments are not a rate of income. The strategy is warned, and CountBoosterIncome skips its
// stretches until the time set here; the later end wins when two overlap.
void SimBot::Unsettle(double time) {
    _strategy->Unsettled(time, _meter);
    _unsettledUntil = std::max(_unsettledUntil, time + 1.0); // the money lands in a look or two
}

// The income is unsettled even between levels, but the advert is counted only when a level is
// open.
void SimBot::Watched(const SimObservation& seen) {
    Unsettle(seen.time);
    if (!_level) return;
    ++_level->adverts;
    _level->watchSeconds += kAdvertWatchSeconds;
}

// Asks the strategy once per offer, when it first shows, and keeps the answer in _taking. Asking
// at each check would roll the chance again until nearly any offer was taken.
void SimBot::UseBoosters(const SimObservation& seen) {
    if (!_options.boosters) {
        for (const char* name : kDeclineControls)
            if (_player->CanTap(name)) _player->Tap(name);
        return;
    }
    bool watched = false; // a person watches one advert at a time: the others wait for the next check
    for (const char* control : kAdvertControls) {
        const std::string_view name = control;
        const bool offered = _player->CanTap(name);
        bool& wasOffered = _offered[control];
        const bool fresh = offered && !wasOffered;
        wasOffered = offered;
        if (!offered) continue;
        if (fresh) {
            if (_level) ++_level->offers;
            _taking[control] = _strategy->TakesOffer();
        }
        // Decline button i belongs to advert control i, so the front of kAdvertControls has to
        // keep the order of kDeclineControls.
        if (!_taking[control]) {
            // A pop-up left alone covers the shop: a player turns it down.
            for (std::size_t i = 0; i < std::size(kDeclineControls); ++i)
                if (name == kAdvertControls[i] && _player->CanTap(kDeclineControls[i]))
                    _player->Tap(kDeclineControls[i]);
            continue;
        }
        // An offer passed over because another advert was watched keeps its answer and is tapped
        // at a later check if it is still there.
        if (watched || !_player->Tap(name)) continue;
        _offered[control] = false; // a taken offer that shows again is a new one
        watched = true;
        SimEvent event;
        event.kind = SimEvent::Kind::Advert;
        event.time = seen.time;
        event.levelNumber = seen.levelNumber;
        event.name = std::string(name);
        _result.events.push_back(event);
        Watched(seen);
        if (!_level) continue;
        // A gift has its whole worth at once, so it is booked here and needs no window.
        if (const auto spared = SparedPrice(name, seen)) {
            ++_level->freeUpgrades;
            _level->freeWorth += *spared;
            _level->boosterIncome += *spared;
            continue;
        }
        BoosterWindow w;
        w.start = seen.time;
        // Taken at the tap, before the effect can show in the rate; CountBoosterIncome measures
        // later stretches against it.
        w.baseline = _meter.RatePerSecond(kRateSeconds);
        if (name == "DoubleIncomeButton") {
            w.effect = BoosterWindow::Effect::IncomeFactor;
        } else if (name == "SpecialBallButton") {
            w.effect = BoosterWindow::Effect::SpecialBall;
        } else {
            w.effect = BoosterWindow::Effect::Fixed;
            w.fixedEnd = seen.time + kSpeedBoostSeconds;
        }
        _windows.push_back(w);
    }
}

// The time away is cut to whole seconds once, and the event, the level and the clock all use that
// figure: 5400.7 becomes 5400. The clock has to move between Pause and Resume for the session to
// find the time gone on its return.
void SimBot::TakeBreak(double seconds, const SimObservation& seen) {
    CloseBoosterWindows(seen, true);
    SimEvent event;
    event.kind = SimEvent::Kind::Break;
    event.time = seen.time;
    event.levelNumber = seen.levelNumber;
    event.price = static_cast<std::int64_t>(seconds);
    _result.events.push_back(event);
    if (_level) _level->awaySeconds += static_cast<double>(event.price);
    _session->Pause();
    orbit::platform::WallClock::Advance(event.price);
    _session->Resume();
}

// The found panel is kept between calls, so whether it is on screen has to be checked each time.
const OfflinePanel* SimBot::ShownAwayPanel() {
    if (!_awayPanel) _awayPanel = _session->scene().FindObjectOfType<OfflinePanel>(true);
    const OfflinePanel* panel = _awayPanel.Get();
    return panel && panel->gameObject().activeInHierarchy() && !panel->isPendingDestroy() ? panel : nullptr;
}

// A plain collect is recorded at once. A doubled one waits in _awayPending until the panel offers
// 0, which shows that the advert has paid. True means a tap was made and the look is used up.
bool SimBot::CollectAway(const SimObservation& seen) {
    // The panel's own figure, for the accounting only: the screen shows it shortened ("1.99M").
    const OfflinePanel* panel = ShownAwayPanel();
    if (_awayPending && panel && panel->offeredAmount() == 0) {
        // Paid once the advert is over; a failed advert leaves the offer, collected anew.
        if (_level) _level->boosterIncome += static_cast<double>(_awayPending->price);
        // The event held the single pay: 500 is recorded as 1000, and the extra 500 has just gone
        // to booster income.
        _awayPending->price *= 2;
        Unsettle(seen.time);
        if (_level) _level->awayIncome += static_cast<double>(_awayPending->price);
        _result.events.push_back(*_awayPending);
        _awayPending.reset();
    }
    if (!panel || !_player->CanTap(kAwayCollect)) return false;
    const bool offered = _player->CanTap(kAwayDouble);
    const bool doubled = _options.boosters && offered && _strategy->TakesOffer();
    const char* control = doubled ? kAwayDouble : kAwayCollect;
    SimEvent event;
    event.kind = SimEvent::Kind::Away;
    event.time = seen.time;
    event.levelNumber = seen.levelNumber;
    event.price = panel->offeredAmount();
    event.name = control;
    if (!_player->Tap(control)) return false;
    if (offered && _level) ++_level->offers;
    // A new collect replaces a pending one whose advert never paid, so the same offer is not
    // recorded twice.
    _awayPending.reset();
    Unsettle(seen.time);
    if (doubled) {
        Watched(seen);
        _awayPending = event;
        return true;
    }
    if (_level) _level->awayIncome += static_cast<double>(event.price);
    _result.events.push_back(event);
    return true;
}

// Advances by the change in whole game seconds, so the jumps made by TakeBreak stay in the clock:
// going from 12.9 to 13.4 adds one second.
void SimBot::KeepClock(double gameTime) {
    const auto seconds = static_cast<std::int64_t>(gameTime);
    orbit::platform::WallClock::Advance(seconds - _clockSeconds);
    _clockSeconds = seconds;
}

// Finishing the level comes before anything else, then the tutorial's open button; the strategy is
// asked only when neither applies. In a tutorial with nothing tappable the bot waits for another
// look.
std::optional<SimPurchase> SimBot::ChoosePurchase(const SimObservation& seen) {
    if (seen.button(SimPurchase::NextLevel).tappable()) return SimPurchase::NextLevel;
    // While the tutorial seals buttons, the hinted one is the only one open: follow the hint.
    bool tutorial = false;
    for (int k = 0; k < kSimUpgradeCount; ++k)
        tutorial = tutorial || (seen.row[k].present && seen.row[k].sealed);
    if (tutorial) {
        for (int k = 0; k < kSimUpgradeCount; ++k)
            if (seen.row[k].tappable()) return static_cast<SimPurchase>(k);
        return std::nullopt;
    }
    return _strategy->Choose(seen, _meter);
}

// A failed tap leaves no trace in the record, and the caller must not count it as a purchase.
bool SimBot::Buy(SimPurchase kind, const SimObservation& seen) {
    const SimButtonView& button = seen.button(kind);
    if (!_player->Tap(SimObservation::ButtonName(kind))) return false;
    SimObservation& after = _afterPurchase;
    _player->Observe(after);
    // The price paid is read from the money itself: 1000 before and 400 after is 600. If the money
    // did not fall, the event takes the price on the button instead.
    const std::int64_t spent = std::max<std::int64_t>(seen.money - after.money, 0);
    Record(after, spent);
    _lastActivity = seen.time;
    SimEvent event;
    event.kind = SimEvent::Kind::Purchase;
    event.time = seen.time;
    event.levelNumber = seen.levelNumber;
    event.purchase = kind;
    event.price = spent > 0 ? spent : button.price;
    _result.events.push_back(event);
    NoteWait(seen.time);
    _lastPurchase = seen.time;
    if (_level) ++_level->purchases[static_cast<int>(kind)];
    // EndLevel clears _level, so the purchase count, the wait and the last sample all have to be
    // done before it.
    if (kind == SimPurchase::NextLevel) {
        Sample(seen, true); // the win's row belongs to its level
        CloseBoosterWindows(after, true);
        EndLevel(seen, true);
    } else {
        _strategy->Bought(kind, seen.time, _meter);
    }
    return true;
}

// A run's events go into the store as the collector would keep them, each once by its id: the same
// seed played again adds nothing.
void SimBot::KeepEvents(const std::vector<std::string>& lines) {
    std::vector<StoredEvent> events;
    std::int64_t newest = 0;
    for (const std::string& line : lines) {
        EventLine::Parsed parsed = EventLine::Parse(line);
        if (!parsed.event) continue; // the game's own lines always parse; nothing to tell apart
        newest = std::max(newest, parsed.event->clientMs);
        events.push_back(std::move(*parsed.event));
    }
    EventStore store;
    std::string problem;
    // A store that fails costs only a message; the run's result is returned all the same.
    if (store.Open(_options.eventsPath, problem) && store.Add(events, newest, "sim").ok) return;
    if (_messages)
        *_messages << "orbitmerge: the events of seed " << _seed << " could not be kept in "
                   << _options.eventsPath << (problem.empty() ? "" : ": " + problem) << "\n";
}

SimRunResult SimBot::Play(const Progress& progress) {
    const auto wallStart = std::chrono::steady_clock::now();
    GameSessionOptions sessionOptions;
    sessionOptions.inMemory = true; // never the player's save
    sessionOptions.drawn = false;
    sessionOptions.remoteConfig = _options.remoteConfig;
    sessionOptions.seed = _seed;
    sessionOptions.adsMode = _options.adsMode.empty() ? "finish" : _options.adsMode;
    sessionOptions.window = _options.window;
    std::vector<std::string> eventLines;
    if (!_options.eventsPath.empty()) {
        sessionOptions.analyticsSeed = _seed; // the same player, the same install and event ids
        sessionOptions.analyticsLines = [&eventLines](const std::string& line) {
            eventLines.push_back(line);
        };
    }
    _session = std::make_unique<GameSession>(sessionOptions, _messages);
    _awayPanel.Reset();
    _player = std::make_unique<SimPlayer>(*_session);
    _strategy = SimStrategy::Make(_options.strategy, _seed, !_options.eventsPath.empty());
    _result = SimRunResult{};
    _result.seed = _seed;
    // Stopped before the session starts, so that it begins at the same fixed time in each run and
    // moves only when the bot advances it.
    orbit::platform::WallClock::StopAt(kClockStart);
    _clockSeconds = 0;
    _session->Start();

    const double cap = _options.maxHours * 3600.0;
    int levelsWon = 0;
    SimObservation seen;
    // Speed taps are considered at each step, everything below the look check only at each
    // kLookSteps-th one.
    for (long long step = 1;; ++step) {
        _player->Wait(kStepFrames);
        _result.frames += kStepFrames;
        // Time is reckoned from the frames because `seen` is not renewed between looks.
        if (_level &&
            _strategy->TapsForSpeed(static_cast<double>(_result.frames) * GameSession::kFrameSeconds))
            _player->Tap(kSpeedUp);
        if (step % kLookSteps != 0) continue;
        _player->Observe(seen);
        KeepClock(seen.time);
        // The meter has to take in this look before the strategy and the tallies read from it.
        Record(seen, 0);
        _strategy->Looked(seen.time, _meter);
        // Comes before the windows are closed, so the stretch in which a booster ended is still
        // measured against its window.
        CountBoosterIncome(seen);
        if (!_windows.empty() || seen.incomeFactor > 1.0 || seen.time <= _unsettledUntil)
            _strategy->Unsettled(seen.time, _meter);
        CloseBoosterWindows(seen, false);
        Sample(seen);
        if (progress && _result.frames - _lastProgressAt >= 6000) {
            _lastProgressAt = static_cast<double>(_result.frames);
            progress(_result, seen.time);
        }
        // Tested before the time cap, so a run that wins its last level just as time runs out is
        // not marked "max-hours".
        if (levelsWon >= _options.levels) break;
        if (seen.time >= cap) {
            _result.stop = "max-hours";
            break;
        }
        // Neither income nor a purchase for this long means the level cannot be expected to move
        // on.
        if (_level && seen.time - _lastActivity >= kStallSeconds) {
            _result.stop = "stalled";
            break;
        }

        // From here on, a tap on these screens ends the look, because `seen` no longer matches
        // what is shown.
        if (CollectAway(seen)) continue;
        if (_player->CanTap(kContinue)) {
            _player->Tap(kContinue);
            continue;
        }
        if (!_level && _player->CanTap(kPlay)) {
            if (_player->Tap(kPlay)) {
                // The level is only on screen after the tap, so StartLevel needs a new look.
                _player->Observe(seen);
                StartLevel(seen);
            }
            continue;
        }
        if (!_level) continue;
        if (const auto away = _strategy->BreakAt(seen.time)) {
            if (_strategy->Quit()) {
                _result.stop = "quit"; // the game closes; a player gone sends nothing more
                break;
            }
            TakeBreak(*away, seen);
            continue;
        }
        // Runs only on looks whose step is also a multiple of kOfferSteps.
        if (step % kOfferSteps == 0) UseBoosters(seen);
        if (const auto choice = ChoosePurchase(seen)) {
            if (Buy(*choice, seen) && *choice == SimPurchase::NextLevel) ++levelsWon;
        }
    }
    CloseBoosterWindows(seen, true);
    // The closing row is skipped if the last one already has this time, and is written before
    // EndLevel, while _level can still supply its number and purchases.
    if (_result.samples.empty() || _result.samples.back().time < seen.time) Sample(seen, true);
    EndLevel(seen, false);
    _result.gameSeconds = seen.time;
    _result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // Shut down while the clock is still the simulated one, and before KeepEvents, so that lines
    // sent on closing are kept too.
    _session->Shutdown();
    orbit::platform::WallClock::Reset();
    if (!eventLines.empty()) KeepEvents(eventLines);
    return _result;
}
