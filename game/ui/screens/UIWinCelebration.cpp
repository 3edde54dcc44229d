/*
 * Tracks one level's income and time from its start to its win or to leaving it. OnLevelStart
 * loads the stored sums and sets the baselines, OnCurrencyChanged adds income, and SaveState
 * writes both sums back while _counting is set. A win stops the counting, deletes the stored sums
 * and plays the count-up and the confetti.
 */
#include "game/ui/screens/UIWinCelebration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

using namespace orbit;

// Seconds are rounded and never negative: 125.4 becomes 125, written as 2:05, with the seconds
// padded to two digits.
std::string UIWinCelebration::EarnedLine(int earned, double seconds) {
    const long long whole = std::max(0LL, std::llround(seconds));
    const std::string ss = std::to_string(whole % 60);
    return "Earned " + Helpers::GetTextFromInt(earned) + " in " + std::to_string(whole / 60) + ":" +
           (ss.size() < 2 ? "0" + ss : ss);
}

void UIWinCelebration::OnEnable() {
    EventManager::OnLevelStart.Add(this, &UIWinCelebration::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &UIWinCelebration::OnLevelWin);
    CurrencyManager::OnCurrencyChanged.Add(this, &UIWinCelebration::OnCurrencyChanged);
    EventManager::OnSaveGameState.Add(this, &UIWinCelebration::SaveState);
    EventManager::OnPreviousLevel.Add(this, &UIWinCelebration::OnLevelLeft);
    // Rest positions are taken anew at each enable. An unset piece still gets an entry, so both
    // lists keep the same indices.
    _confettiRest.clear();
    for (RectTransform* piece : confetti)
        _confettiRest.push_back(piece ? piece->anchoredPosition() : Vector2());
}

void UIWinCelebration::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &UIWinCelebration::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &UIWinCelebration::OnLevelWin);
    CurrencyManager::OnCurrencyChanged.Remove(this, &UIWinCelebration::OnCurrencyChanged);
    EventManager::OnSaveGameState.Remove(this, &UIWinCelebration::SaveState);
    EventManager::OnPreviousLevel.Remove(this, &UIWinCelebration::OnLevelLeft);
}

void UIWinCelebration::OnLevelLeft() {
    // Kept under the level's own keys for when it is played again.
    SaveState();
    // Cleared only after the save, because SaveState writes nothing once counting is off.
    _counting = false;
}

void UIWinCelebration::OnApplicationPause(bool /*paused*/) {
    SaveState();
}

void UIWinCelebration::OnApplicationQuit() {
    SaveState();
}

void UIWinCelebration::SaveState() {
    // Also keeps a save made after a win from writing back the keys that the win deleted.
    if (!_counting) return;
    StoredSettings::SetInt(Helpers::GetLevelScopedKey(kEarnedKey), _earned);
    // Time stored earlier plus time since this start: 40 stored, started at 100 and now at 125
    // gives 65.
    const double seconds = _secondsBefore + Time::timeAsDouble() - _startedAt;
    StoredSettings::SetInt(Helpers::GetLevelScopedKey(kSecondsKey),
                           static_cast<int>(std::clamp(seconds, 0.0, 2147483647.0)));
}

void UIWinCelebration::OnLevelStart() {
    // Where this level's sums stood: 0 for a level begun now.
    _earned = std::max(0, StoredSettings::GetInt(Helpers::GetLevelScopedKey(kEarnedKey), 0));
    _secondsBefore = std::max(0, StoredSettings::GetInt(Helpers::GetLevelScopedKey(kSecondsKey), 0));
    // Money already held at the start is the baseline, so it does not count as earned.
    _lastBalance = CurrencyManager::CurrentCurrency();
    _startedAt = Time::timeAsDouble();
    _counting = true;
}

void UIWinCelebration::OnCurrencyChanged(int amount) {
    // Only what came in counts; purchases spend, they do not earn less.
    if (amount > _lastBalance) {
        // Added up in 64 bits and capped, so a huge income cannot overflow the int. A balance
        // going from 1000 to 1500 adds 500; a drop to 1200 adds nothing, and the next gain is
        // measured from 1200.
        const long long sum = static_cast<long long>(_earned) + (amount - _lastBalance);
        _earned = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    }
    _lastBalance = amount;
}

void UIWinCelebration::OnLevelWin() {
    const double seconds = _secondsBefore + Time::timeAsDouble() - _startedAt;
    // The next level counts from nothing.
    _counting = false;
    StoredSettings::DeleteKey(Helpers::GetLevelScopedKey(kEarnedKey));
    StoredSettings::DeleteKey(Helpers::GetLevelScopedKey(kSecondsKey));
    if (freshLine) freshLine->SetActive(!Helpers::IsLevelSystemSwitchOn());
    if (earnedText) {
        Text* label = earnedText;
        // Copied so that income arriving during the count-up does not move its goal.
        const int total = _earned;
        label->text = EarnedLine(0, seconds);
        Tweens::Kill(*label);
        Tweens::To([] { return 0.0f; },
                   [label, total, seconds](float t) {
                       // The tween runs from 0 to 1 and is scaled here: at 0.5 a total of 1000
                       // shows 500. The time stays fixed throughout.
                       label->text =
                           EarnedLine(static_cast<int>(std::lround(static_cast<double>(t) * total)), seconds);
                   },
                   1.0f, kCountUpSeconds, label)
            .SetEase(Ease::OutCubic);
    }
    // Bounded by both lists, as a piece added since the last enable has no rest position.
    for (std::size_t i = 0; i < confetti.size() && i < _confettiRest.size(); ++i) {
        RectTransform* piece = confetti[i];
        if (!piece) continue;
        const Vector2 rest = _confettiRest[i];
        // Put back first, since the previous win left the piece at the end of its fall.
        piece->SetAnchoredPosition(rest);
        Tweens::Kill(*piece);
        // Even pieces drift 60 units one way, odd ones 60 the other.
        const float sway = (i % 2 == 0 ? 1.0f : -1.0f) * 60.0f;
        // Durations vary over a cycle of eight, from 1.28 s for piece 0 to 1.84 s for piece 7, so
        // the pieces do not land together.
        Tweens::To([piece] { return piece->anchoredPosition(); },
                   [piece](Vector2 v) { piece->SetAnchoredPosition(v); },
                   Vector2(rest.x + sway, rest.y - kConfettiFall),
                   kConfettiSeconds * (0.8f + 0.05f * static_cast<float>(i % 8)), piece)
            .SetEase(Ease::OutQuad);
    }
}
