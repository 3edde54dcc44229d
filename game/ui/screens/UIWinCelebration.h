#pragma once
// The win moment: while a level runs it adds up what the level earned and counts its time; when the
// level is won the win card counts that sum up from zero with the time it took, confetti fall behind
// the card, and - with the level system off - a line says the next level starts fresh.
//
// Both sums are the level's own, kept with every save under the level's keys ("<level>LevelEarned",
// "<level>LevelSeconds"): a restart, or a save carried over by its code, goes on counting where it
// stood instead of starting at "Earned 0 in 0:01". A win clears them.
// Lives on an object that stays active (the win screen itself is hidden during play).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace orbit {
class GameObject;
class RectTransform;
class Text;
} // namespace orbit

class UIWinCelebration : public orbit::Component {
public:
    static constexpr float kCountUpSeconds = 1.2f;
    static constexpr float kConfettiSeconds = 1.6f;
    static constexpr float kConfettiFall = 900.0f;             // canvas units
    static constexpr const char* kEarnedKey = "LevelEarned";   // level-scoped
    static constexpr const char* kSecondsKey = "LevelSeconds"; // level-scoped, whole seconds

    // Scene data.
    orbit::Text* earnedText = nullptr;           // "Earned 1.23K in 2:05"
    orbit::GameObject* freshLine = nullptr;      // "The next level starts fresh"
    std::vector<orbit::RectTransform*> confetti; // pieces resting above the card

    // "Earned 1.23K in 2:05": money as every money label writes it, time in minutes and seconds.
    static std::string EarnedLine(int earned, double seconds);

    int earned() const { return _earned; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    // Writes the running level's sums (with every save of the game state).
    void SaveState();

private:
    void OnLevelStart();
    void OnLevelWin();
    void OnLevelLeft(); // for the previous level
    void OnCurrencyChanged(int amount);

    int _earned = 0;
    int _lastBalance = 0;
    double _startedAt = 0.0;
    double _secondsBefore = 0.0;               // of the level, played before this start
    bool _counting = false;                    // a level runs: the sums are this level's
    std::vector<orbit::Vector2> _confettiRest; // where each piece waits for the next win
};
