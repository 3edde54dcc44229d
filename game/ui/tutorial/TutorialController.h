#pragma once
// Walks a new player once through the first upgrades: add a ball, add a ring, add a second ball,
// merge. Grants exactly the money these four purchases cost, seals every upgrade button but the one
// of the current step, shows a hint at that button and releases all buttons after the merge. A
// second hint, shown once the steps are done so that one hint and one hand are up at a time, asks
// for a speed-up tap and is withdrawn after the first one.
//
// The stored flag is written as the tutorial starts, so an interrupted tutorial is never offered
// again; seals are not stored, so a restart leaves every button free.
//
// openObjects entries: 0 hint at add-ball, 1 hint at add-ring, 2 hint at merge, 3 kept hidden during
// the first steps, 4 kept hidden during the tutorial, 5 speed-up hint, 6 speed-up follow-up.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/Helpers.h"

namespace orbit {
class GameObject;
}
class UIInGameButton;

class TutorialController : public orbit::Component {
public:
    static constexpr const char* TutorialPlayed = Helpers::kTutorialPlayedKey; // stored 1 = done
    static constexpr int kHintCount = 7;

    // Runs after the upgrade buttons' enable handlers, which load the price parameters the
    // tutorial's cost is computed from.
    static constexpr int kOrder = 100;
    int ExecutionOrder() const override { return kOrder; }

    // Scene data.
    std::vector<orbit::GameObject*> openObjects; // the seven hint objects, see above
    UIInGameButton* addBallButton = nullptr;
    UIInGameButton* mergeButton = nullptr;
    UIInGameButton* addCircleButton = nullptr;
    UIInGameButton* incomeButton = nullptr;
    UIInGameButton* addSystemButton = nullptr;

    bool isTutorialPlaying = false; // from the start of the tutorial to its end
    int addedBallCoumt = 0;         // add-ball clicks counted during the tutorial

    void OnEnable() override;
    void Start() override; // ends a tutorial whose first step cannot be taken

    // The tutorial steps, bound by the scene to the clicks of the add-ball, add-ring and merge
    // buttons (ahead of the purchase, so the purchase's spend already sees the new seals).
    void AddBallClicked();
    void AddRingClicked();
    void AddMergeClicked();
    // Called by the speed boost for each tap that speeds the balls up.
    void CheckSpeedUp();
    // Stores "TutorialPlayed" = 1 (the level manager keeps the flag itself after wiping the stored
    // settings, through Helpers).
    void SetTutorialShowed();
    void EndTutorial();

    // Add-ball at levels 0 and 1, add-ring at 0 and merge at 0, with the buttons' present prices.
    int CalculateTutorialCost() const;

    bool isSpeedUpShowed() const { return _isSppedUpShowed; }

private:
    void StartTutorial();
    void Seal(UIInGameButton* button, bool sealed);
    void Step(int step); // "tutorial_step" (EventController::SendTutorialStep)
    void Show(int index, float delay = 0.0f);
    void Hide(int index, float delay = 0.0f);
    orbit::Routine OpenWithDelay(int index, float delay);
    orbit::Routine SaveTheWalkThrough();
    orbit::Routine CloseWithDelay(int index, float delay);

    bool _isSppedUpShowed = false; // the speed-up hint has been answered in this run
    bool _speedUpHintUp = false;   // it is shown: after the steps, until the first speed-up tap
};
