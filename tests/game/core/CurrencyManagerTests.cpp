/*
 * Checks how the money balance is clamped, announced, stored and loaded. The fixture listens to
 * the currency event and records each announced balance, so a test can tell a silent change from
 * an announced one. Tests put a balance in place through the stored setting or an add, then run
 * the operation under test and look at the balance in memory, the store or the recorded list. The
 * level test moves the stored level index to change which key the level money uses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/core/CurrencyManager.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using orbit::platform::StoredSettings;

namespace {
class CurrencyManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        // Subscribing comes after the reset, because a fresh world resets the statics this event
        // belongs to.
        CurrencyManager::OnCurrencyChanged.Add(this, &CurrencyManagerTest::OnChanged);
    }
    void TearDown() override { UseFreshWorld(); }
    void OnChanged(int balance) { announced.push_back(balance); }
    // Puts the balance at `value` without announcing it.
    static void SetBalance(int value) {
        StoredSettings::SetInt(CurrencyManager::CurrencyKey, value);
        // A load is silent, so only the add or spend that follows reaches the recorded list.
        CurrencyManager::LoadCurrency();
    }
    std::vector<int> announced;
};

struct ChangeCase {
    const char* name;
    int start;
    bool add; // else spend
    int amount;
    int expected;
};
} // namespace

TEST_F(CurrencyManagerTest, AddAndSpendClampToTheRangeAndAnnounceTheNewBalance) {
    // Two rows would overflow a plain int: 2147483600 + 100 is 53 above INT_MAX, and spending
    // INT_MIN from 5 means adding 2147483648, which int cannot hold. Both must stop at INT_MAX.
    const ChangeCase cases[] = {
        {"plain add", 100, true, 50, 150},
        {"add past the top", 2147483600, true, 100, INT_MAX},
        {"add of the largest amount on the top", INT_MAX, true, INT_MAX, INT_MAX},
        {"add of zero still announces", 42, true, 0, 42},
        {"negative add below zero", 10, true, -50, 0},
        {"plain spend", 500, false, 200, 300},
        {"spend above the balance", 300, false, 500, 0},
        {"spend of the smallest int", 5, false, INT_MIN, INT_MAX},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(c.start);
        // Without this the second case would compare against the announcements of two changes.
        announced.clear();
        if (c.add)
            CurrencyManager::AddCurrency(c.amount);
        else
            CurrencyManager::SpendCurrency(c.amount);
        EXPECT_EQ(CurrencyManager::CurrentCurrency(), c.expected);
        // Exactly one announcement for each change, carrying the clamped balance and not the
        // requested amount.
        EXPECT_EQ(announced, std::vector<int>{c.expected});
    }
}

TEST_F(CurrencyManagerTest, LoadsAndResetsAnnounceNothing) {
    StoredSettings::SetInt("Currency", 900);
    CurrencyManager::LoadCurrency();
    CurrencyManager::ResetCurrency();
    CurrencyManager::LoadLevelCurrency();
    CurrencyManager::ResetLevelCurrency();
    EXPECT_TRUE(announced.empty());
}

TEST_F(CurrencyManagerTest, ResetThenLoadGivesZeroEvenAfterASave) {
    CurrencyManager::AddCurrency(700);
    CurrencyManager::SaveCurrency();
    CurrencyManager::ResetCurrency();
    // The fallback of -1 tells a stored 0 from a missing key: the reset overwrites the saved 700
    // in the store too.
    EXPECT_EQ(StoredSettings::GetInt("Currency", -1), 0);
    CurrencyManager::LoadCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
}

TEST_F(CurrencyManagerTest, LevelMoneyLivesUnderTheLevelNumberAndTheGlobalKeyIgnoresIt) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 11); // level 12
    CurrencyManager::AddCurrency(1200);
    CurrencyManager::SaveLevelCurrency();
    EXPECT_EQ(StoredSettings::GetInt("12Currency", -1), 1200);
    EXPECT_FALSE(StoredSettings::HasKey("Currency"));

    // The global key is missing, so this load drops the 1200 from memory. The next load can then
    // get it only from the level key.
    CurrencyManager::LoadCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
    CurrencyManager::LoadLevelCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 1200);

    StoredSettings::SetInt(LevelManager::LevelIndexKey, 12); // a level never played
    // There is no "13Currency", so the balance becomes 0 and does not keep the 1200 of the level
    // before.
    CurrencyManager::LoadLevelCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
}

TEST_F(CurrencyManagerTest, AStoredNegativeBalanceLoadsAsZero) {
    // A hand-edited save.db must not put the balance outside its range.
    StoredSettings::SetInt("Currency", -40);
    CurrencyManager::LoadCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0);
}
