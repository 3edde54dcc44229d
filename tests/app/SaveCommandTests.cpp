/*
 * Checks that a save can be carried from one data directory to another as a code in a file, and
 * that a refused code changes nothing. The tests fill directories through Database, run the save
 * command in this process through Orbitmerge, and compare the contents as text from Rows. A
 * directory is held while its database is open, so each step lets go of it before the next one
 * opens it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/core/CommandLine.h"
#include "app/core/SaveCommand.h"
#include "platform/Database.h"
#include "tests/platform/TempDir.h"

using orbit::platform::Database;
using orbit::platform::testing::TempDir;

namespace {
struct Outcome {
    int code;
    std::string err; // the command line's own complaints
};
Outcome Orbitmerge(const std::vector<std::string>& arguments) {
    CommandLine line;
    SaveCommand::Add(line);
    std::ostringstream out, err;
    const int code = line.Run(arguments, out, err);
    return {code, err.str()};
}
// Settings and records are joined into one string, so two saves can be compared with a single
// check. The database is closed again on return.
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
        // The inner scope closes the database before the command has to open the same directory.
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
    EXPECT_EQ(Rows(dir / "laptop"), Rows(dir / "phone"));
    // The import replaced a save that already held Currency 1, so a backup must exist afterwards.
    EXPECT_FALSE(Database::Open(dir / "laptop")->Backups().empty());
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
    // Import is called directly this time, with its own streams, because the Outcome above carries
    // only the command line's complaints and not the reason for the refusal.
    std::ostringstream out, err;
    EXPECT_EQ(SaveCommand::Import((dir / "data").string(), dir / "bad.txt", out, err), 1);
    EXPECT_NE(err.str().find("checksum"), std::string::npos) << err.str();
    EXPECT_EQ(Rows(dir / "data"), before);
    const Outcome missing =
        Orbitmerge({"--data-dir", (dir / "data").string(), "save", "import", (dir / "none").string()});
    EXPECT_EQ(missing.code, 1);
    // An unreadable file is a failed command and gives 1, while save without a subcommand is wrong
    // usage and has its own exit code.
    EXPECT_EQ(Orbitmerge({"save"}).code, CommandLine::UsageExitCode);
}
