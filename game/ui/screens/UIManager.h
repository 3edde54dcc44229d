#pragma once
// Switches between the start, in-game and win screens around the level cycle, shows the booster row
// only while a level is played, re-opens the level navigation buttons and offers rate-us once.
#include "engine/Component.h"

namespace orbit {
class GameObject;
}
class UIObject;
class UINextLevelButton;

class UIManager : public orbit::Component {
public:
    orbit::GameObject*& startUI() { return _startUI; }
    orbit::GameObject* startUI() const { return _startUI; }
    orbit::GameObject*& inGameUI() { return _inGameUI; }
    orbit::GameObject* inGameUI() const { return _inGameUI; }
    orbit::GameObject*& winUI() { return _winUI; }
    orbit::GameObject* winUI() const { return _winUI; }
    orbit::GameObject* rwButtonsUI = nullptr;         // the row of rewarded booster buttons
    orbit::GameObject* addSystemButton = nullptr;     // the add-system button's object
    UIObject* prevLevelButton = nullptr;              // the previous-level button
    UIObject* nextLevelButton = nullptr;              // the free next-level button
    orbit::GameObject* rateUsPanel = nullptr;         // the rate-us panel, a card of the pop-up queue
    ::UINextLevelButton* UINextLevelButton = nullptr; // the priced next-level button

    void OnEnable() override;
    void OnDisable() override;

    void OnLevelReset();
    void OnLevelStart();
    void OnLevelWin();
    void OnPrevLevel();

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::GameObject* _startUI = nullptr;  // the start screen
    orbit::GameObject* _inGameUI = nullptr; // money and the upgrade buttons
    orbit::GameObject* _winUI = nullptr;    // the win screen

    void RateUsCheck();
    void OpenRateUsPanel();
};
