/*
 * Keeps the balance in memory and exchanges it with stored settings only when a load, save or
 * reset is called. SetBalance clamps what adds, spends and loads bring in. The level-scoped key is
 * built from the current level at each call, so money saved after the level number has changed
 * lands under the new level's key.
 */
#include "game/core/CurrencyManager.h"

#include <algorithm>
#include <limits>

#include "engine/Debug.h"
#include "game/core/LevelState.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

namespace {
// The sum is taken in 64 bits so an overflow cannot wrap before the clamp.
std::int32_t InRange(std::int64_t exact) {
    constexpr std::int64_t kTop = std::numeric_limits<std::int32_t>::max();
    // 2147483000 plus 1000 is cut to 2147483647, and 50 minus 80 to 0.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(exact, 0, kTop));
}
} // namespace

void CurrencyManager::SetBalance(std::int64_t exact) {
    _currentCurrency.get() = InRange(exact);
}

void CurrencyManager::AddCurrency(int addAmount) {
    SetBalance(static_cast<std::int64_t>(_currentCurrency.get()) + addAmount);
    // Raised after the change, and also when the clamp left the balance as it was.
    if (OnCurrencyChanged.HasSubscribers()) OnCurrencyChanged.Invoke(_currentCurrency.get());
}

void CurrencyManager::SpendCurrency(int spendAmount) {
    SetBalance(static_cast<std::int64_t>(_currentCurrency.get()) - spendAmount);
    if (OnCurrencyChanged.HasSubscribers()) OnCurrencyChanged.Invoke(_currentCurrency.get());
}

void CurrencyManager::ResetCurrency() {
    StoredSettings::SetInt(CurrencyKey, 0);
    _currentCurrency.get() = 0;
}

void CurrencyManager::LoadFrom(const std::string& key) {
    const std::int64_t stored = StoredSettings::GetLong(key, 0);
    SetBalance(stored);
    // A difference here means SetBalance cut the value. The store keeps the number it held until a
    // save writes the balance over it.
    if (stored == _currentCurrency) return;
    orbit::Debug::LogWarning("The stored money \"" + key + "\" is " + std::to_string(stored) +
                             ", outside 0 to " + std::to_string(std::numeric_limits<std::int32_t>::max()) +
                             "; using " + std::to_string(_currentCurrency) + ".");
}

void CurrencyManager::LoadCurrency() {
    LoadFrom(CurrencyKey);
}

void CurrencyManager::SaveCurrency() {
    StoredSettings::SetInt(CurrencyKey, _currentCurrency.get());
}

void CurrencyManager::LoadLevelCurrency() {
    LoadFrom(GetLevelCurrencyKey());
}

void CurrencyManager::SaveLevelCurrency() {
    StoredSettings::SetInt(GetLevelCurrencyKey(), _currentCurrency.get());
}

void CurrencyManager::AddToStored(const std::string& key, int addAmount) {
    // The stored value is cut before the sum: -50 with a grant of 100 stores 100, not 50.
    StoredSettings::SetInt(key, InRange(std::int64_t{InRange(StoredSettings::GetLong(key, 0))} + addAmount));
}

void CurrencyManager::AddToStoredCurrency(int addAmount) {
    AddToStored(GetLevelCurrencyKey(), addAmount);
    AddToStored(CurrencyKey, addAmount);
}

void CurrencyManager::ResetLevelCurrency() {
    LoadLevelCurrency();
}

std::string CurrencyManager::GetLevelCurrencyKey() {
    return std::to_string(LevelState::GetCurrentLevel()) + CurrencyKey;
}
