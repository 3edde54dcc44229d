/*
 * Plays adverts as countdowns and reports them to listeners. The calls only change state and queue
 * events; Update() advances the clocks, queues what has come due and then delivers it, so no
 * listener is called from inside a Show or Load call. One advert can be on screen at a time, and
 * _showing is what both availability checks test.
 */
#include "platform/SimulatedAdNetwork.h"

#include <algorithm>
#include <utility>

namespace orbit::platform {
namespace {
// Sums of 1/60 steps miss a round length by a hair; that hair must not cost a frame.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings) : _settings(settings) {}

void SimulatedAdNetwork::AddListener(AdNetworkListener* listener) {
    // Null and repeated listeners are ignored, so each one hears an event once.
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void SimulatedAdNetwork::RemoveListener(AdNetworkListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void SimulatedAdNetwork::Initialize(const std::string& appKey) {
    Record("Initialize " + appKey);
    // A repeated call is recorded but keeps the first key and does not restart the delay.
    if (_initializing || _initialized) return;
    _appKey = appKey;
    _initializing = true;
    _initRemaining = std::max(0.0, _settings.initializationDelaySeconds);
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
    return _initialized && _settings.rewardedAvailable && _showing == AdvertKind::None;
}

bool SimulatedAdNetwork::ShowRewarded(const std::string& placement) {
    Record("ShowRewarded " + placement);
    if (!IsRewardedVideoAvailable()) return false;
    // Returns true because a result event follows. _showing stays None, so no opened or closed
    // event is sent.
    if (_settings.rewardedOutcome == RewardedOutcome::Failed) {
        Queue(EventType::RewardedResult, RewardedOutcome::Failed);
        return true;
    }
    _showing = AdvertKind::Rewarded;
    _opened = false;
    _remaining = std::max(0.0, _settings.advertSeconds);
    // Copied when the advert starts, so changing the settings while it runs does not alter its
    // result.
    _outcome = _settings.rewardedOutcome;
    _placement = placement;
    return true;
}

void SimulatedAdNetwork::LoadInterstitial() {
    Record("LoadInterstitial");
}

bool SimulatedAdNetwork::IsInterstitialReady() const {
    return _initialized && _settings.interstitialAvailable && _showing == AdvertKind::None;
}

bool SimulatedAdNetwork::ShowInterstitial(const std::string& placement) {
    Record("ShowInterstitial " + placement);
    // Also taken while another advert is showing. Unlike ShowRewarded(), a refusal here queues an
    // event.
    if (!IsInterstitialReady()) {
        Queue(EventType::InterstitialFailed);
        return false;
    }
    _showing = AdvertKind::Interstitial;
    _opened = false;
    _remaining = std::max(0.0, _settings.advertSeconds);
    _placement = placement;
    return true;
}

void SimulatedAdNetwork::LoadBanner() {
    Record("LoadBanner");
    // A load before initialisation is dropped, not postponed; the caller has to load again
    // afterwards.
    if (!_initialized) return;
    _bannerLoaded = true;
    Queue(EventType::BannerLoaded);
}

void SimulatedAdNetwork::ShowBanner() {
    Record("ShowBanner");
    if (_bannerLoaded) _bannerVisible = true;
}

void SimulatedAdNetwork::HideBanner() {
    Record("HideBanner");
    // The banner stays loaded, so ShowBanner() can bring it back; after DestroyBanner() it needs a
    // new LoadBanner().
    _bannerVisible = false;
}

void SimulatedAdNetwork::DestroyBanner() {
    Record("DestroyBanner");
    _bannerLoaded = false;
    _bannerVisible = false;
}

void SimulatedAdNetwork::Skip() {
    if (_showing == AdvertKind::None) return;
    Record("Skip");
    if (_showing == AdvertKind::Rewarded) _outcome = RewardedOutcome::Skipped;
    // Leaves the ending to Update(), where even a step of 0 finishes the advert. If it was skipped
    // before its first Update, the opened event still goes out ahead of the result.
    _remaining = 0;
}

void SimulatedAdNetwork::Record(std::string call) {
    // At the limit the oldest entry makes room: the 65th call pushes out the first.
    if (_calls.size() >= kCallLimit) _calls.erase(_calls.begin());
    _calls.push_back(std::move(call));
}

void SimulatedAdNetwork::Update(double realDeltaSeconds) {
    // A negative step counts as 0, so the countdowns never run backwards.
    const double dt = std::max(0.0, realDeltaSeconds);
    if (_initializing) {
        _initRemaining -= dt;
        if (_initRemaining <= kTimeEpsilon) {
            _initializing = false;
            _initialized = true;
            Queue(EventType::Initialized);
        }
    }
    if (_showing != AdvertKind::None) {
        if (!_opened) {
            _opened = true;
            Queue(_showing == AdvertKind::Rewarded ? EventType::RewardedOpened
                                                   : EventType::InterstitialOpened);
        }
        // The opening Update already uses up time. An advert of 5 seconds with steps of 2 goes to
        // 3, 1 and -1 and ends in the third Update; the overshoot is dropped.
        _remaining -= dt;
        if (_remaining <= kTimeEpsilon) {
            if (_showing == AdvertKind::Rewarded) {
                // The result goes before the closed event, so a listener knows the outcome by the
                // time the advert closes.
                Queue(EventType::RewardedResult, _outcome);
                Queue(EventType::RewardedClosed);
            } else {
                Queue(EventType::InterstitialClosed);
            }
            // Cleared before delivery, so a handler of the closed event can already show the next
            // advert.
            _showing = AdvertKind::None;
            _remaining = 0;
            _placement.clear();
        }
    }
    // Handlers may call back in; what they cause is delivered in the next Update.
    std::vector<Event> due;
    // Swapping keeps the loop off _pending, which a handler may grow and so reallocate.
    due.swap(_pending);
    for (const Event& event : due)
        Deliver(event);
}

void SimulatedAdNetwork::Queue(EventType type, RewardedOutcome outcome) {
    _pending.push_back({type, outcome});
}

void SimulatedAdNetwork::Deliver(const Event& event) {
    // A copy, because a handler may add or remove listeners during the loop. The search in the
    // live list comes before the pointer is used, so a listener removed by an earlier handler is
    // not called.
    const std::vector<AdNetworkListener*> listeners = _listeners;
    for (AdNetworkListener* listener : listeners) {
        if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
            continue; // removed meanwhile
        switch (event.type) {
        case EventType::Initialized:
            listener->OnInitialized();
            break;
        case EventType::BannerLoaded:
            listener->OnBannerLoaded();
            break;
        case EventType::RewardedOpened:
            listener->OnRewardedOpened();
            break;
        case EventType::RewardedResult:
            listener->OnRewardedResult(event.outcome);
            break;
        case EventType::RewardedClosed:
            listener->OnRewardedClosed();
            break;
        case EventType::InterstitialOpened:
            listener->OnInterstitialOpened();
            break;
        case EventType::InterstitialClosed:
            listener->OnInterstitialClosed();
            break;
        case EventType::InterstitialFailed:
            listener->OnInterstitialFailed();
            break;
        }
    }
}

} // namespace orbit::platform
