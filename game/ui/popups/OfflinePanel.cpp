/*
 * Turns time away into an offer of money and keeps that offer until it is collected.
 * CheckAwayEarnings measures the time and QueueRun starts a side run for it. Update advances the
 * front run slice by slice, and OfferFinishedRuns hands finished ones to Offer, which adds them to
 * _amount and _awaySeconds. Collect pays these two out and clears them. SaveOffer and LoadOffer
 * carry the offer and the unplayed seconds from one start to the next, so Awake must read the
 * record before Start uses it.
 */
#include "game/ui/popups/OfflinePanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/AwayEarnings.h"
#include "game/level/AwayEarningsRun.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/services/AdController.h"
#include "game/services/EventController.h"
#include "game/services/InterstitialController.h"
#include "game/ui/UICoinFlight.h"
#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"
#include "platform/WallClock.h"

using namespace orbit;

namespace {
// Money is held in an int, so sums are worked out in 64 bits and cut to 2,147,483,647. The seconds
// on offer share this limit, and LoadOffer refuses larger values.
constexpr std::int64_t kMoneyLimit = std::numeric_limits<std::int32_t>::max();

const Prefab* CurrentLevelTemplate() {
    const LevelData* data =
        ManagerLocator::Ask(&ManagerLocator::levelManager, &LevelManager::GetCurrentLevelData,
                            static_cast<const LevelData*>(nullptr));
    return data ? data->levelTemplate : nullptr;
}
} // namespace

// Defined here, where AwayEarningsRun is a complete type; the header only declares it, and
// destroying the unique_ptr in PendingRun needs the full definition.
OfflinePanel::OfflinePanel() = default;
OfflinePanel::~OfflinePanel() = default;

std::int64_t OfflinePanel::StoredLastSaveTime() {
    return platform::StoredSettings::GetLong(GameManager::kLastSaveTimeKey, 0);
}

void OfflinePanel::Awake() {
    _lastSaveTime = StoredLastSaveTime(); // before any save of this start writes it anew
    LoadOffer();
}

void OfflinePanel::OnEnable() {
    EventManager::OnSaveGameState.Add(this, &OfflinePanel::SaveOffer);
}

void OfflinePanel::OnDisable() {
    EventManager::OnSaveGameState.Remove(this, &OfflinePanel::SaveOffer);
}

void OfflinePanel::Start() {
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    if (remote && remote->offlineIncomeActive) {
        // The old offer is restored before a run is queued: QueueRun may finish a short run at
        // once, and Offer adds to _amount, which these assignments would overwrite.
        _awaySeconds = _stored.seconds;
        _amount = static_cast<int>(_stored.amount);
        if (_amount > 0) ShowOffer(true); // the offer the run before left on screen
        // These seconds passed the minimum and the cut when they were first counted, so they skip
        // both here. They are priced with the factor of this start.
        if (_stored.unpriced > 0) QueueRun(_stored.unpriced, remote->offlineIncomeFactor);
    }
    CheckAwayEarnings();
}

void OfflinePanel::OnApplicationPause(bool paused) {
    // Before Start the game manager saves no moment, and Start counts the time away itself.
    if (!started()) return;
    // A pause is a save: the game manager stores this very moment (before or after this call).
    if (paused) {
        _lastSaveTime = platform::WallClock::NowUtcSeconds();
        SaveOffer();
    } else {
        CheckAwayEarnings();
    }
}

void OfflinePanel::OnApplicationQuit() {
    SaveOffer();
}

void OfflinePanel::SaveOffer() {
    // Until Start takes it over, and while the switch is off, the record stays as it was.
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    if (!started() || !remote || !remote->offlineIncomeActive) return;
    // Only the seconds are kept, not how far a run has come. Runs of 7200 and 300 s are stored as
    // 7500, and the next start plays them from the beginning as one run.
    std::int64_t unpriced = 0;
    for (const PendingRun& pending : _runs)
        unpriced += pending.counted;
    if (_amount <= 0 && unpriced <= 0) {
        platform::SaveStore::DeleteKey(kOfferKey);
        return;
    }
    platform::SaveStore::SetRecord(
        kOfferKey,
        nlohmann::json{{"seconds", _awaySeconds}, {"amount", _amount}, {"unpriced", unpriced}}.dump());
}

void OfflinePanel::LoadOffer() {
    const std::optional<std::string> text = platform::SaveStore::GetRecord(kOfferKey);
    if (!text) return;
    // With exceptions off, bad text gives a discarded value that is not an object, so each field
    // below counts as missing.
    const nlohmann::json record = nlohmann::json::parse(*text, nullptr, false);
    const auto count = [&](const char* field) -> std::optional<std::int64_t> {
        const auto it = record.is_object() ? record.find(field) : record.end();
        if (it == record.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > kMoneyLimit)
            return std::nullopt;
        return it->get<std::int64_t>();
    };
    const auto seconds = count("seconds"), amount = count("amount"), unpriced = count("unpriced");
    // One bad field rejects the whole record, and _stored keeps its zeros, so Start has nothing to
    // take over.
    if (!seconds || !amount || !unpriced) {
        Debug::LogWarning(std::string("The saved away earnings \"") + kOfferKey +
                          "\" are damaged; the offer they held is dropped.");
        return;
    }
    _stored = {*seconds, *amount, *unpriced};
}

