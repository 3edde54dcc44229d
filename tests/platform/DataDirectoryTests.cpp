/*
 * Checks how the save folder is chosen and created. Resolve tries an explicit option, the game's
 * own variable, the XDG data folder and the home folder in that order, and gives an empty path
 * when none is usable. Create then makes the folder with its missing parents, or reports why it
 * could not.
 */
#include "platform/DataDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/TempDir.h"

namespace orbit::platform {
namespace {

TEST(DataDirectory, ResolvesInOrderOfPrecedence) {
    struct Case {
        const char* name;
        std::string explicitDir;
        std::map<std::string, std::string> env;
        std::string expected;
    };
    // The first two sources are used as they are; the XDG one gets /orbitmerge appended, so /x
    // becomes /x/orbitmerge. An empty or relative value falls through to the next source.
    const Case cases[] = {
        {"option wins",
         "/opt/d",
         {{"ORBITMERGE_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/opt/d"},
        {"own variable", "", {{"ORBITMERGE_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/e"},
        {"xdg", "", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/orbitmerge"},
        {"empty variables are unset",
         "",
         {{"ORBITMERGE_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/orbitmerge"},
        {"relative xdg is ignored",
         "",
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/orbitmerge"},
        {"nothing at all", "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing the lookup in keeps the real environment out of the test. It returns null for an
        // unset name, as getenv does.
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DataDirectory::Resolve(c.explicitDir, env), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectory, CreatesNestedDirectoriesAndExplainsFailure) {
    testing::TempDir dir;
    EXPECT_TRUE(DataDirectory::Create(dir / "a/b/orbitmerge"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/orbitmerge"));

    // A plain file cannot hold a directory, so creation fails here whatever the user's
    // permissions.
    testing::WriteFile(dir / "file", "x");
    std::string error;
    EXPECT_FALSE(DataDirectory::Create(dir / "file/orbitmerge", &error));
    EXPECT_NE(error.find("file/orbitmerge"), std::string::npos);
}

} // namespace
} // namespace orbit::platform
