/*
 * Moves saves between data folders as text codes, by the save commands and by the buttons of a
 * running game, and checks that a refusal leaves the save as it was. The tests write a save
 * through Database, let a command or a session work on the folder, then open it again to compare
 * its rows. An open Database holds its folder, so it has to be closed before a command can use
 * that folder, unless the test is about a held one. Some tests call Export and Import directly, to
 * read the reason for a refusal from a stream of their own.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/core/CommandLine.h"
#include "app/core/GameSession.h"
#include "app/core/SaveCommand.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "platform/Clipboard.h"
#include "platform/Database.h"
#include "platform/SaveCode.h"
#include "tests/platform/TempDir.h"

using orbit::platform::Database;
using orbit::platform::testing::TempDir;
namespace fs = std::filesystem;

namespace {
struct Outcome {
    int code;
    std::string err; // the command line's own complaints
};
// Builds a command line that knows just the save command and runs it in the test process. What it
// prints to out is dropped; the exit code and the complaints are returned.
Outcome Orbitmerge(const std::vector<std::string>& arguments) {
    CommandLine line;
    SaveCommand::Add(line);
    std::ostringstream out, err;
    const int code = line.Run(arguments, out, err);
    return {code, err.str()};
}
// Puts the settings and then the records into one string, such as "Currency=77;", so that two
// saves can be compared at once. It opens the folder itself and lets go of it on return, so no
// other handle may hold the folder meanwhile.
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
        // The inner block closes the database before the export opens the same folder.
        auto db = Database::Open(dir / "phone");
        db->SetSetting("Currency", 1234);
        db->SetRecord("BallStats0", R"({"ballLevels":[2,1]})");
    }
    {
        auto db = Database::Open(dir / "laptop");
        // A different value in the target shows that the import replaces what was there instead of
        // keeping it.
        db->SetSetting("Currency", 1);
    }
    const std::string code = (dir / "code.txt").string();
    const Outcome exported = Orbitmerge({"--data-dir", (dir / "phone").string(), "save", "export", code});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // The data directory comes after the command here and before it in the export, so both orders
    // are covered.
    const Outcome imported = Orbitmerge({"save", "import", code, "--data-dir", (dir / "laptop").string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(Rows(dir / "laptop"), Rows(dir / "phone"));
    // The laptop's earlier save must still exist as a backup, as the import has overwritten its
    // rows.
    EXPECT_FALSE(Database::Open(dir / "laptop")->ImportBackups().empty());
}

TEST(SaveCommand, ARefusedCodeSaysWhyAndLeavesTheSave) {
    TempDir dir;
    {
        auto db = Database::Open(dir / "data");
        db->SetSetting("Currency", 77);
    }
    const std::string before = Rows(dir / "data");
    std::ofstream(dir / "bad.txt") << "OMSAVE1:e30=:00000000\n";
    EXPECT_EQ(
        Orbitmerge({"--data-dir", (dir / "data").string(), "save", "import", (dir / "bad.txt").string()})
            .code,
        1);
    std::ostringstream out, err;
    // The same refusal once more by a direct call, because the helper returns just the command
    // line's own complaints and the reason is wanted here.
    EXPECT_EQ(SaveCommand::Import((dir / "data").string(), dir / "bad.txt", false, out, err), 1);
    EXPECT_NE(err.str().find("checksum"), std::string::npos) << err.str();
    EXPECT_EQ(Rows(dir / "data"), before);
    const Outcome missing =
        Orbitmerge({"--data-dir", (dir / "data").string(), "save", "import", (dir / "none").string()});
    EXPECT_EQ(missing.code, 1);
    // The command without a verb is bad usage, which has an exit code of its own, unlike a file
    // that cannot be read.
    EXPECT_EQ(Orbitmerge({"save"}).code, CommandLine::kUsageExitCode);
}

TEST(InGameSaveCode, AnImportFromTheSettingsPanelRestartsTheGameOnTheImportedSave) {
    TempDir dir;
    GameSessionOptions options;
    options.dataDir = (dir / "data").string();
    GameSession session(options);
    session.Frames(2);
    // Gives false when the object is not found, when it has no button and when the click is
    // refused, so one assertion covers the three.
    auto tap = [&](const std::string& name) {
        orbit::GameObject* object = session.scene().Find(name);
        orbit::Button* button = object ? object->GetComponent<orbit::Button>() : nullptr;
        return button && button->Click();
    };
    // Added after the first frames, so the balance at the export is the 115 granted at the first
    // start plus 5000.
    CurrencyManager::AddCurrency(5000);
    ASSERT_TRUE(tap("SettingsButton"));
    ASSERT_TRUE(tap("ExportSaveButton"));
    const std::string code = orbit::platform::Clipboard::Text();

    // Without a working import the balance would end at 75115; the 5115 expected below can come
    // only from the exported save.
    CurrencyManager::AddCurrency(70000); // played on after the export
    ASSERT_TRUE(tap("ImportSaveButton"));
    // The restart is looked for after one more frame, and two further frames let the restarted
    // game load the imported save.
    session.Frames(1);
    EXPECT_EQ(session.restarts(), 1);
    session.Frames(2);
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 5000 + 115); // with the tutorial's first-start grant
    // The session has to let go of the folder before the test opens it to look for the backup.
    session.Shutdown();
    // The clipboard is shared by the whole process, so the code is cleared before another test can
    // find it.
    orbit::platform::Clipboard::Reset();
    // The save as it stood before the import is kept.
    EXPECT_FALSE(Database::Open(dir / "data")->ImportBackups().empty());
}

// The code goes to FILE as what FILE is: a plain file is replaced whole, a link keeps pointing
// at its target (which takes the code), a pipe is written to; nothing is ever replaced that is
// not a plain file.
TEST(SaveCommand, ExportWritesToWhatFileIsAndNeverReplacesALinkOrAPipe) {
    TempDir dir;
    Database::Open(dir / "data")->SetSetting("Currency", 1234);
    const std::string data = (dir / "data").string();
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make; // FILE as it is before the export
        int code;
        fs::file_type after; // the type of FILE itself afterwards
        // Tells where the exported code should be found, since for a link or a pipe it is not
        // simply in FILE. The refused cases return an empty string.
        std::function<std::string(const fs::path&)> codeAt;
    };
    const auto read = [](const fs::path& p) { return orbit::platform::testing::ReadFile(p); };
    const Case cases[] = {
        {"no file yet", [](const fs::path&) {}, 0, fs::file_type::regular, read},
        {"a plain file", [](const fs::path& f) { std::ofstream(f) << "old"; }, 0, fs::file_type::regular,
         read},
        {"a link to a plain file",
         [&](const fs::path& f) {
             std::ofstream(dir / "target.txt") << "old";
             fs::create_symlink(dir / "target.txt", f);
         },
         0, fs::file_type::symlink, [&](const fs::path&) { return read(dir / "target.txt"); }},
        {"a link to nothing", [&](const fs::path& f) { fs::create_symlink(dir / "nowhere", f); }, 1,
         fs::file_type::symlink, [](const fs::path&) { return std::string(); }},
        {"a directory", [](const fs::path& f) { fs::create_directory(f); }, 1, fs::file_type::directory,
         [](const fs::path&) { return std::string(); }},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, 0, fs::file_type::fifo,
         [read](const fs::path& f) {
             // The reader was started before the export; what it read is in FILE.read.
             return read(f.string() + ".read");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position in the table numbers the file, from code-0.txt to code-5.txt. The loop
        // variable must stay a reference, as the address of a copy would give no position.
        const fs::path file = dir / (std::string("code-") + std::to_string(&c - cases) + ".txt");
        c.make(file);
        std::thread reader;
        // Opening a pipe to write waits for a reader, and opening it to read waits for a writer.
        // Reading on a thread of its own lets both ends meet; on this thread the test would hang.
        if (fs::is_fifo(file))
            reader = std::thread([file] {
                std::ifstream in(file, std::ios::binary);
                std::ofstream(file.string() + ".read") << in.rdbuf();
            });
        const Outcome exported = Orbitmerge({"--data-dir", data, "save", "export", file.string()});
        // Waits until the copy of the pipe's content is complete before it is read below. A thread
        // that is still joinable when destroyed would also end the process.
        if (reader.joinable()) reader.join();
        EXPECT_EQ(exported.code, c.code) << exported.err;
        // Looks at the entry itself and does not follow a link, so a link replaced by a plain file
        // would be noticed.
        EXPECT_EQ(fs::symlink_status(file).type(), c.after);
        const std::string code = c.codeAt(file);
        // Both sides are yes or no: the text must begin with the code's prefix exactly when the
        // export was expected to succeed.
        EXPECT_EQ(code.rfind("OMSAVE1:", 0) == 0, c.code == 0) << code;
        // No partial file may remain beside FILE, whether the export succeeded or was refused.
        EXPECT_FALSE(fs::exists(file.string() + ".part"));
    }
}

// What the commands cannot use they refuse with the reason and the fix, changing nothing.
TEST(SaveCommand, ExportAndImportRefuseWhatTheyCannotUseAndSayWhy) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    Database::Open(dir / "data")->SetSetting("Currency", 77);
    // A well-formed code made from empty contents, so the refusal is about the lack of progress
    // and not about the format.
    std::ofstream(dir / "empty-code.txt") << orbit::platform::SaveCode::Encode({}).code << '\n';
    // 100 bytes above the limit, so the size alone is enough to refuse it.
    std::ofstream(dir / "huge.txt") << std::string(orbit::platform::SaveCode::kMaxCodeBytes + 100, 'A');
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {"export of a folder without a save",
         {"--data-dir", (dir / "none").string(), "save", "export", (dir / "c.txt").string()},
         1,
         "no save in"},
        {"import of a directory",
         {"--data-dir", data, "save", "import", dir.Path().string()},
         1,
         "it is a directory"},
        {"import of a huge file",
         {"--data-dir", data, "save", "import", (dir / "huge.txt").string()},
         1,
         "larger than 4 MiB"},
        {"import of a code with no progress",
         {"--data-dir", data, "save", "import", (dir / "empty-code.txt").string()},
         1,
         "--force"},
        {"a word that is no command", {"save", "frob", "x"}, CommandLine::kUsageExitCode, "\"frob\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine line;
        SaveCommand::Add(line);
        std::ostringstream out, err;
        // Reasons may go to the stream passed in or to the process's standard error, so both are
        // collected and searched as one text. The capture is ended again in the same round, before
        // the next case starts its own.
        testing::internal::CaptureStderr();
        const int code = line.Run(c.arguments, out, err);
        const std::string said = err.str() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // Checked after each case, so a change to the save is reported with the case that made it.
        EXPECT_EQ(Rows(dir / "data"), "Currency=77;");
    }
    // An export that finds no save must not create the folder it was looking in.
    EXPECT_FALSE(fs::exists(dir / "none"));
    // The empty code goes in when asked twice.
    EXPECT_EQ(
        Orbitmerge({"--data-dir", data, "save", "import", (dir / "empty-code.txt").string(), "--force"}).code,
        0);
    // The forced import replaces the save instead of merging with it: Currency=77 is gone and no
    // row is left.
    EXPECT_EQ(Rows(dir / "data"), "");
}

TEST(SaveCommand, AFolderAnotherGameHoldsIsLeftAloneWithExitThree) {
    TempDir dir;
    auto game = Database::Open(dir / "data"); // the other game, still running
    game->SetSetting("Currency", 5);
    // The code is made from the handle already open, as the command itself would be refused on
    // this folder.
    std::ofstream(dir / "code.txt") << orbit::platform::SaveCode::Export(*game).code;
    for (const char* command : {"export", "import"}) {
        SCOPED_TRACE(command);
        std::ostringstream out, err;
        // Making one side a std::string compares the words; two plain pointers would be compared
        // by address.
        const int code =
            command == std::string("export")
                ? SaveCommand::Export((dir / "data").string(), dir / "out.txt", out, err)
                : SaveCommand::Import((dir / "data").string(), dir / "code.txt", false, out, err);
        EXPECT_EQ(code, 3);
        EXPECT_NE(err.str().find("another game holds the data directory"), std::string::npos) << err.str();
        // The command must stop at the held folder, so its message may not speak of going on in
        // memory.
        EXPECT_EQ(err.str().find("in-memory"), std::string::npos) << err.str();
    }
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(SaveCommand, ExportOfASaveWithARowThatIsNotTextNamesTheRowAndWritesNothing) {
    TempDir dir;
    // The byte b1 cannot stand alone in UTF-8, so the stored record is not valid text and cannot
    // be put into a code.
    Database::Open(dir / "data")->SetRecord("BallStats0", "{\"ballLevels\":[\xb1]}");
    std::ostringstream out, err;
    EXPECT_EQ(SaveCommand::Export((dir / "data").string(), dir / "code.txt", out, err), 1);
    EXPECT_NE(err.str().find("the record \"BallStats0\" is damaged"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "code.txt"));
}

// A game on a folder another game holds plays a fresh game in memory: it says so on screen, and
// its Export and Import are off, so the fresh game is never taken for the player's save.
TEST(InGameSaveCode, AGameOnAFolderAnotherHoldsSaysSoOnScreenAndTurnsExportAndImportOff) {
    TempDir dir;
    auto other = Database::Open(dir / "data"); // the game that holds the folder
    GameSessionOptions options;
    options.dataDir = (dir / "data").string();
    GameSession session(options);
    session.Frames(3);
    // Fatal, because the notice and the disabled buttons below have a meaning only when the
    // session found the folder held.
    ASSERT_TRUE(session.heldElsewhere());
    // Searches inactive objects too, so a hidden notice fails the check for being active and is
    // not mistaken for one that does not exist.
    orbit::GameObject* notice = session.scene().FindIncludingInactive("StorageNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_NE(
        session.scene().Find("StorageNoticeText")->GetComponent<orbit::Text>()->text.find("Another game"),
        std::string::npos);
    orbit::Button* gear = session.scene().Find("SettingsButton")->GetComponent<orbit::Button>();
    // Opens the settings panel first, as the lookups of its buttons and message below use the
    // plain Find.
    ASSERT_TRUE(gear->Click());
    for (const char* name : {"ExportSaveButton", "ImportSaveButton"})
        EXPECT_FALSE(session.scene().Find(name)->GetComponent<orbit::Button>()->interactable) << name;
    EXPECT_NE(
        session.scene().Find("SaveCodeMessage")->GetComponent<orbit::Text>()->text.find("keeps nothing"),
        std::string::npos);
    session.Shutdown();

    // Letting go of the folder before the next session is built is what lets that session use it;
    // the options are the same as before.
    other.reset(); // a game on a folder it can use shows nothing of the kind
    GameSession own(options);
    own.Frames(3);
    EXPECT_FALSE(own.scene().FindIncludingInactive("StorageNotice")->activeSelf());
}