void OfflinePanel::CheckAwayEarnings() {
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    // A _lastSaveTime of 0 means no save was found, so a first start earns nothing.
    if (!remote || !remote->offlineIncomeActive || _lastSaveTime <= 0) return;
    const std::int64_t away = platform::WallClock::NowUtcSeconds() - _lastSaveTime;
    if (away < 0) {
        Debug::LogWarning("Away earnings: the clock is " + std::to_string(-away) +
                          " s behind the last save; nothing is earned for this time away.");
        return;
    }
    if (away < kMinAwaySeconds) {
        Debug::Log("Away earnings: away " + std::to_string(away) + " s, under " +
                   std::to_string(kMinAwaySeconds) + " s; nothing is earned.");
        return;
    }
    // With offlineMaxMinutes at 120, 10,000 s away count as 7200. Exactly 60 s still count, 59 do
    // not.
    QueueRun(std::min<std::int64_t>(away, std::int64_t{remote->offlineMaxMinutes} * 60),
             remote->offlineIncomeFactor);
}

void OfflinePanel::QueueRun(std::int64_t counted, double factor) {
    const Prefab* level = CurrentLevelTemplate();
    if (!level) return;
    PendingRun pending{std::make_unique<AwayEarningsRun>(*level, counted * AwayEarnings::kFramesPerSecond),
                       counted, factor};
    _runs.push_back(std::move(pending));
    // Only a run that is alone starts now. Behind another one it gets its first slice from
    // OfferFinishedRuns, when it reaches the front.
    if (_runs.size() == 1) _runs.front().run->Advance(kFirstSliceFrames);
    OfferFinishedRuns();
}

void OfflinePanel::OfferFinishedRuns() {
    while (!_runs.empty() && _runs.front().run->done()) {
        const PendingRun finished = std::move(_runs.front());
        _runs.pop_front();
        Offer(finished);
        // The next run may finish within this first slice, so the loop tests the front again and
        // can offer several runs in one frame.
        if (!_runs.empty()) _runs.front().run->Advance(kFirstSliceFrames);
    }
}

void OfflinePanel::Offer(const PendingRun& pending) {
    // Rounds to a whole amount: 1001 at a factor of 0.3 is 300.3 and becomes 300.
    const double scaled = std::nearbyint(static_cast<double>(pending.run->result().amount) * pending.factor);
    // The cut is made while the value is still a double, because converting one that does not fit
    // the integer type is undefined.
    const auto amount = static_cast<std::int64_t>(std::min(scaled, static_cast<double>(kMoneyLimit)));
    if (amount <= 0) {
        Debug::Log("Away earnings: the level earned nothing in " + std::to_string(pending.counted) + " s.");
        return;
    }
    // Read before _amount grows. With 500 on offer, a run worth 200 changes the text to 700 and
    // does not open the pop-up a second time.
    const bool offerShown = _amount > 0; // a second time away adds to the offer on screen
    _awaySeconds = std::min(_awaySeconds + pending.counted, kMoneyLimit);
    _amount = static_cast<int>(std::min(std::int64_t{_amount} + amount, kMoneyLimit));
    ShowOffer(!offerShown);
}

void OfflinePanel::ShowOffer(bool open) {
    if (timeText) timeText->text = Helpers::GetTimeText(_awaySeconds);
    if (amountText) amountText->text = Helpers::GetTextFromInt(_amount);
    ShowDoubleWhenAvailable();
    if (open) Open();
}

void OfflinePanel::Update() {
    // One slice per frame goes to the front run only; the others stand still until it is done.
    if (!_runs.empty()) {
        _runs.front().run->Advance(kSliceFrames);
        OfferFinishedRuns();
    }
    if (content && content->activeSelf()) ShowDoubleWhenAvailable();
}

void OfflinePanel::OnDestroy() {
    _runs.clear(); // a side run under way takes its scene down with it
}

void OfflinePanel::ShowDoubleWhenAvailable() {
    if (!doubleButton) return;
    AdController* ads = AdController::Instance();
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    // The switch hides the control only when a remote configuration is present and says so;
    // without one, the advert's availability alone decides.
    const bool available = ads && ads->IsRewardedVideoAvailable() && (!remote || remote->offlineDoubleActive);
    // This runs each frame while the card is shown, so the object is touched only when its state
    // has to change.
    if (doubleButton->activeSelf() != available) doubleButton->SetActive(available);
}

void OfflinePanel::OpenFromQueue() {
    if (content) content->SetActive(true);
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferShown, "offline_panel");
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::StopInter);
}

void OfflinePanel::CloseFromQueue() {
    if (content) content->SetActive(false);
    ManagerLocator::Tell(&ManagerLocator::interstitialController, &InterstitialController::ContinueInter);
}

void OfflinePanel::OnClickCollect() {
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfferTaken, "offline_panel");
    Collect(false);
}

void OfflinePanel::OnDoubleRewarded() {
    Collect(true);
}

void OfflinePanel::Collect(bool doubled) {
    if (_amount <= 0) return; // a reward that arrives after the offer was collected
    // Doubling is done in 64 bits: 1,500,000,000 twice is 3,000,000,000, which would overflow an
    // int and is cut to the limit.
    const auto credited = static_cast<int>(std::min(std::int64_t{_amount} * (doubled ? 2 : 1), kMoneyLimit));
    const auto seconds = static_cast<int>(_awaySeconds);
    // Cleared before SaveGameState below, since SaveOffer listens to the save event and would
    // otherwise store the paid offer again. A second call also stops at the check above. The
    // analytics call uses the copies taken before this.
    _amount = 0;
    _awaySeconds = 0;
    CurrencyManager::AddCurrency(credited);
    if (coinFlight && amountText)
        if (const auto* from = amountText->gameObject().GetComponent<RectTransform>())
            coinFlight->Fly(*from, doubled ? 2 * kCollectCoins : kCollectCoins);
    // Must follow AddCurrency, so that the save holds the new money together with the emptied
    // offer.
    ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::SaveGameState);
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendOfflineIncome, seconds,
                         credited, doubled);
    Close();
}
