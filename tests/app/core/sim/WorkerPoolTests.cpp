// Worker processes: the real program started directly, outcomes in the order given.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/core/sim/WorkerPool.h"

namespace {
const std::string kProgram = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
}

TEST(WorkerPool, RunsEachJobWithItsArgumentsVerbatimAndKeepsTheirOrder) {
    if (!std::filesystem::exists(kProgram))
        FAIL() << kProgram << " is not built: build the orbitmerge target first";
    // A shell would run the `touch`; the program must get the text as one argument.
    const std::string trap = (std::filesystem::temp_directory_path() / "orbit-worker-trap").string();
    std::filesystem::remove(trap);
    const std::vector<WorkerPool::Arguments> jobs = {
        {"--version"}, {"script", "no-such; touch " + trap}, {"--version"}, {"fly"}};
    std::vector<std::size_t> heard;
    const auto outcomes = WorkerPool(kProgram, 3).Run(jobs, [&](std::size_t i, const WorkerPool::Outcome&) {
        heard.push_back(i);
    });
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_TRUE(outcomes[0].ok());
    EXPECT_EQ(outcomes[0].out.rfind("orbitmerge ", 0), 0u) << outcomes[0].out;
    EXPECT_EQ(outcomes[2].out, outcomes[0].out);
    EXPECT_EQ(outcomes[1].exitCode, 2);
    EXPECT_EQ(outcomes[3].exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(trap));
    EXPECT_EQ(heard.size(), 4u);
}

TEST(WorkerPool, SaysWhyAJobGaveNoResult) {
    const auto missing = WorkerPool("/no/such/program", 2).Run({{"a"}});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].ok());
    EXPECT_NE(missing[0].failure.find("/no/such/program"), std::string::npos) << missing[0].failure;

    if (!std::filesystem::exists(kProgram))
        FAIL() << kProgram << " is not built: build the orbitmerge target first";
    // Stopped at once: nothing runs to its end, every job says so.
    const auto stopped =
        WorkerPool(kProgram, 1).Run({{"sim", "--levels", "3"}, {"--version"}}, {}, [] { return true; });
    for (const auto& outcome : stopped)
        EXPECT_EQ(outcome.failure, "stopped");
}
