#pragma once
// Loads the player's money once before the first frame (before any other start handler), saves the
// game state on a repeating timer (first 60 s of game time after it is enabled, then every
// saveTimeInterval seconds), saves the money when the application is paused, resumed or quits, and
// answers whether the player is a new user.
//
// Nothing is saved that was not loaded: until Start has read the money, a save (a pause or a quit in
// a start's first frame) writes neither the money, which is still 0, nor the moment of the save,
// whose earlier value the away earnings have not counted yet.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/ISavedButton.h"

class GameManager : public orbit::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr float kFirstSaveDelay = 60.0f; // seconds of game time, whatever the interval
    static constexpr float kBackupInterval =
        300.0f; // seconds of game time between rolling backups of save.db
    // Stored setting: the wall-clock moment (UTC seconds) of the latest save, written by every save
    // while the away earnings are switched on (remote offline_income_active).
    static constexpr const char* kLastSaveTimeKey = "LastSaveTime";

    int ExecutionOrder() const override { return ExecutionOrder::kGameManager; }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Level 1 with less than 3000 money.
    bool IsNewUser() const;
    // Money, then OnSaveGameState (the ball systems' controller), then the buttons; one
    // transaction of the save store.
    void SaveGameState();
    // SaveState of every button of inGameButtons, in order.
    void SaveAllButton();
    // Told after every purchase: the first of a start is saved in the next frame, since the periodic
    // save comes only a minute in and a page closed before then started the player over.
    void OnPurchase();

    // Scene data: the priced buttons whose purchase counts the periodic save writes.
    std::vector<ISavedButton*> inGameButtons;

    // Number of SaveGameState calls so far (tests and the state printer).
    int saveCount() const { return _saveCount; }

private:
    void LoadCurrency();
    void SaveCurrency();
    void SaveMoment();
    orbit::Routine SaveInTheNextFrame();

    int _saveCount = 0;
    bool _loaded = false;        // Start has read the money
    bool _purchaseSaved = false; // the first purchase of this start is saved
};
