#include "game/ui/shop/UIInGameButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "game/services/EventController.h"
#include "game/ui/UIObject.h"
#include "game/ui/shop/ButtonStatusController.h"
#include "game/ui/tutorial/TutorialController.h"
#include "platform/StoredSettings.h"

using namespace orbit;
using orbit::platform::StoredSettings;

namespace {

RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}

// The economy's level slot: the level manager's when one is registered, else the stored index.
int EconomySlot() {
    return ManagerLocator::Ask(&ManagerLocator::levelManager, &LevelManager::TempLevelIndex,
                               LevelManager::LevelIndex());
}

bool TutorialPlaying() {
    return ManagerLocator::Ask(&ManagerLocator::tutorialController, &TutorialController::isTutorialPlaying,
                               false);
}

// 32-bit signed arithmetic that wraps like the device's integers instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Truncation toward zero into int32; beyond the range saturates, NaN reads as 0.
std::int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

// [Price] ----------------------------------------------------------------------------------------

std::int32_t UIInGameButton::GetPrice(int level) const {
    const std::int32_t a = WrapAdd(_priceBase, WrapMul(level, _incrementValue));
    const std::int32_t t = WrapMul(level, WrapAdd(level, 1)) / 2;
    // Two statements so the product is rounded to single precision before the sum (no fused op).
    const float product = _expRatio * static_cast<float>(t);
    const float p = static_cast<float>(a) + product;
    return TruncateToInt32(p);
}

void UIInGameButton::SetEconValues() {
    RemoteConfigManager* remote = Remote();
    std::vector<float> v = remote ? remote->GetEconValues(remoteString, EconomySlot()) : std::vector<float>{};
    // The remote data must hold three numbers; a short entry prices its missing parts at 0.
    v.resize(3, 0.0f);
    _priceBase = TruncateToInt32(v[0]);
    _incrementValue = TruncateToInt32(v[1]);
    _expRatio = v[2];
}

// [Save keys] ------------------------------------------------------------------------------------

std::string UIInGameButton::GlobalKey() const {
    return buttonLevelString + std::to_string(buttonId);
}

std::string UIInGameButton::LevelScopedKey() const {
    return std::to_string(LevelManager::GetCurrentLevel()) + buttonLevelString + std::to_string(buttonId);
}

void UIInGameButton::LoadState() {
    const std::string key = Helpers::IsLevelSystemLoadActive() ? LevelScopedKey() : GlobalKey();
    const std::int64_t stored = StoredSettings::GetLong(key, 0);
    _currentButtonLevelIndex = static_cast<int>(std::clamp<std::int64_t>(stored, 0, kMaxButtonLevel));
    if (stored != _currentButtonLevelIndex && !_warnedLevel) {
        _warnedLevel = true;
        Debug::LogWarning("The stored button level \"" + key + "\" is " + std::to_string(stored) +
                          ", outside 0 to " + std::to_string(kMaxButtonLevel) + "; using " +
                          std::to_string(_currentButtonLevelIndex) + ".");
    }
}

void UIInGameButton::SaveState() {
    const std::string key = Helpers::IsLevelSystemSwitchOn() ? LevelScopedKey() : GlobalKey();
    StoredSettings::SetInt(key, _currentButtonLevelIndex);
}

// [Lifecycle] ------------------------------------------------------------------------------------

void UIInGameButton::OnEnable() {
    InitializeButton();
}

void UIInGameButton::InitializeButton() {
    SetEconValues();
    LoadState();
    OnCurrencyChanged(CurrencyManager::CurrentCurrency());
    CurrencyManager::OnCurrencyChanged.Add(this, &UIInGameButton::OnCurrencyChanged);
    // Through the virtual slot, so a subclass's purchase runs.
    if (_button) _button->onClick.Add(this, &UIInGameButton::BuyUpgrade);
}

void UIInGameButton::OnDisable() {
    // While the scene is torn down the remote values may already be gone; the switch would then
    // read as off and the level system's counts would land under the plain keys. The quit
    // handler has saved them already.
    RemoteConfigManager* remote = Remote();
    if (remote && !remote->levelSystemActive) SaveState();
    CurrencyManager::OnCurrencyChanged.Remove(this, &UIInGameButton::OnCurrencyChanged);
    if (_button) _button->onClick.Remove(this, &UIInGameButton::BuyUpgrade);
}

void UIInGameButton::Start() {
    OnCurrencyChanged(CurrencyManager::CurrentCurrency());
}

