/*
 * Checks moving a save by code, first through the save command on closed directories and then
 * through the buttons of a running game. The command tests write with Database, run Orbitmerge and
 * compare the contents with Rows. The in-game test drives a GameSession frame by frame and taps
 * its buttons by name. In both, a directory has to be released before something else opens it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/CommandLine.h"
#include "app/core/GameSession.h"
#include "app/core/SaveCommand.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/CurrencyManager.h"
#include "platform/Clipboard.h"
#include "platform/Database.h"
#include "tests/platform/TempDir.h"

using orbit::platform::Database;
using orbit::platform::testing::TempDir;

namespace {
struct Outcome {
    int code;
    std::string err; // the command line's own complaints
};
// Builds a command line that knows only the save command. What the command prints to out is
// dropped; the caller gets the exit code and the complaints.
Outcome Orbitmerge(const std::vector<std::string>& arguments) {
    CommandLine line;
    SaveCommand::Add(line);
    std::ostringstream out, err;
    const int code = line.Run(arguments, out, err);
    return {code, err.str()};
}
std::string Rows(const std::filesystem::path& dir) {
    auto db = Database::Open(dir);
    std::string text;
    for (const auto& [key, value] : db->AllSettings())
        text += key + "=" + std::to_string(value) + ";";
    for (const auto& [key, value] : db->AllRecords())
        text += key + "=" + value + ";";
    return text;
}
} // namespace

TEST(SaveCommand, ExportThenImportCarriesTheSaveToAnotherDirectory) {
    TempDir dir;
    {
        // Each directory is filled in a scope of its own, so its database is closed before the
        // export and the import open it.
        auto db = Database::Open(dir / "phone");
        db->SetSetting("Currency", 1234);
        db->SetRecord("BallStats0", R"({"ballLevels":[2,1]})");
    }
    {
        auto db = Database::Open(dir / "laptop");
        db->SetSetting("Currency", 1);
    }
    const std::string code = (dir / "code.txt").string();
    const Outcome exported = Orbitmerge({"--data-dir", (dir / "phone").string(), "save", "export", code});
    ASSERT_EQ(exported.code, 0) << exported.err;
    const Outcome imported = Orbitmerge({"save", "import", code, "--data-dir", (dir / "laptop").string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // The contents must be equal as a whole, so the laptop's own Currency of 1 may not survive
    // beside the imported 1234.
    EXPECT_EQ(Rows(dir / "laptop"), Rows(dir / "phone"));
    EXPECT_FALSE(Database::Open(dir / "laptop")->Backups().empty());
}

TEST(SaveCommand, ARefusedCodeSaysWhyAndLeavesTheSave) {
    TempDir dir;
    {
        auto db = Database::Open(dir / "data");
        db->SetSetting("Currency", 77);
    }
    const std::string before = Rows(dir / "data");
    // The text ends in a checksum that does not fit, which is the reason the error is searched for
    // below. The stream closes at the end of the statement, before the file is read.
    std::ofstream(dir / "bad.txt") << "OMSAVE1:e30=:00000000\n";
    EXPECT_EQ(
        Orbitmerge({"--data-dir", (dir / "data").string(), "save", "import", (dir / "bad.txt").string()})
            .code,
        1);
    std::ostringstream out, err;
    EXPECT_EQ(SaveCommand::Import((dir / "data").string(), dir / "bad.txt", out, err), 1);
    EXPECT_NE(err.str().find("checksum"), std::string::npos) << err.str();
    // The same refused code has been tried twice by now, through the command and directly, and
    // neither try may have changed a row.
    EXPECT_EQ(Rows(dir / "data"), before);
    const Outcome missing =
        Orbitmerge({"--data-dir", (dir / "data").string(), "save", "import", (dir / "none").string()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(Orbitmerge({"save"}).code, CommandLine::UsageExitCode);
}

TEST(InGameSaveCode, AnImportFromTheSettingsPanelRestartsTheGameOnTheImportedSave) {
    TempDir dir;
    GameSessionOptions options;
    options.dataDir = (dir / "data").string();
    GameSession session(options);
    session.Frames(2);
    // Gives false when the object is missing, has no Button or does not take the click, so the
    // ASSERT around each tap stops the test at the step that failed.
    auto tap = [&](const std::string& name) {
        orbit::GameObject* object = session.scene().Find(name);
        orbit::Button* button = object ? object->GetComponent<orbit::Button>() : nullptr;
        return button && button->Click();
    };
    CurrencyManager::AddCurrency(5000);
    ASSERT_TRUE(tap("SettingsButton"));
    ASSERT_TRUE(tap("ExportSaveButton"));
    const std::string code = orbit::platform::Clipboard::Text();

    CurrencyManager::AddCurrency(70000); // played on after the export
    ASSERT_TRUE(tap("ImportSaveButton"));
    // The restart is counted only after a frame has run, so the tap alone is not enough to check
    // it.
    session.Frames(1);
    EXPECT_EQ(session.restarts(), 1);
    session.Frames(2);
    // Before the import the balance was 115 + 5000 + 70000 = 75115. The exported save holds 5115,
    // so the later 70000 must be gone, and the restart must not grant the 115 a second time.
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 5000 + 115); // with the tutorial's first-start grant
    // The session has to let go of the data directory before the database is opened on it below.
    session.Shutdown();
    // The clipboard is shared by the whole process, so it is reset to keep the exported code out
    // of later tests.
    orbit::platform::Clipboard::Reset();
    // The save as it stood before the import is kept.
    EXPECT_FALSE(Database::Open(dir / "data")->Backups().empty());
}
