/*
 * Runs a clock and turns it into interstitial requests to AdController. Level start opens the gate
 * and starts the clock, Update advances it, and the requests from play, level boundaries and
 * triggers meet in ShowInter, which applies the remote switches. StopInter and ContinueInter leave
 * the clock's value alone, so counting resumes where it was held.
 */
#include "game/services/InterstitialController.h"

#include <algorithm>

#include "engine/Time.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/services/AdController.h"

using namespace orbit;

namespace {
RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}
} // namespace

void InterstitialController::Start() {
    SetValues();
}

void InterstitialController::OnEnable() {
    EventManager::OnLevelStart.Add(this, &InterstitialController::StartCounting);
    EventManager::OnLevelWin.Add(this, &InterstitialController::OnLevelWin);
    EventManager::OnPreviousLevel.Add(this, &InterstitialController::OnPrevLevel);
}

void InterstitialController::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &InterstitialController::StartCounting);
    EventManager::OnLevelWin.Remove(this, &InterstitialController::OnLevelWin);
    EventManager::OnPreviousLevel.Remove(this, &InterstitialController::OnPrevLevel);
}

void InterstitialController::SetValues() {
    if (RemoteConfigManager* remote = Remote()) {
        minTimeInterval = remote->minInterstitialTimeInterval;
        maxTimeInterval = remote->maxInterstitialTimeInterval;
    }
}

void InterstitialController::SetNewUserValues() {
    // Tells ShowInter to restore the normal intervals after the next request that passes. Minimum
    // and maximum become equal, so boundaries and play share one threshold.
    showedNewUserInter = true;
    if (RemoteConfigManager* remote = Remote())
        minTimeInterval = maxTimeInterval = remote->newUserInterstitialTimeInterval;
}

void InterstitialController::StartCounting() {
    if (ManagerLocator::Ask(&ManagerLocator::gameManager, &GameManager::IsNewUser, false)) SetNewUserValues();
    // The clock is not cleared here: seconds gathered in an earlier level still count.
    interAvailable = true;
    _isCounting = true;
}

void InterstitialController::Update() {
    if (!_isCounting) return;
    _timeInterval += Time::deltaTime();
    // A request that ShowInter turns down leaves the clock as it is, so this asks again on each
    // counted frame until one passes.
    if (_timeInterval >= maxTimeInterval) ShowInter(true);
}

void InterstitialController::OnLevelWin() {
    RemoteConfigManager* remote = Remote();
    // Boundaries ask only in per-level mode. With a minimum of 40 and the clock at 35, a win asks
    // for nothing and the clock keeps its 35.
    if (remote && remote->interPerLevelActive && _timeInterval >= minTimeInterval) ShowInter(false);
}

void InterstitialController::OnPrevLevel() {
    OnLevelWin();
}

void InterstitialController::TriggerInterstitial(bool inLevelInter) {
    if (_timeInterval < minTimeInterval) return;
    ShowInter(inLevelInter);
}

void InterstitialController::ShowInter(bool inLevelInter) {
    RemoteConfigManager* remote = Remote();
    if (!remote || !remote->interActive || !interAvailable) return;
    // Per-level mode refuses requests made during play; boundary requests pass false and go on.
    if (remote->interPerLevelActive && inLevelInter) return;
    if (AdController* ads = AdController::Instance())
        ads->ShowInterstitialAndBannerAds(AdvertisingTypes::Interstitial);
    // Reset even when there is no AdController, because the clock measures requests, not adverts
    // shown.
    _timeInterval = 0.0f;
    if (showedNewUserInter) {
        showedNewUserInter = false;
        SetValues();
    }
}

void InterstitialController::StopInter() {
    _isCounting = false;
    // Stopping the clock alone would still let a win or a trigger through once the minimum had
    // been reached.
    interAvailable = false;
}

void InterstitialController::ContinueInter() {
    interAvailable = true;
    _isCounting = true;
}

void InterstitialController::OnRwWatched() {
    const float cooldown = Remote() ? Remote()->rwCooldown : 0.0f;
    // With a cooldown of 30, a clock of 50 goes back to 20, and one of 10 stops at 0 instead of
    // going negative.
    _timeInterval = std::max(_timeInterval - cooldown, 0.0f);
}

void InterstitialController::ResetTime() {
    _timeInterval = 0.0f;
}
