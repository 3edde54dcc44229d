/*
 * Answers the ball code's questions about settings, level state and currency by forwarding them to
 * the managers. The remote config, stats, haptic and tutorial managers are guarded twice: calls to
 * one whose header is absent are left out of the build, and at run time a null locator or manager
 * yields a default or no action. Remote values are fetched afresh on each call, so a config that
 * arrives late counts from the next read. Level and currency calls go straight to their static
 * classes.
 */
#include "game/balls/BallServices.h"

#include "engine/Transform.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"

#if __has_include("game/core/RemoteConfigManager.h")
#include "game/core/RemoteConfigManager.h"
#define ORBIT_HAS_REMOTE 1
#endif
#if __has_include("game/core/StatsManager.h")
#include "game/core/StatsManager.h"
#define ORBIT_HAS_STATS 1
#endif
#if __has_include("game/core/Helpers.h")
#include "game/core/Helpers.h"
#define ORBIT_HAS_HELPERS 1
#endif
#if __has_include("game/services/HapticManager.h")
#include "game/services/HapticManager.h"
#define ORBIT_HAS_HAPTIC 1
#endif
#if __has_include("game/ui/TutorialController.h")
#include "game/ui/TutorialController.h"
#define ORBIT_HAS_TUTORIAL 1
#endif

namespace {

#ifdef ORBIT_HAS_REMOTE
const RemoteConfigManager* Remote() {
    ManagerLocator* locator = ManagerLocator::Instance();
    return locator ? locator->remoteConfigManager : nullptr;
}
// This has to be a macro because field is a member name rather than a value. The variant below
// discards that name, so the getters compile without the config header.
#define REMOTE_OR(field, fallback) (Remote() ? Remote()->field : (fallback))
#else
#define REMOTE_OR(field, fallback) (fallback)
#endif

const std::vector<int>& DefaultBallPrices() {
    static const std::vector<int> prices{5, 25, 125, 625, 3125, 15625, 78125};
    return prices;
}

} // namespace

const std::vector<int>& BallServices::BallPrices() {
#ifdef ORBIT_HAS_REMOTE
    // An empty remote list counts as missing. The caller gets a reference into the config itself,
    // so keeping it relies on the manager staying alive and its list staying unchanged; the
    // default list is static and has no such limit.
    if (const RemoteConfigManager* remote = Remote(); remote && !remote->ballPrices.empty()) return remote->ballPrices;
#endif
    return DefaultBallPrices();
}

int BallServices::SpecialBallIncome() { return REMOTE_OR(specialBallIncome, 30000); }
bool BallServices::IsMergeParticleActive() { return REMOTE_OR(isMergeParticleActive, true); }
bool BallServices::IsRingAnimActive() { return REMOTE_OR(isRingAnimActive, true); }
float BallServices::MinRotateSpeed() { return REMOTE_OR(minRotateSpeedValue, 0.5f); }
float BallServices::MaxRotateSpeed() { return REMOTE_OR(maxRotateSpeedValue, 1.7f); }
float BallServices::RotateSpeed() { return REMOTE_OR(rotateSpeedValue, 2.0f); }
float BallServices::RotateBoost() { return REMOTE_OR(rotateBoostValue, 1.0f); }
float BallServices::AutoBoostDuration() { return REMOTE_OR(autoBoostDuration, 30.0f); }
bool BallServices::LevelSystemActive() { return REMOTE_OR(levelSystemActive, false); }

bool BallServices::IsLevelSystemLoadActive() {
#ifdef ORBIT_HAS_HELPERS
    // BallSystemController loads by this switch but saves by LevelSystemActive, so records are
    // read back under the prefix they were written with only while the two agree.
    return Helpers::IsLevelSystemLoadActive();
#else
    return false;
#endif
}

int BallServices::CurrentLevel() { return LevelManager::GetCurrentLevel(); }
bool BallServices::IsLevelStarted() { return LevelManager::isLevelStarted; }

float BallServices::IncomeFactor() {
#ifdef ORBIT_HAS_STATS
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->statsManager) return locator->statsManager->IncomeFactor();
#endif
    // Without a stats manager the factor is the neutral 1.
    return 1.0f;
}

void BallServices::AddCurrency(int amount) { CurrencyManager::AddCurrency(amount); }

void BallServices::AnnounceCurrency() {
    if (CurrencyManager::OnCurrencyChanged.HasSubscribers())
        CurrencyManager::OnCurrencyChanged.Invoke(CurrencyManager::CurrentCurrency());
}

void BallServices::PlayActionMaded() {
#ifdef ORBIT_HAS_HAPTIC
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->hapticManager) locator->hapticManager->PlayActionMaded();
#endif
}

void BallServices::CheckSpeedUp() {
#ifdef ORBIT_HAS_TUTORIAL
    ManagerLocator* locator = ManagerLocator::Instance();
    if (locator && locator->tutorialController) locator->tutorialController->CheckSpeedUp();
#endif
}

orbit::Transform* BallServices::MainCamera() {
#ifdef ORBIT_HAS_HELPERS
    return nullptr;  // filled in once the camera cache lands
#else
    return nullptr;
#endif
}