void UIInGameButton::OnApplicationPause(bool /*paused*/) {
    SaveState();
}

void UIInGameButton::OnApplicationQuit() {
    SaveState();
}

// [Evaluation] -----------------------------------------------------------------------------------

bool UIInGameButton::interactable() const {
    return _button && _button->interactable;
}

void UIInGameButton::OnCurrencyChanged(int currency) {
    // In this order, stopping at the first false: the applicability test moves the ball-system
    // cursor, so it is only asked once the price is within reach - or, for a button with a caption,
    // always, as the caption says why an upgrade does not apply whatever the money.
    const bool inReach = GetCurrentPrice() <= currency;
    const bool applicable = (inReach || blockedCaption) && IsUpgradeApplicable();
    const bool canBuy = inReach && applicable && !isSealed;
    if (_button) _button->interactable = canBuy;
    if (canBuy != oldStatus && buttonStatusController) {
        if (canBuy)
            buttonStatusController->OnButtonEnabled();
        else
            buttonStatusController->OnButtonDisabled();
    }
    oldStatus = canBuy;
    if (canBuy)
        OnButtonEnabled();
    else
        OnButtonDisabled();
    SetPriceText(canBuy);
    ShowBlockedCaption(!applicable);
}

void UIInGameButton::ShowBlockedCaption(bool show) {
    if (!blockedCaption) return;
    const char* why = show ? BlockedCaption() : "";
    if (blockedCaptionText && blockedCaptionText->text != why) blockedCaptionText->text = why;
    const bool shown = *why != '\0';
    blockedCaption->SetActive(shown);
    if (priceText) priceText->SetEnabled(!shown || PricedWhileBlocked());
}

void UIInGameButton::SetPriceText(bool canBuy) {
    if (!priceText) return;
    const ShownPrice shown{priceText, GetCurrentPrice(), Helpers::SeparatorChanges()};
    if (!(shown == _shownPrice)) {
        Helpers::SetTextFromInt(priceText->text, shown.price);
        _shownPrice = shown;
    }
    priceText->color = canBuy ? interactablePriceColor : Color::White();
}

void UIInGameButton::OnButtonEnabled() {
    if (TutorialPlaying()) return;
    if (freeRwButton) freeRwButton->Close();
}

void UIInGameButton::OnButtonDisabled() {
    if (TutorialPlaying()) return;
    if (freeRwButton && IsFreeRwUpgradeAvailable()) freeRwButton->Open();
}

bool UIInGameButton::IsFreeRwUpgradeAvailable() {
    RemoteConfigManager* remote = Remote();
    if (!remote || !remote->freeUpgradeAvailable) return false;
    if (!IsUpgradeApplicable()) return false;
    // The operator paces free upgrades: after one, none is offered for the interval.
    const std::optional<float> last = _lastFreeUpgradeAt.get();
    if (last && Time::time() - *last < static_cast<float>(remote->freeUpgradeInterval)) return false;
    return Time::time() > kFreeOfferMinSeconds;
}

// [Purchase] -------------------------------------------------------------------------------------

void UIInGameButton::BuyUpgrade() {
    ApplyUpgrade();
    CurrencyManager::SpendCurrency(GetCurrentPrice());
    RaiseButtonLevel();
    ManagerLocator::Tell(&ManagerLocator::eventManager, &EventController::SendUpgradeButtonEvent, eventName,
                         _currentButtonLevelIndex);
    EvaluateAfterPurchase();
}

void UIInGameButton::EvaluateAfterPurchase() {
    // The spend announced the new balance while the level still had the old price: without this the
    // button showed the price just paid, and a second click bought the next level below its price.
    OnCurrencyChanged(CurrencyManager::CurrentCurrency());
    ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::OnPurchase);
}

void UIInGameButton::RaiseButtonLevel() {
    if (_currentButtonLevelIndex < kMaxButtonLevel) ++_currentButtonLevelIndex;
}

// The offer was tested when it opened; by the time the advert's reward arrives a purchase may have
// used up what it was for, and an upgrade applied without its test works on stale state.
bool UIInGameButton::ExternalApplyUpgrade() {
    if (!IsUpgradeApplicable()) {
        Debug::Log("The free upgrade of " + gameObject().name() + " no longer applies; nothing was granted.");
        return false;
    }
    ApplyUpgrade();
    _lastFreeUpgradeAt = Time::time();
    return true;
}
