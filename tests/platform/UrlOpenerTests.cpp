/*
 * Checks which addresses are accepted and how an accepted one reaches the program that opens it.
 * Record mode only keeps the addresses, which suits the table of good and bad ones; Launch mode
 * starts a real handler process, here a small script that writes down its arguments.
 */
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/TempDir.h"

namespace orbit::platform {
namespace {

TEST(UrlOpener, RefusesEmptyControlAndOptionLikeAddresses) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"market://details?id=com.example.orbitmerge", true},
        {"https://example.org/a b;$(touch x)|`y`", true}, // odd but harmless: it is one argument
        {"", false},
        {"https://x\n--help", false},
        {std::string("https://x\0y", 11), false},
        {"https://x\x7f", false},
        {"--help", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsAcceptable(c.url), c.accepted);
        UrlOpener recorder(UrlOpener::Mode::Record);
        EXPECT_EQ(recorder.Open(c.url), c.accepted);
        EXPECT_EQ(recorder.Opened().size(), c.accepted ? 1u : 0u);
    }
}

// A stand-in handler that writes down the arguments it was given, one per line.
TEST(UrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    testing::TempDir dir;
    const auto script = dir / "fake-open";
    testing::WriteFile(
        script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
    // WriteFile makes an ordinary file, which cannot be started without the execute bit.
    chmod(script.c_str(), 0755);

    const std::string url = "https://example.org/a b;$(touch pwned)|`id` *";
    UrlOpener opener(UrlOpener::Mode::Launch, script.string());
    ASSERT_TRUE(opener.Open(url));
    // The handler runs in its own process, so its output file is complete only after this wait.
    opener.WaitAll();
    // One line means one argument: splitting at the blanks would give several lines, and a shell
    // would have expanded the * and the quoted commands.
    EXPECT_EQ(testing::ReadFile(dir / "args"), url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(UrlOpener, MissingHandlerIsAFailureNotACrash) {
    UrlOpener opener(UrlOpener::Mode::Launch, "/nonexistent/xdg-open");
    EXPECT_FALSE(opener.Open("https://example.org"));
}

} // namespace
} // namespace orbit::platform
