/*
 * Gathers a level's income from balance changes and plays it back at the win. A level start resets
 * the sum, the reference balance and the clock; each currency change then adds its increase, and
 * the win turns the totals into a count-up and starts the confetti. The resting positions are
 * captured at enabling, so the pieces must be in place by then.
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

using namespace orbit;

std::string UIWinCelebration::EarnedLine(int earned, double seconds) {
    // Rounds to the nearest second and never goes below zero: 125.4 becomes 125, giving 2 minutes
    // and 5 seconds, padded to "2:05".
    const long long whole = std::max(0LL, std::llround(seconds));
    const std::string ss = std::to_string(whole % 60);
    return "Earned " + Helpers::GetTextFromInt(earned) + " in " + std::to_string(whole / 60) + ":" +
           (ss.size() < 2 ? "0" + ss : ss);
}

void UIWinCelebration::OnEnable() {
    EventManager::OnLevelStart.Add(this, &UIWinCelebration::OnLevelStart);
    EventManager::OnLevelWin.Add(this, &UIWinCelebration::OnLevelWin);
    CurrencyManager::OnCurrencyChanged.Add(this, &UIWinCelebration::OnCurrencyChanged);
    // Rebuilt at each enabling; a null piece still gets an entry, so index i means the same piece
    // in both vectors.
    _confettiRest.clear();
    for (RectTransform* piece : confetti)
        _confettiRest.push_back(piece ? piece->anchoredPosition() : Vector2());
}

void UIWinCelebration::OnDisable() {
    EventManager::OnLevelStart.Remove(this, &UIWinCelebration::OnLevelStart);
    EventManager::OnLevelWin.Remove(this, &UIWinCelebration::OnLevelWin);
    CurrencyManager::OnCurrencyChanged.Remove(this, &UIWinCelebration::OnCurrencyChanged);
}

void UIWinCelebration::OnLevelStart() {
    _earned = 0;
    // Without this reference the first change could count money owned before the level as earned.
    _lastBalance = CurrencyManager::CurrentCurrency();
    _startedAt = Time::timeAsDouble();
}

void UIWinCelebration::OnCurrencyChanged(int amount) {
    // Only what came in counts; purchases spend, they do not earn less.
    if (amount > _lastBalance) {
        // Added in 64 bits, so a sum past the int range stops at the maximum instead of
        // overflowing.
        const long long sum = static_cast<long long>(_earned) + (amount - _lastBalance);
        _earned = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    }
    _lastBalance = amount;
}

void UIWinCelebration::OnLevelWin() {
    const double seconds = Time::timeAsDouble() - _startedAt;
    if (freshLine) freshLine->SetActive(!Helpers::IsLevelSystemSwitchOn());
    if (earnedText) {
        Text* label = earnedText;
        // Copied by value into the tween, so money arriving during the count does not move its
        // target.
        const int total = _earned;
        label->text = EarnedLine(0, seconds);
        Tweens::Kill(*label);
        Tweens::To([] { return 0.0f; },
                   [label, total, seconds](float t) {
                       label->text =
                           EarnedLine(static_cast<int>(std::lround(static_cast<double>(t) * total)), seconds);
                   },
                   1.0f, CountUpSeconds, label)
            .SetEase(Ease::OutCubic);
    }
    for (std::size_t i = 0; i < confetti.size() && i < _confettiRest.size(); ++i) {
        RectTransform* piece = confetti[i];
        if (!piece) continue;
        const Vector2 rest = _confettiRest[i];
        // An earlier win left the piece at the end of its fall, so it goes back to rest before the
        // new tween reads its start.
        piece->SetAnchoredPosition(rest);
        Tweens::Kill(*piece);
        // Even pieces drift 60 units right, odd ones left. Durations repeat over eight pieces,
        // from 1.6 * 0.8 = 1.28 to 1.6 * 1.15 = 1.84 seconds, so neighbours do not land together.
        const float sway = (i % 2 == 0 ? 1.0f : -1.0f) * 60.0f;
        Tweens::To([piece] { return piece->anchoredPosition(); },
                   [piece](Vector2 v) { piece->SetAnchoredPosition(v); },
                   Vector2(rest.x + sway, rest.y - ConfettiFall),
                   ConfettiSeconds * (0.8f + 0.05f * static_cast<float>(i % 8)), piece)
            .SetEase(Ease::OutQuad);
    }
}
