#pragma once
// The player's one balance of money: changed by AddCurrency and SpendCurrency, which announce the new
// balance, and set silently by the loads and resets. Kept within 0 ... 2147483647; a stored value
// outside it (a file edited by hand, a foreign save code) is cut to it with one warning.
#include <cstdint>
#include <string>

#include "engine/HeldEvent.h"

class CurrencyManager {
public:
    static constexpr const char* CurrencyKey = "Currency"; // global stored-settings key

    static std::int32_t CurrentCurrency() { return _currentCurrency; }
    // Raised with the new balance by AddCurrency and SpendCurrency; the ball adders raise it
    // themselves with the unchanged balance after a merge so the buttons test again.
    static inline orbit::HeldEvent<int> OnCurrencyChanged;

    static void AddCurrency(int addAmount);
    // Refuses nothing: the caller tests affordability first. A price above the balance leaves 0.
    static void SpendCurrency(int spendAmount);

    static void ResetCurrency();      // stores 0 under "Currency", balance 0; raises nothing
    static void LoadCurrency();       // balance = stored "Currency" (0 when absent); raises nothing
    static void SaveCurrency();       // stores the balance under "Currency"
    static void LoadLevelCurrency();  // balance = stored level-scoped money; raises nothing
    static void SaveLevelCurrency();  // stores the balance under the level-scoped key
    static void ResetLevelCurrency(); // the same as LoadLevelCurrency
    // Adds to the money stored under the level-scoped key, then under "Currency", each cut to the
    // balance's range; the balance is left alone. A grant made before the start has loaded the
    // money keeps what the save holds instead of storing the unloaded balance over it.
    static void AddToStoredCurrency(int addAmount);

    static std::string GetLevelCurrencyKey(); // current level number followed by "Currency"

    CurrencyManager() = delete;

private:
    static void SetBalance(std::int64_t exact);
    static void LoadFrom(const std::string& key);
    static void AddToStored(const std::string& key, int addAmount);

    static inline orbit::HeldValue<std::int32_t> _currentCurrency;
};
