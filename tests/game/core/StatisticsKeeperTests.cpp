/*
 * Checks that play statistics are counted from game events, saved, loaded again and read
 * defensively from damaged JSON. The fixture tests drive a built game through its buttons and
 * events, then compare the keeper's live record with the stored one. The last test needs no game
 * and calls StatisticsRecord::FromJson directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "game/core/EventManager.h"
#include "game/core/StatisticsKeeper.h"
#include "game/core/StatisticsRecord.h"
#include "platform/SaveStore.h"
#include "tests/game/level/LevelFixture.h"

using orbit::platform::SaveStore;

class StatisticsKeeperTest : public LevelGameTest {
protected:
    // Needs BuildGame() first, because the object and its component are dereferenced at once.
    StatisticsKeeper& Keeper() const { return *Object("StatisticsKeeper")->GetComponent<StatisticsKeeper>(); }
    static StatisticsRecord Stored() { return StatisticsRecord::Load(); }
};

TEST_F(StatisticsKeeperTest, CountsPlayFromTheGamesOwnEventsAndSavesWithThePeriodicSave) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    SetMoney(100000);
    // The balance is noted on both sides of the purchases, so that income can be told apart from
    // spending. If 100000 falls to 99000 and later reaches 99500, the record must show 100000 +
    // 500 earned.
    const int afterGrant = CurrencyManager::CurrentCurrency();
    ASSERT_TRUE(Tap("AddBallButton"));
    ASSERT_TRUE(Tap("AddBallButton"));
    ASSERT_TRUE(Tap("MergeButton"));
    const int afterSpending = CurrencyManager::CurrentCurrency();
    Seconds(70); // the merge completes and the first periodic save comes after 60 s
    // Must not count as an advert: with the next event, advertsWatched has to end at 1, not 2.
    EventManager::OnVisualFeedback.Invoke("No reward"); // a skipped advert shows feedback too
    EventManager::OnRewardedAdvertWatched.Invoke();     // what a watched rewarded advert raises

    const StatisticsRecord& record = Keeper().record();
    EXPECT_EQ(record.merges, 1);
    EXPECT_EQ(record.highestBallLevel, 2);
    EXPECT_EQ(record.advertsWatched, 1);
    EXPECT_EQ(record.levelsWon, 0);
    EXPECT_GE(record.timePlayed, 70);
    // Every rise of the balance counts; the purchases do not take anything off.
    EXPECT_EQ(record.moneyEarned, (afterGrant - 0) + (CurrencyManager::CurrentCurrency() - afterSpending));
    // The stored copy dates from the periodic save, so it may lag behind the live record: at least
    // 60 seconds here against 70 above.
    const StatisticsRecord saved = Stored();
    EXPECT_EQ(saved.merges, 1);
    EXPECT_GE(saved.timePlayed, 60);

    SetMoney(2000000);
    ASSERT_TRUE(Tap("NextLevelButton"));
    EXPECT_EQ(Keeper().record().levelsWon, 1);
    // The win is in the live record at once; quitting is what must bring it into the store.
    scene->SendApplicationQuit();
    EXPECT_EQ(Stored().levelsWon, 1);
}

TEST_F(StatisticsKeeperTest, ARestartCarriesOnFromTheSavedRecord) {
    // Written before BuildGame(), because the keeper takes up the saved record while the game is
    // built.
    SaveStore::SetRecord(StatisticsRecord::kKey, R"({"timePlayed":500,"moneyEarned":9000,"merges":7,)"
                                                 R"("highestBallLevel":4,"levelsWon":3,"advertsWatched":2})");
    BuildGame();
    // Comparing the JSON covers every field it writes. The check of merges then rules out that
    // both sides are merely defaults.
    EXPECT_EQ(Keeper().record().ToJson(), StatisticsRecord::Load().ToJson());
    EXPECT_EQ(Keeper().record().merges, 7);
}

TEST(StatisticsRecord, ReadsDamagedRecordsDefensivelyWithOneWarning) {
    struct Case {
        const char* name;
        const char* json;
        std::int64_t merges;
        int highest;
        const char* warned; // the warning names this; null: no warning
    };
    // A bad field falls back alone, merges to 0 and highestBallLevel to 1, while good ones are
    // kept: the negative count still leaves a ball level of 3. Two bad fields share one warning,
    // which lists timePlayed before merges even if the JSON has them the other way round. A
    // missing field gives its default silently.
    const Case cases[] = {
        {"not JSON", "{oops", 0, 1, "not a JSON object"},
        {"not an object", "[1,2]", 0, 1, "not a JSON object"},
        {"a negative count", R"({"merges":-4,"highestBallLevel":3})", 0, 3, "(merges)"},
        {"a text instead of a number", R"({"merges":"7","highestBallLevel":"5"})", 0, 1,
         "(merges, highestBallLevel)"},
        {"a fraction", R"({"merges":2.5})", 0, 1, "(merges)"},
        {"no ball level", R"({"merges":3,"highestBallLevel":0})", 3, 1, "(highestBallLevel)"},
        {"text and a negative time", R"({"merges":"x","timePlayed":-5})", 0, 1, "(timePlayed, merges)"},
        {"fields missing", R"({"merges":3})", 3, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orbit::LogCapture log;
        const StatisticsRecord record = StatisticsRecord::FromJson(c.json);
        EXPECT_EQ(record.merges, c.merges);
        EXPECT_EQ(record.highestBallLevel, c.highest);
        EXPECT_EQ(log.Count(orbit::LogLevel::Warning), c.warned ? 1 : 0);
        // The null check comes first, so Contains is never called without a text.
        EXPECT_TRUE(!c.warned || log.Contains(c.warned));
    }
}
