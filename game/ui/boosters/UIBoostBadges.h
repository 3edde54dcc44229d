#pragma once
// Badges that say a boost is running and how long it has left: "x2 0:42" while the income is
// doubled, "FAST 0:20" while the automatic speed boost runs. Each shows only while its boost runs.
#include <string>

#include "engine/Component.h"

namespace orbit {
class GameObject;
class Text;
} // namespace orbit

class UIBoostBadges : public orbit::Component {
public:
    static constexpr const char* kDoubleIncomeWord = "\xC3\x97"
                                                     "2"; // "x2" with a times sign
    static constexpr const char* kSpeedWord = "FAST";

    // Scene data.
    orbit::GameObject* doubleIncomeBadge = nullptr;
    orbit::Text* doubleIncomeText = nullptr;
    orbit::GameObject* speedBadge = nullptr;
    orbit::Text* speedText = nullptr;

    // "x2 0:42": a badge's words for `seconds` left (whole seconds, rounded up).
    static std::string Countdown(const char* what, float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnDoubleIncome(float seconds);
    static void Show(orbit::GameObject* badge, orbit::Text* text, const char* what, float left,
                     int& shownSecond);

    float _doubleIncomeEnds = 0.0f; // game time
    float _speedEnds = 0.0f;
    bool _speedWasRunning = false;
    int _doubleShown = -1, _speedShown = -1; // the whole second each badge shows now
};
