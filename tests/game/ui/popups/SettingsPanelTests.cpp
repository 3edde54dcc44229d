/*
 * Drives the settings panel by taps in a built game and reads back its labels, the stored
 * settings, the clipboard and the import it asks for. Export is judged by decoding what lands on
 * the clipboard, import by what SaveCode::TakeRequestedImport hands over, since the panel only
 * files a request. Clipboard and request are reached through static calls and outlive a scene, so
 * the fixture clears both after each test. Where an import is to get past the storage check, an
 * on-disk database is put in place before the game is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/StatisticsKeeper.h"
#include "platform/Clipboard.h"
#include "platform/SaveCode.h"
#include "platform/SaveStore.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/platform/TempDir.h"

using orbit::platform::Clipboard;
using orbit::platform::SaveCode;

class SettingsPanelTest : public LevelGameTest {
protected:
    void TearDown() override {
        Clipboard::Reset();
        // Taking the request also clears it; the returned code is dropped here so that the next
        // test starts with none pending.
        SaveCode::TakeRequestedImport();
        LevelGameTest::TearDown();
    }
    std::string Label(const std::string& name) const {
        return Object(name)->GetComponent<orbit::Text>()->text;
    }
};

TEST_F(SettingsPanelTest, TheSettingsControlShowsTheStatisticsAsTheyStand) {
    // Stored before BuildGame so that the game starts with these figures. The adjacent raw strings
    // join into one JSON record.
    orbit::platform::SaveStore::SetRecord(StatisticsRecord::kKey,
                                          R"({"timePlayed":7500,"moneyEarned":15000,)"
                                          R"("merges":12,"highestBallLevel":4,"levelsWon":3,)"
                                          R"("advertsWatched":2})");
    BuildGame();
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Shown("SettingsPanel"));
    // 7500 s is 2 x 3600 + 300, so 2 hours and 5 minutes, with the minutes padded to two digits.
    EXPECT_EQ(Label("StatisticTimePlayed"), "2 h 05 min");
    EXPECT_EQ(Label("StatisticMoneyEarned"), "15.00K");
    EXPECT_EQ(Label("StatisticMergesMade"), "12");
    EXPECT_EQ(Label("StatisticHighestBallLevel"), "4");
    EXPECT_EQ(Label("StatisticLevelsWon"), "3");
    EXPECT_EQ(Label("StatisticAdvertsWatched"), "2");
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    EXPECT_FALSE(Shown("SettingsPanel"));
}

// The panel holds the two switches too, says how they stand, and flips them as the top bar does.
TEST_F(SettingsPanelTest, TheSoundAndVibrationSwitchesAreOnThePanelToo) {
    BuildGame();
    ASSERT_TRUE(Tap("SettingsButton"));
    struct Case {
        const char* control;
        const char* label;
        const char* key; // stored setting
        const char* topBarOn;
        const char* topBarOff;
        // Kept apart from the key because they can differ: the label says Vibration while the
        // setting is stored under Haptic.
        const char* word;
    };
    const Case cases[] = {
        {"SettingsSoundButton", "SettingsSoundButtonLabel", "Sound", "SoundOnButton", "SoundOffButton",
         "Sound"},
        {"SettingsVibrationButton", "SettingsVibrationButtonLabel", "Haptic", "VibrationOnButton",
         "VibrationOffButton", "Vibration"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Label(c.label), std::string(c.word) + ": on");
        ASSERT_TRUE(Tap(c.control));
        EXPECT_EQ(Label(c.label), std::string(c.word) + ": off");
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(orbit::platform::StoredSettings::GetInt(c.key, -1), 0) << c.key;
        EXPECT_TRUE(Object(c.topBarOff)->activeSelf()) << "the top bar follows";
        EXPECT_FALSE(Object(c.topBarOn)->activeSelf());
        // The second tap must write 1, not merely drop the key, and leaves the switch on as it was
        // found.
        ASSERT_TRUE(Tap(c.control));
        EXPECT_EQ(Label(c.label), std::string(c.word) + ": on");
        EXPECT_EQ(orbit::platform::StoredSettings::GetInt(c.key, -1), 1) << c.key;
    }
    // Every part says what its controls do.
    for (const char* note : {"SwitchesNote", "SaveCodeNote"})
        EXPECT_FALSE(Label(note).empty()) << note;
}

TEST_F(SettingsPanelTest, ExportCopiesTheCodeOfTheSaveAsItStandsNow) {
    BuildGame();
    ASSERT_TRUE(Tap("PlayButton"));
    // Changed while the game runs, so the export can only hold 4321 if the panel saves first.
    SetMoney(4321);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("ExportSaveButton"));
    const SaveCode::Decoded decoded = SaveCode::Decode(Clipboard::Text());
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.rows.settings, orbit::platform::Storage::Current().AllSettings());
    // The comparison above would also pass if code and storage both held the old balance, so the
    // new one is looked for by itself.
    bool moneyInCode = false;
    for (const auto& [key, value] : decoded.rows.settings)
        moneyInCode = moneyInCode || (key == "Currency" && value == 4321);
    EXPECT_TRUE(moneyInCode); // saved before the export
    EXPECT_NE(Label("SaveCodeMessage").find("copied"), std::string::npos);
}

TEST_F(SettingsPanelTest, ExportOfASaveWithARowThatIsNotTextSaysWhichAndCopiesNothing) {
    // A lone 0xb2 is a UTF-8 continuation byte with no lead byte, so the record is not valid text.
    // The hex escape ends at the backslash that follows it.
    orbit::platform::SaveStore::SetRecord("Notes", "{\"n\":\"\xb2\"}"); // a flipped byte on disk
    BuildGame();
    // A known text on the clipboard shows that a refused export leaves it alone.
    Clipboard::SetText("what the player copied before");
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("ExportSaveButton"));
    EXPECT_EQ(Clipboard::Text(), "what the player copied before");
    EXPECT_NE(Label("SaveCodeMessage").find("Not exported: the record \"Notes\""), std::string::npos)
        << Label("SaveCodeMessage");
    Frames(5); // and the game plays on
}

TEST_F(SettingsPanelTest, ImportRefusesADamagedPasteOnThePanelAndAsksForAGoodOne) {
    orbit::platform::testing::TempDir dir;
    // Without a save on disk the import is turned down for that reason, and the damaged paste
    // would not be what the message reports.
    orbit::platform::Storage::Use(orbit::platform::Database::Open(dir.Path()));
    BuildGame();
    ASSERT_TRUE(Tap("SettingsButton"));
    Clipboard::SetText("OMSAVE1:e30=:00000000");
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_NE(Label("SaveCodeMessage").find("Not imported: the code is damaged"), std::string::npos)
        << Label("SaveCodeMessage");
    // A refused paste must file nothing, so the request read at the end can only come from the
    // second tap.
    EXPECT_FALSE(SaveCode::TakeRequestedImport());

    const std::string good = SaveCode::Export(orbit::platform::Storage::Current()).code;
    Clipboard::SetText(good);
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_EQ(SaveCode::TakeRequestedImport(), good); // the driver quits, imports and starts afresh
}

TEST_F(SettingsPanelTest, ACodeWithNoProgressIsImportedOnlyWhenImportIsTappedAgain) {
    orbit::platform::testing::TempDir dir;
    orbit::platform::Storage::Use(orbit::platform::Database::Open(dir.Path()));
    BuildGame();
    ASSERT_TRUE(Tap("SettingsButton"));
    // Encoding empty rows gives a well-formed code with nothing in it, which is questioned rather
    // than called damaged.
    const std::string empty = SaveCode::Encode({}).code;
    Clipboard::SetText(empty);
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_FALSE(SaveCode::TakeRequestedImport());
    EXPECT_NE(Label("SaveCodeMessage").find("holds no progress"), std::string::npos)
        << Label("SaveCodeMessage");
    // The clipboard has not changed since the warning, so this tap confirms the same code.
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_EQ(SaveCode::TakeRequestedImport(), empty);
}

TEST_F(SettingsPanelTest, ARunWithoutASaveOnDiskImportsNothing) {
    BuildGame(); // the in-memory store
    // The paste is a good code, so the refusal can only come from the kind of store.
    Clipboard::SetText(SaveCode::Export(orbit::platform::Storage::Current()).code);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("ImportSaveButton"));
    EXPECT_FALSE(SaveCode::TakeRequestedImport());
    EXPECT_NE(Label("SaveCodeMessage").find("no save on disk"), std::string::npos);
}
