/*
 * Passes what the ball systems ask or report on to the managers, the level state, the money and
 * the feedback. Remote values are read afresh at each call through RemoteOr, so a changed value
 * counts from the next call on. Feedback goes to the object installed by Use, or to a silent one
 * while none is installed.
 */
#include "game/core/BallServices.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/core/CurrencyManager.h"
#include "game/core/Helpers.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/RemoteValues.h"
#include "game/core/StatsManager.h"

namespace {

const RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}

// The registered manager's value, or the table's default for a scene without one.
template <class T> T RemoteOr(T RemoteConfigFields::*field) {
    const RemoteConfigManager* remote = Remote();
    return remote ? remote->*field : RemoteValues::Default(field);
}

// BallPrices returns a reference, so the default list must outlive the call; it is built once and
// kept.
const std::vector<int>& DefaultBallPrices() {
    static const std::vector<int> kPrices = RemoteValues::Default(&RemoteConfigManager::ballPrices);
    return kPrices;
}

struct Installed {
    std::unique_ptr<BallServices> services;
};
std::unique_ptr<BallServices>& Filled() {
    return orbit::World::Get<Installed>().services;
}

// The silent feedback until content fills it in.
class SilentBallServices : public BallServices {};

BallServices& Feedback() {
    static SilentBallServices silent;
    return Filled() ? *Filled() : silent;
}

} // namespace

// The former object is destroyed here, so no reference to it may be kept across the call. Passing
// null brings the silent feedback back.
void BallServices::Use(std::unique_ptr<BallServices> services) {
    Filled() = std::move(services);
}

const std::vector<int>& BallServices::BallPrices() {
    // An empty remote list counts as none. The reference handed out is to the manager's own list,
    // so it must not outlive the manager.
    if (const RemoteConfigManager* remote = Remote(); remote && !remote->ballPrices.empty())
        return remote->ballPrices;
    return DefaultBallPrices();
}

int BallServices::SpecialBallIncome() {
    return RemoteOr(&RemoteConfigManager::specialBallIncome);
}
bool BallServices::IsMergeParticleActive() {
    return RemoteOr(&RemoteConfigManager::isMergeParticleActive);
}
bool BallServices::IsRingAnimActive() {
    return RemoteOr(&RemoteConfigManager::isRingAnimActive);
}
float BallServices::MinRotateSpeed() {
    return RemoteOr(&RemoteConfigManager::minRotateSpeedValue);
}
float BallServices::MaxRotateSpeed() {
    return RemoteOr(&RemoteConfigManager::maxRotateSpeedValue);
}
float BallServices::RotateSpeed() {
    return RemoteOr(&RemoteConfigManager::rotateSpeedValue);
}
float BallServices::RotateBoost() {
    return RemoteOr(&RemoteConfigManager::rotateBoostValue);
}
float BallServices::AutoBoostDuration() {
    return RemoteOr(&RemoteConfigManager::autoBoostDuration);
}
// Without a manager this gives the table's default, whereas Helpers::IsLevelSystemSwitchOn gives
// false.
bool BallServices::LevelSystemActive() {
    return RemoteOr(&RemoteConfigManager::levelSystemActive);
}

bool BallServices::IsLevelSystemLoadActive() {
    return Helpers::IsLevelSystemLoadActive();
}

int BallServices::CurrentLevel() {
    return LevelState::GetCurrentLevel();
}
bool BallServices::IsLevelStarted() {
    return LevelState::isLevelStarted;
}

// With no stats manager the factor 1 leaves incomes as they are.
float BallServices::IncomeFactor() {
    return ManagerLocator::Ask(&ManagerLocator::statsManager, &StatsManager::IncomeFactor, 1.0f);
}

void BallServices::AddCurrency(int amount) {
    // The balance changes and its listeners are told before the sound is asked for.
    CurrencyManager::AddCurrency(amount);
    // Every pass earns; the sound manager keeps the clip from droning.
    Feedback().PlayIncomeSound();
}

void BallServices::AnnounceCurrency() {
    if (CurrencyManager::OnCurrencyChanged.HasSubscribers())
        CurrencyManager::OnCurrencyChanged.Invoke(CurrencyManager::CurrentCurrency());
}

void BallServices::PlayActionMaded() {
    Feedback().PlayActionHaptic();
}

void BallServices::CheckSpeedUp() {
    Feedback().TellTutorialSpeedUp();
}

orbit::Transform* BallServices::MainCamera() {
    // A scene may have no main camera, so the pointer is tested before its transform is taken.
    orbit::Camera* camera = orbit::Camera::main();
    return camera ? &camera->transform() : nullptr;
}
