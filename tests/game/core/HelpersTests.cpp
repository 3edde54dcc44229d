/*
 * Checks the shared helpers: money and time texts, the highest level reached, the level system's
 * load and save choices, level keys, cached waits and copied data. The money texts depend on a
 * separator that is global state, so the tests set it before they compare. The level tests steer
 * the helpers through stored settings, and the level system test also through remote data, which
 * needs a built shell.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "engine/Debug.h"
#include "game/core/Helpers.h"
#include "game/core/RemoteConfigManager.h"
#include "game/level/LevelManager.h"
#include "platform/StoredSettings.h"
#include "tests/game/core/CoreFixture.h"

using orbit::platform::StoredSettings;

class HelpersTest : public CoreTest {};

TEST_F(HelpersTest, MoneyTextByRange) {
    Helpers::SetDecimalSeparator(".");
    // Below 10000 the digits are written plainly, and so are the negatives, even -20000. From
    // 10000 on, K, M and B take over with two decimals that are cut: 10129 is 10.129 thousand and
    // gives "10.12K".
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-20000, "-20000"},
        {9999, "9999"},
        {10000, "10.00K"},
        {15000, "15.00K"},
        {10125, "10.12K"}, // cut, never rounded up: the text never shows more than there is
        {10129, "10.12K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {1234567, "1.23M"},
        {1999060, "1.99M"}, // not "2.00M" beside a locked price of 2000000
        {1990000, "1.99M"}, // exact hundredths stay exact
        {999999999, "999.99M"},
        {1000000000, "1.00B"},
        {2000000000, "2.00B"},
        {2147483647, "2.14B"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Helpers::GetTextFromInt(value), text) << value;
}

TEST_F(HelpersTest, MoneyTextWrittenIntoALabelMatchesTheTextWhateverTheLabelHeld) {
    struct Case {
        const char* held;
        int value;
        std::string separator;
        std::string shown;
    };
    // The finished text has 2 + 70 + 3 = 75 characters, more than a buffer sized for ordinary
    // amounts would hold.
    const std::string longSeparator(70, '#');
    // The label's old text is chosen to mislead a writer that compares before it writes: equal
    // text, the same start with a longer or shorter end, or only another separator. The outcome
    // must depend on the value and the separator alone.
    const Case cases[] = {
        {"", 15000, ".", "15.00K"},
        {"15.00K", 15001, ".", "15.00K"},  // the same hundredths
        {"15.00K", 15000, ",", "15,00K"},  // same value, another separator
        {"15.00KB", 15000, ".", "15.00K"}, // a longer text starting alike
        {"15.0", 15000, ".", "15.00K"},    // a shorter one
        {"1.00M", 9999, ".", "9999"},      // from a suffix to plain digits
        {"99", 999999, ".", "999.99K"},    // the top of a range stays below the next unit
        {"x", -20000, ".", "-20000"},
        {"", 1234567, " dec ", "1 dec 23M"}, // a separator of several characters
        {"15.00K", 15000, longSeparator, "15" + longSeparator + "00K"},
    };
    for (const Case& c : cases) {
        Helpers::SetDecimalSeparator(c.separator);
        std::string label = c.held;
        Helpers::SetTextFromInt(label, c.value);
        EXPECT_EQ(label, c.shown) << c.held << " <- " << c.value;
        // Writing into a label and returning a new string must give the same text, so a change to
        // one has to be made in the other.
        EXPECT_EQ(label, Helpers::GetTextFromInt(c.value));
    }
    // An empty string removes the override, after which the separator comes from the locale again.
    Helpers::SetDecimalSeparator("");
}

TEST_F(HelpersTest, TimeTextReadsInMinutesThenHours) {
    // Parts of a minute are cut: 59 s gives 0 and 3599 s gives 59. Then 7500 s is 2 hours and 300
    // s, and the 5 minutes are padded to two digits.
    EXPECT_EQ(Helpers::GetTimeText(59), "0 min");
    EXPECT_EQ(Helpers::GetTimeText(3599), "59 min");
    EXPECT_EQ(Helpers::GetTimeText(7500), "2 h 05 min");
}

TEST_F(HelpersTest, MoneyTextWritesTheLocalesDecimalSeparator) {
    Helpers::SetDecimalSeparator(",");
    EXPECT_EQ(Helpers::GetTextFromInt(15000), "15,00K");
    EXPECT_EQ(Helpers::GetTextFromInt(9999), "9999");
    Helpers::SetDecimalSeparator("");
    // Without an override the separator comes from LC_NUMERIC; the C locale of the tests has ".".
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    // The check is skipped when the process runs in another locale or the environment names one,
    // since a point could not be expected then.
    if (numeric && std::string(numeric) == "C" && !std::getenv("LC_ALL") && !std::getenv("LC_NUMERIC") &&
        !std::getenv("LANG")) {
        EXPECT_EQ(Helpers::GetTextFromInt(15000), "15.00K");
    }
}

TEST_F(HelpersTest, LastLoadedLevelNeverDecreases) {
    Helpers::SetLastLoadedLevel(7);
    // The lower number is ignored, so going back to an earlier level keeps 7 as the highest.
    Helpers::SetLastLoadedLevel(5);
    EXPECT_EQ(Helpers::GetLastLoadedLevel(), 7);
}

TEST_F(HelpersTest, NextLevelIsFreeBelowTheHighestLevelReached) {
    Helpers::SetLastLoadedLevel(4);
    // The highest level is a number from 1 and the stored index counts from 0. On level 4 the next
    // level, 5, was not reached yet; on level 3 the next one, 4, was.
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 3); // level 4
    EXPECT_FALSE(Helpers::NextLevelFreeAvailable());
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2); // level 3
    EXPECT_TRUE(Helpers::NextLevelFreeAvailable());
}

TEST_F(HelpersTest, LevelSystemTestsFollowTheSwitchAndTheFlag) {
    struct Case {
        bool switchOn;
        bool flag;
        bool loadActive, saveLevelSystems, saveNormal;
    };
    // Loading level data needs both the switch and the flag. The two save answers mark the
    // mismatches: switch on without the flag, and the flag left over with the switch off. When the
    // two agree, neither save is asked for.
    const Case cases[] = {
        {false, false, false, false, false},
        {false, true, false, false, true},
        {true, false, false, true, false},
        {true, true, true, false, false},
    };
    for (const Case& c : cases) {
        // The flag is set by earlier rows, so each row starts from an empty store.
        UseFreshWorld();
        UseRemote(std::string("{\"level_system_active\":") + (c.switchOn ? "true" : "false") + "}");
        BuildShell();
        if (c.flag) Helpers::SetLevelSystemActivated();
        SCOPED_TRACE(std::string("switch ") + (c.switchOn ? "on" : "off") + ", flag " + (c.flag ? "1" : "0"));
        EXPECT_EQ(Helpers::IsLevelSystemLoadActive(), c.loadActive);
        EXPECT_EQ(Helpers::IsSaveLevelSystemsForLoad(), c.saveLevelSystems);
        EXPECT_EQ(Helpers::IsSaveNormalSystemsForLoad(), c.saveNormal);
        scene.reset();
    }
}

TEST_F(HelpersTest, ActivationFlagIsSetOnceAndClearedOnRequest) {
    Helpers::SetLevelSystemActivated();
    // A second call must leave the flag as it is.
    Helpers::SetLevelSystemActivated();
    EXPECT_TRUE(Helpers::IsLevelSystemSaveActivated());
    Helpers::SetLevelSystemDeactivated();
    // Deactivating writes a 0 and does not delete the key; a missing key would read -1.
    EXPECT_EQ(StoredSettings::GetInt(Helpers::LevelSystemActivatedKey, -1), 0);
    Helpers::SetRateUsShowed();
    EXPECT_TRUE(Helpers::IsShowedRateUs());
}

TEST_F(HelpersTest, LevelScopedKeyIsTheLevelNumberThenTheGlobalKey) {
    StoredSettings::SetInt(LevelManager::LevelIndexKey, 2);
    // Index 2 is level 3, and the number stands directly before the key with nothing between them.
    EXPECT_EQ(Helpers::GetLevelScopedKey("BallStats0"), "3BallStats0");
    EXPECT_EQ(Helpers::GetLevelScopedKey("Currency"), "3Currency");
}

TEST_F(HelpersTest, WaitsAreCachedByExactDuration) {
    Helpers::WaitInstruction& half = Helpers::GetWait(0.5f);
    // The same duration returns the very same object, so the addresses are compared and not the
    // contents.
    EXPECT_EQ(&Helpers::GetWait(0.5f), &half);
    EXPECT_NE(&Helpers::GetWait(0.25f), &half);
}

namespace {
struct Tuning {
    // The default of 3 differs from the 9 used below, which shows whether a result was copied or
    // newly made.
    int speed = 3;
};
} // namespace

TEST_F(HelpersTest, CloneDataAssetCopiesOrGivesADefaultWithAnError) {
    orbit::LogCapture log;
    const Tuning original{9};
    EXPECT_EQ(Helpers::CloneDataAsset(&original).speed, 9);
    EXPECT_EQ(log.Count(orbit::LogLevel::Error), 0);
    // The type has to be written out, as it cannot be deduced from nullptr. A null source gives a
    // default object and one error that names the type.
    EXPECT_EQ(Helpers::CloneDataAsset<Tuning>(nullptr).speed, 3);
    EXPECT_EQ(log.Count(orbit::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Tuning"));
}
