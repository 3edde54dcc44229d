/*
 * Takes a snapshot of the running game into a GameState. The overload that takes a Scene looks up
 * the priced buttons and passes them on, the next makes an empty state, and the one that fills a
 * caller's state does the work. That one resets the state but saves its two lists, then runs four
 * readers, each of which writes its own fields. Nothing read here is kept by pointer: the snapshot
 * holds plain values and copied names.
 */
#include "app/core/GameState.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/balls/BallAdder.h"
#include "game/balls/BallCircleAdder.h"
#include "game/balls/BallController.h"
#include "game/balls/BallSystem.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ManagerLocator.h"
#include "game/core/StatsManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/screens/UIManager.h"
#include "game/ui/shop/UIInGameButton.h"

using namespace orbit;

namespace {
// Game seconds to the microsecond, so the line reads 61.016667 rather than 61.01666666666...
double Rounded(double seconds) {
    // 61.0166666 becomes 61016666.6, rounds to 61016667 and is divided back to 61.016667.
    return std::round(seconds * 1e6) / 1e6;
}

// A screen that is null counts as not shown.
bool Shown(const GameObject* screen) {
    return screen && screen->activeInHierarchy();
}

// [Shell] frame, time, money, level number and running flag, income multiplier.
void ReadShell(GameState& state) {
    state.frame = Time::frameCount();
    state.time = Rounded(Time::timeAsDouble());
    state.money = CurrencyManager::CurrentCurrency();
    // One read of the stored index: the level number is that index plus one.
    state.levelIndex = LevelManager::LevelIndex();
    state.levelNumber = state.levelIndex + 1;
    state.levelId = ManagerLocator::Ask(&ManagerLocator::levelManager, &LevelManager::GetActiveLevelID, 0);
    state.levelStarted = LevelManager::isLevelStarted;
    state.incomeFactor =
        ManagerLocator::Ask(&ManagerLocator::statsManager, &StatsManager::IncomeFactor, 1.0f);
}

// [Levels and screens] screens shown, the level's ball systems, the priced buttons by object name.
void ReadScreens(GameState& state) {
    const UIManager* ui = ManagerLocator::Find(&ManagerLocator::uIManager);
    // Without a UIManager the && stops early, so all three flags read false.
    state.startScreen = ui && Shown(ui->startUI());
    state.inGame = ui && Shown(ui->inGameUI());
    state.winScreen = ui && Shown(ui->winUI());
}

// The lists are filled in place: a state read again keeps their room.
void ReadSystems(GameState& state) {
    std::size_t count = 0;
    if (const BallSystemController* controller = BallSystemController::Instance()) {
        for (const BallSystem* system : controller->ballSystems()) {
            // Grows the list only when the entries of an earlier read are used up. With three
            // entries from before and two systems now, entries 0 and 1 are overwritten and the
            // resize at the end drops the third.
            if (count == state.systems.size()) state.systems.emplace_back();
            GameStateSystem& entry = state.systems[count++];
            // This is the system's own flag, unlike the hierarchy check used for screens and
            // buttons: a system under an inactive parent can still read as active. A null system
            // still gets an entry, so positions match the controller's list.
            entry.active = system && system->gameObject().activeSelf();
            entry.ballLevels.clear();
            if (system && system->ballAdder) {
                for (const BallController* slot : system->ballAdder->ballList()) {
                    // An empty slot pushes 0 rather than being skipped, so an index in ballLevels
                    // is the slot's index. A level 2 ball, an empty slot and a special ball give
                    // 2, 0, 6.
                    if (!slot || !slot->IsBallEnabled())
                        entry.ballLevels.push_back(0);
                    else if (slot->isSpecialBall)
                        entry.ballLevels.push_back(GameState::kSpecialBallEntry);
                    else
                        entry.ballLevels.push_back(slot->GetCurrentBallLevel());
                }
            }
            const BallCircleAdder* rings = system ? system->ballCircleAdder : nullptr;
            entry.ringCount = rings ? rings->currentBallCircleCount() : 0;
            entry.ringLevel = rings ? rings->currentBallCircleLevel() : 0;
        }
    }
    // Cuts entries left from a longer earlier read; with no controller the count is 0 and the list
    // ends up empty.
    state.systems.resize(count);
}

void ReadButtons(GameState& state, const std::vector<UIInGameButton*>& pricedButtons) {
    state.buttons.resize(pricedButtons.size());
    for (std::size_t k = 0; k < pricedButtons.size(); ++k) {
        // Each pointer must be non-null and its object still alive, since it is used without a
        // check.
        UIInGameButton* button = pricedButtons[k];
        GameStateButton& entry = state.buttons[k];
        entry.name = button->gameObject().name();
        entry.active = button->gameObject().activeInHierarchy();
        entry.level = button->buttonLevel();
        entry.price = button->GetCurrentPrice();
        entry.interactable = button->interactable();
        entry.sealed = button->isSealed;
    }
}
} // namespace

GameState GameState::Read(Scene& scene) {
    return Read(scene.FindObjectsOfType<UIInGameButton>(true));
}

GameState GameState::Read(const std::vector<UIInGameButton*>& pricedButtons) {
    GameState state;
    Read(pricedButtons, state);
    return state;
}

void GameState::Read(const std::vector<UIInGameButton*>& pricedButtons, GameState& state) {
    // The lists are moved out before the reset, because assigning a fresh GameState would throw
    // away their storage and the strings and inner vectors they hold.
    std::vector<GameStateSystem> systems = std::move(state.systems);
    std::vector<GameStateButton> buttons = std::move(state.buttons);
    state = GameState{};
    state.systems = std::move(systems);
    state.buttons = std::move(buttons);
    ReadShell(state);
    ReadScreens(state);
    ReadSystems(state);
    ReadButtons(state, pricedButtons);
}
