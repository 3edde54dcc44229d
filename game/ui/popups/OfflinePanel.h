#pragma once
// "While you were away": when the game scene starts, or the application resumes after a pause, and
// the remote switch offline_income_active is on, the time since the last save (cut to
// offline_max_minutes, ignored below MinAwaySeconds or when the clock went back, with a log line
// either way) is played headless on the level's own template (AwayEarnings) and the income, times
// offline_income_factor, is offered on this pop-up: collect it, or watch a rewarded advert for
// twice as much (the double control shows only while an advert is available). The money goes
// through AddCurrency and is saved at once; analytics "offline_income" carries the seconds, the
// amount credited and whether it was doubled. Coins fly from the sum to the money label as it is
// collected, twice as many when doubled.
//
// The side run is played a slice per frame: the first slice in the frame of the start or resume
// (a one-sided level shows its period there, and its offer opens at once), the rest in the frames
// after, so on a swinging level, whose run covers the whole away time, no frame pays for more than
// a slice; its offer opens when the run is done. A second time away while a run is under way waits its turn.
//
// The component sits on an object that stays active so that it hears the start and the pauses;
// `content` is what shows and hides. The moment of the last save is taken when the scene wakes
// and when the application pauses, since the game manager's own resume save overwrites it.
//
// An offer not yet collected, and away time whose side run is still under way, are kept in the
// record AwayEarnings by every save that stores the moment of the save (the periodic save, pause,
// quit), in the same transaction: the next start offers them again, and a collect clears the
// record in the save that credits the money, so an offer is never lost nor paid twice.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "game/level/AwayEarnings.h"
#include "game/ui/UIPopUpPanel.h"

namespace orbit {
class GameObject;
class Text;
} // namespace orbit
class AwayEarningsRun;
class UICoinFlight;

class OfflinePanel : public UIPopUpPanel {
public:
    static constexpr std::int64_t kMinAwaySeconds = 60;
    // Side-run frames per frame of the game: the first slice reaches the run's first look for a
    // period; a later one is 15 s of play, about 1.5 ms on a desktop core (two hours in 8 s).
    static constexpr int kFirstSliceFrames = AwayEarnings::kFirstLookFrames;
    static constexpr int kSliceFrames = 900;
    static constexpr const char* kAnalyticsEvent = "offline_income";
    static constexpr const char* kOfferKey = "AwayEarnings"; // {"seconds":S,"amount":A,"unpriced":U}
    static constexpr int kCollectCoins = 6;                  // coins that fly; twice as many doubled

    // --- Scene data ----------------------------------------------------------------------------
    orbit::GameObject* content = nullptr;      // the card and its backdrop
    orbit::Text* timeText = nullptr;           // OfflineTimeText
    orbit::Text* amountText = nullptr;         // OfflineAmountText: money text form
    orbit::GameObject* doubleButton = nullptr; // OfflineDoubleButton
    UICoinFlight* coinFlight = nullptr;        // from the sum to the money label on a collect

    OfflinePanel();
    ~OfflinePanel() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // The side run's next slice; the double control follows the advert's availability while shown.
    void Update() override;
    void OnDestroy() override;
    void OpenFromQueue() override;
    void CloseFromQueue() override;

    // The collect control / the double control's reward. Credits the offer once.
    void OnClickCollect();
    void OnDoubleRewarded();

    // Starts working out the away earnings, and opens the pop-up once there are any.
    void CheckAwayEarnings();

    // Read-outs for tools and tests: the offer waiting to be collected (0: none).
    std::int64_t awaySeconds() const { return _awaySeconds; }
    int offeredAmount() const { return _amount; }
    bool awayEarningsPending() const { return !_runs.empty(); }

private:
    struct PendingRun {
        std::unique_ptr<AwayEarningsRun> run;
        std::int64_t counted = 0; // seconds of the away time
        double factor = 1.0;      // offline_income_factor when the player came back
    };

    void OfferFinishedRuns();
    void QueueRun(std::int64_t counted, double factor);
    // The offer and the unpriced away time, as every save of the moment keeps them.
    void SaveOffer();
    void LoadOffer();
    void Offer(const PendingRun& pending);
    void ShowOffer(bool open);
    void Collect(bool doubled);
    void ShowDoubleWhenAvailable();
    static std::int64_t StoredLastSaveTime();

    std::int64_t _lastSaveTime = 0; // the moment of the save before this start or pause; 0: none
    std::int64_t _awaySeconds = 0;
    int _amount = 0;
    std::deque<PendingRun> _runs; // the first is played; the rest wait their turn
    struct StoredOffer {
        std::int64_t seconds = 0;
        std::int64_t amount = 0;
        std::int64_t unpriced = 0; // away time whose side run the run before did not finish
    };
    StoredOffer _stored; // as Awake read it; Start takes it over
};
