/*
 * Checks how analytics events become lines of a JSON file and what happens when that file cannot
 * be written. A sink and an attribution service can share one JsonLinesFile, so their lines land
 * in the order of the calls. Apart from the file, the sink keeps a list of events in memory, which
 * the tests read through Recorded().
 */
#include "platform/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/AttributionService.h"
#include "platform/TempDir.h"

namespace orbit::platform {
namespace {

// A newline at the end of the file adds no empty entry, so the size is the number of lines
// written.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::istringstream in(testing::ReadFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(AnalyticsSink, WritesOneJsonLinePerEventWithParamsInOrder) {
    testing::TempDir dir;
    auto file = std::make_shared<JsonLinesFile>(dir / AnalyticsSink::kFileName);
    AnalyticsSink sink(file);
    sink.Send(12.5, "level_completed", 3, {{"click_count", std::int64_t{0}}});
    sink.Send(13, "AddBall", 3,
              {{"upgrade_level", std::int64_t{4}}, {"source", std::string("shop")}, {"x", 0.25}});
    sink.LevelStarted(14, 4);

    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing whole lines pins the key order and the number format: integers stay 0 and 4, while
    // the time 13 is written as 13.0.
    EXPECT_EQ(lines[0], R"({"t":12.5,"name":"level_completed","level":3,"params":{"click_count":0}})");
    EXPECT_EQ(
        lines[1],
        R"({"t":13.0,"name":"AddBall","level":3,"params":{"upgrade_level":4,"source":"shop","x":0.25}})");
    EXPECT_EQ(lines[2], R"({"t":14.0,"name":"level_started","level":4,"params":{}})");
    ASSERT_EQ(sink.Recorded().size(), 0u + 3);
    EXPECT_EQ(sink.Recorded()[1].name, "AddBall");
}

TEST(AnalyticsSink, OutsideTextNeverBreaksALine) {
    // The name holds a byte that is not valid UTF-8, a line break and quotes; the parameter is a
    // control character, which must come back unchanged after parsing.
    AnalyticsEvent event{1, "bad\xff name\n\"quoted\"", 1, {{"k", std::string("\x01")}}, std::nullopt};
    const std::string line = AnalyticsSink::ToJsonLine(event);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // With exceptions off, bad JSON gives a discarded value that the next check can report.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded());
    EXPECT_EQ(parsed["params"]["k"], "\x01");
}

TEST(AnalyticsSink, AttributionGoesIntoTheSameFile) {
    testing::TempDir dir;
    auto file = std::make_shared<JsonLinesFile>(dir / AnalyticsSink::kFileName);
    AnalyticsSink sink(file);
    AttributionService attribution(file);
    attribution.Track(100, "k3x9q2");
    sink.Send(100, "level_completed", 10, {{"click_count", std::int64_t{0}}});
    const auto lines = Lines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"t":100.0,"name":"attribution","token":"k3x9q2"})");
    EXPECT_EQ(attribution.Tracked().front(), "k3x9q2");
}

TEST(AnalyticsSink, FailingWritesReportOnceAndNeverStopTheGame) {
    auto file = std::make_shared<JsonLinesFile>("/dev/full"); // every write: no space left
    AnalyticsSink sink(file);
    for (int i = 0; i < 5; ++i)
        sink.Send(i, "ShowInter", 1);
    EXPECT_EQ(file->Messages().size(), 1u);
    EXPECT_EQ(sink.Recorded().size(), 5u);

    // Here the file cannot even be opened, as its directory does not exist, while /dev/full opens
    // and then refuses the writes. Both cases give one message however many events follow.
    auto missing = std::make_shared<JsonLinesFile>("/nonexistent-dir/analytics.jsonl");
    AnalyticsSink orphan(missing);
    orphan.Send(0, "a", 1);
    orphan.Send(0, "b", 1);
    EXPECT_EQ(missing->Messages().size(), 1u);
}

TEST(AnalyticsSink, KeepsNoRecordWhileRecordingIsOff) {
    testing::TempDir dir;
    auto file = std::make_shared<JsonLinesFile>(dir / AnalyticsSink::kFileName);
    AnalyticsSink sink(file);
    AnalyticsSink::SetRecording(false); // as in a real run
    sink.Send(1, "AddBall", 1);
    // The switch is static and so shared by all sinks: left off, it would empty Recorded() for
    // tests that run later in the same process.
    AnalyticsSink::SetRecording(true);
    sink.Send(2, "MergeBall", 1);
    EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 2u) << "the file gets every event";
    ASSERT_EQ(sink.Recorded().size(), 1u);
    EXPECT_EQ(sink.Recorded()[0].name, "MergeBall");
}

} // namespace
} // namespace orbit::platform
