#pragma once
// What the ball systems read from and tell the rest of the game, in one place: remote values,
// the level number and running flag, the income multiplier, money, haptics and the tutorial. Each
// call goes through the locator (or the owner's static state); where nothing is registered (a
// scene without managers) it hands the built-in default or does nothing.
//
// The feedback (sound, haptics, tutorial) lives in layers above the balls: content fills it in
// through Use(); until then it is silent.
#include <memory>
#include <vector>

namespace orbit {
class Transform;
}

class BallServices {
public:
    // [Feedback, filled in by content] ----------------------------------------------------------
    virtual ~BallServices() = default;
    virtual void PlayIncomeSound() {}
    virtual void PlayActionHaptic() {}
    virtual void TellTutorialSpeedUp() {}

    static void Use(std::unique_ptr<BallServices> services);

    // [What the ball systems call] ---------------------------------------------------------------
    // Remote values (built-in defaults when no RemoteConfigManager is registered).
    static const std::vector<int>& BallPrices();
    static int SpecialBallIncome();
    static bool IsMergeParticleActive();
    static bool IsRingAnimActive();
    static float MinRotateSpeed();
    static float MaxRotateSpeed();
    static float RotateSpeed();
    static float RotateBoost();
    static float AutoBoostDuration();
    static bool LevelSystemActive();

    // Level state.
    static bool IsLevelSystemLoadActive();
    static int CurrentLevel();
    static bool IsLevelStarted();

    // Economy.
    static float IncomeFactor();
    static void AddCurrency(int amount);
    // Raises the money-changed event with the unchanged amount.
    static void AnnounceCurrency();

    // Feedback.
    static void PlayActionMaded(); // HapticManager's name, spelling kept
    static void CheckSpeedUp();
    // World transform of the main camera, or null.
    static orbit::Transform* MainCamera();

protected:
    BallServices() = default;
};
