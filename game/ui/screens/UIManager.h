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
    orbit::GameObject* _startUI = nullptr;            // the start screen
    orbit::GameObject* _inGameUI = nullptr;           // money and the upgrade buttons
    orbit::GameObject* _winUI = nullptr;              // the win screen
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
    void RateUsCheck();
};
