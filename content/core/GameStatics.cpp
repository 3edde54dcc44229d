/*
 * Returns process-wide state to its starting point through one static call per class: game classes
 * first, then the debug options, then the engine and the storage. Two slots are refilled instead
 * of cleared: the publisher services and the ball feedback receive newly made objects, so
 * warnings, recorder and advert callback of an earlier services object do not carry over. A class
 * that gains static state needs its own line here, or values from one run reach the next.
 */
#include "content/core/GameStatics.h"

#include <memory>

#include "content/balls/SceneBallServices.h"
#include "content/services/LocalPublisherServices.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/services/AdController.h"
#include "game/services/HapticManager.h"
#include "game/services/InAppReviewController.h"
#include "game/services/LevelClickInfoManager.h"
#include "game/services/LevelProgressReporter.h"
#include "game/services/RateUsPanel.h"
#include "game/ui/screens/UIBannerManager.h"
#include "game/ui/shop/UINextLevelButton.h"
#include "platform/Storage.h"
#include "tools/DebugOptions.h"

void GameStatics::ResetAll() {
    EventManager::ResetStatics();
    CurrencyManager::ResetStatics();
    ManagerLocator::ResetStatics();
    LevelState::ResetStatics();
    BallSystemController::ResetStatics();
    Helpers::ResetStatics();
    PublisherServices::Use(std::make_unique<LocalPublisherServices>());
    // Can be installed before a scene exists: sound, haptic and tutorial calls are skipped while
    // the scene has no such manager.
    BallServices::Use(std::make_unique<SceneBallServices>());
    DebugConsoleHost::ResetStatics();
    AdController::ResetStatics();
    LevelClickInfoManager::ResetStatics();
    LevelProgressReporter::ResetStatics();
    UIBannerManager::ResetStatics();
    UINextLevelButton::ResetStatics();
    HapticManager::ResetStatics();
    InAppReviewController::ResetStatics();
    RateUsPanel::ResetStatics();

    DebugOptions::ResetStatics();

    orbit::Application::ResetStatics();
    orbit::AudioListener::ResetStatics(); // the advert controller pauses the audio
    orbit::Screen::ResetStatics();
    orbit::Camera::ResetStatics();
    orbit::EventSystem::ResetStatics();
    orbit::InputField::ResetStatics();
    orbit::Input::ResetStatics();
    // Analytics events are stamped with this clock, so without the reset a new run's stamps would
    // continue from the last one.
    orbit::Time::Reset();
    orbit::Random::Reset();
    orbit::platform::Storage::Reset();
}
