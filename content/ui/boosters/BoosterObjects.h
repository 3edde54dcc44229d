#pragma once
// Scene data of the rewarded boosters: the booster row's four buttons, the speed-booster and
// last-merged-ball pop-ups with their watch and decline controls, a free-upgrade offer beside every
// upgrade button, the banner background and the feedback label. Object names are stable (README).
#include <string>

#include "engine/Scene.h"

class DoubleIncomeButton;
class SpeedBoosterButton;
class SpecialBallButton;
class LastMergedBallBoosterButton;
class SpeedBoosterPopUP;
class SpeedBoosterPopUPButton;
class LastMergedBallPopUp;
class FirstPopUpRwButton;
class VisualFeedbackText;
class ManagerLocator;

struct BoosterObjects {
    DoubleIncomeButton* doubleIncome = nullptr;
    SpeedBoosterButton* speedBooster = nullptr;
    SpecialBallButton* specialBall = nullptr;
    LastMergedBallBoosterButton* lastMergedBall = nullptr;
    SpeedBoosterPopUP* speedBoosterPopUp = nullptr;
    SpeedBoosterPopUPButton* speedBoosterPopUpWatch = nullptr;
    LastMergedBallPopUp* lastMergedBallPopUp = nullptr;
    FirstPopUpRwButton* lastMergedBallPopUpWatch = nullptr;
    VisualFeedbackText* feedback = nullptr;
};

// Feedback texts and analytics source names of the boosters.
namespace BoosterTexts {
constexpr const char* kDoubleIncomeFeedback = "Double income!";
constexpr const char* kDoubleIncomeSource = "double_income";
constexpr const char* kSpeedBoosterFeedback = "Speed boost!";
constexpr const char* kSpeedBoosterSource = "speed_booster";
constexpr const char* kSpeedBoosterPopUpSource = "speed_booster_popup";
constexpr const char* kSpecialBallFeedback = "Special ball!";
constexpr const char* kSpecialBallSource = "special_ball";
constexpr const char* kLastMergedBallFeedback = "Extra ball!";
constexpr const char* kLastMergedBallSource = "last_merged_ball";
constexpr const char* kLastMergedBallPopUpSource = "last_merged_ball_popup";
constexpr const char* kFreeUpgradeFeedback = "Free upgrade!";
constexpr const char* kFreeUpgradeSourceSuffix = "_free_upgrade"; // after the upgrade's name
} // namespace BoosterTexts

// Builds everything above into the scene. The booster row, the upgrade buttons and the buttons
// manager are found by name and type, so this runs after the screens are built.
BoosterObjects BuildBoosters(orbit::Scene& scene, ManagerLocator& locator);
