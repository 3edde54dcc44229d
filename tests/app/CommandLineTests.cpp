/*
 * Checks how an argument list becomes options, without running any command. Parse returns one
 * result that carries a success flag, the options and an error text, so the tests read the options
 * after a success and search the error after a refusal.
 */
#include <gtest/gtest.h>

#include "app/core/CommandLine.h"

using Command = CommandLineOptions::Command;

TEST(CommandLine, AcceptsTheCommandsAndCommonOptions) {
    auto r = CommandLine::Parse({});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.options.command, Command::Play);

    // The common options are accepted on both sides of the command, and the one free argument
    // after script becomes its path.
    r = CommandLine::Parse({"--data-dir", "/tmp/d", "script", "a.script", "--seed", "42", "--remote-config", "r.json",
                            "--ads", "fail"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.command, Command::Script);
    EXPECT_EQ(r.options.scriptPath, "a.script");
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.remoteConfig, "r.json");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.adsMode, "fail");

    r = CommandLine::Parse({"sim", "--minutes", "5", "--seed", "3"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.command, Command::Sim);
    // The common --seed is taken out of the list, so only the arguments meant for sim are handed
    // on to it.
    EXPECT_EQ(r.options.simArguments, (std::vector<std::string>{"--minutes", "5"}));
    EXPECT_EQ(r.options.seed, 3u);

    EXPECT_TRUE(CommandLine::Parse({"--version"}).options.version);
    EXPECT_TRUE(CommandLine::Parse({"play", "--help"}).options.help);
}

TEST(CommandLine, RefusesBadUsageWithAClearReason) {
    // Each reason is only a part of the expected error. In the second row an option after script
    // must not be taken for the missing file, and "12abc" shows that leading digits alone do not
    // make a seed.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"script"}, "script needs a scenario FILE"},
        {{"script", "--seed", "1"}, "script needs a scenario FILE"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "-3"}, "--seed needs"},
        {{"--seed", "12abc"}, "--seed needs"},
        {{"--data-dir"}, "--data-dir needs"},
        {{"--remote-config", ""}, "--remote-config needs"},
        {{"--ads", "always"}, "--ads needs"},
        {{"--colour"}, "unknown option --colour"},
        {{"fly"}, "unknown command fly"},
        {{"script", "a", "b"}, "unexpected argument b"},
    };
    for (const auto& [arguments, reason] : cases) {
        const auto r = CommandLine::Parse(arguments);
        EXPECT_FALSE(r.ok) << reason;
        EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
    }
}
