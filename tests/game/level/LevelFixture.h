#pragma once
// The real game scene for each test, on a fresh in-memory store, with remote values given as JSON.
// The tutorial is marked as played unless a test asks for it, so the money starts at what the test
// sets. Frames are the engine's fixed 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/GameScene.h"
#include "content/services/LocalPublisherServices.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/level/LevelManager.h"
#include "game/ui/screens/UIManager.h"
#include "game/ui/shop/UIInGameButton.h"
#include "game/ui/tutorial/TutorialController.h"
#include "platform/RemoteConfigFile.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

class LevelGameTest : public ::testing::Test {
protected:
    void SetUp() override { UseFreshWorld(); }
    void TearDown() override {
        scene.reset();
        UseFreshWorld();
    }

    // Builds the game scene with `remoteJson` as the remote data and runs its first frame.
    void BuildGame(const std::string& remoteJson = "{}", bool tutorialPlayed = true) {
        PublisherServices::Use(std::make_unique<LocalPublisherServices>(
            orbit::platform::RemoteConfigFile::FromText(remoteJson)));
        if (tutorialPlayed) orbit::platform::StoredSettings::SetInt(TutorialController::TutorialPlayed, 1);
        scene = std::make_unique<orbit::Scene>();
        BuildGameScene(*scene);
        Frames(1);
        locator = ManagerLocator::Instance();
        levels = locator->levelManager;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene->Tick(1.0 / 60.0);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

    orbit::GameObject* Object(const std::string& name) const { return scene->FindIncludingInactive(name); }

    // Clicks the button widget on the object; false when it cannot be clicked (inactive or not
    // interactable), as a player's tap would not land.
    bool Tap(const std::string& name) {
        orbit::GameObject* object = Object(name);
        orbit::Button* button = object ? object->GetComponent<orbit::Button>() : nullptr;
        return button && button->Click();
    }

    template <class T = UIInGameButton> T* Priced(const std::string& name) const {
        orbit::GameObject* object = Object(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    bool Shown(const std::string& name) const {
        orbit::GameObject* object = Object(name);
        return object && object->activeInHierarchy();
    }

    // One entry per slot of system `index`: 0 empty, else the ball's level.
    static std::vector<int> Balls(int index) {
        std::vector<int> levels;
        BallSystem* system =
            BallSystemController::Instance()->ballSystems().at(static_cast<std::size_t>(index));
        for (BallController* slot : system->ballAdder->ballList())
            levels.push_back(slot->IsBallEnabled() ? slot->GetCurrentBallLevel() : 0);
        return levels;
    }
    static BallCircleAdder& Rings(int index) {
        return *BallSystemController::Instance()
                    ->ballSystems()
                    .at(static_cast<std::size_t>(index))
                    ->ballCircleAdder;
    }
    static int ActiveSystems() { return BallSystemController::Instance()->GetCurrentSystemCount(); }

    static void SetMoney(int amount) {
        CurrencyManager::SpendCurrency(CurrencyManager::CurrentCurrency());
        CurrencyManager::AddCurrency(amount);
    }
    static int Setting(const std::string& key, int fallback = -1) {
        return orbit::platform::StoredSettings::GetInt(key, fallback);
    }
    static bool HasSetting(const std::string& key) { return orbit::platform::StoredSettings::HasKey(key); }

    std::unique_ptr<orbit::Scene> scene;
    ManagerLocator* locator = nullptr;
    LevelManager* levels = nullptr;
};
