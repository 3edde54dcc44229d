/*
 * Checks the live report against small event stores whose right answers can be worked out by hand.
 * Events are written straight into a fresh store, the report reads that store, and the tests look
 * at its groups, its JSON and the rendered page. Groups are split by variant, with A as the
 * control. Events have to be added before Read, since the report is built from what the store
 * holds then.
 */
#include "app/core/live/LiveReport.h"

#include <gtest/gtest.h>

#include "app/core/live/EventStore.h"
#include "app/core/live/LiveReportPage.h"
#include "platform/TempDir.h"

namespace {

// In milliseconds, as clientMs is. Being 64-bit it can be multiplied freely; an int would overflow
// from 25 days on.
constexpr std::int64_t kDay = 24 * 3600 * 1000;

// A store written event by event, as players of two variants would have sent them.
class Report : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        ASSERT_TRUE(store.Open((dir / "events.db").string(), problem)) << problem;
    }
    // The counter runs across all installs, so ids do not repeat in these tests and no event
    // passes for a duplicate. It is also the event number, so call order is event order.
    void Add(const std::string& install, const std::string& variant, const std::string& name, int level,
             std::int64_t ms, const std::string& params = "{}", const std::string& source = "live") {
        StoredEvent e;
        e.eventId = install + std::to_string(++_n);
        e.installId = install;
        e.sessionId = "s";
        e.sessionNumber = 1;
        e.eventNumber = _n;
        e.name = name;
        e.level = level;
        e.params = params;
        e.clientMs = ms;
        e.variant = variant;
        ASSERT_TRUE(store.Add({e}, 0, source).ok);
    }
    // A player who starts level 1 at `start`, gets to `quarter` percent and maybe wins after `winAfter` s.
    void Player(const std::string& install, const std::string& variant, int quarter, double winAfter,
                std::int64_t start = 0) {
        Add(install, variant, "session_start", 1, start);
        Add(install, variant, "level_started", 1, start);
        // Zero for quarter or winAfter writes no such event: a player with 0 and 0 only opens a
        // session and starts the level.
        if (quarter > 0)
            Add(install, variant, "level_progress", 1, start + 1000,
                "{\"milestone\":" + std::to_string(quarter) + "}");
        if (winAfter > 0)
            Add(install, variant, "level_completed", 1, start + static_cast<std::int64_t>(winAfter * 1000));
    }
    // For a missing variant it records a failure and returns the first group so the test can go
    // on, which needs at least one group. The reference points into the report, which has to
    // outlive it.
    const ReportGroup& Group(const LiveReport& report, const std::string& variant) {
        for (const ReportGroup& group : report.groups())
            if (group.variant == variant) return group;
        ADD_FAILURE() << "no group " << variant;
        return report.groups().front();
    }

    orbit::platform::testing::TempDir dir;
    EventStore store;
    int _n = 0;
};

TEST_F(Report, TheFunnelCountsEachInstallAtTheFurthestStepItReached) {
    Player("a1", "A", 25, 0);
    Player("a2", "A", 75, 0);
    Player("a3", "A", 100, 600);
    Player("a4", "A", 50, 300); // a win counts as 100 % whatever the last report said
    Player("b1", "B", 0, 0);
    LiveReport report;
    std::string problem;
    ASSERT_TRUE(report.Read(store, problem)) << problem;
    ASSERT_EQ(report.groups().size(), 2u);
    // The steps are started, 25, 50, 75 and 100 percent, and won. All four players reach 25; a1
    // stops there, so three reach 50 and 75, a4 by its win; only a3 and a4 fill the last two.
    const LevelFunnel& a = Group(report, "A").funnel.at(1);
    EXPECT_EQ(std::vector<std::int64_t>(a.counts, a.counts + LevelFunnel::kSteps),
              (std::vector<std::int64_t>{4, 4, 3, 3, 2, 2}));
    // The wins took 600 and 300 seconds, and the median of two values is their mean.
    EXPECT_DOUBLE_EQ(a.MedianWinSeconds(), 450);
    // a1 and a2 never win level 1; a3 and a4 win it and start nothing further.
    EXPECT_EQ(Group(report, "A").stoppedBefore.at(1), 2);
    EXPECT_EQ(Group(report, "A").stoppedAfter.at(1), 2);
    const auto json = report.Json();
    EXPECT_EQ(json["groups"][1]["control"], "A");
    EXPECT_EQ(json["groups"][1]["funnel"][0]["steps"]["won"]["rate"], 0.0);
    EXPECT_NE(LiveReportPage::Render(report, "events.db").find("Level 1"), std::string::npos);
}

TEST_F(Report, ReturnCountsOnlyInstallsOldEnoughToHaveReturned) {
    Player("old1", "A", 0, 0, 0);
    Add("old1", "A", "session_start", 1, kDay + 5);     // back the next day
    Add("old1", "A", "session_start", 1, 7 * kDay + 5); // and a week later
    Player("old2", "A", 0, 0, 0);
    Add("old2", "A", "session_start", 1, 3 * kDay); // back, but on neither day
    Player("young", "A", 0, 0, 8 * kDay);           // first seen a moment ago
    LiveReport report;
    std::string problem;
    ASSERT_TRUE(report.Read(store, problem));
    // The times lie within days of zero, so age cannot be counted up to today: young would then be
    // old enough too, and both totals would be 3.
    const ReportGroup& a = Group(report, "A");
    EXPECT_EQ(a.day1.hits, 1);
    EXPECT_EQ(a.day1.of, 2);
    EXPECT_EQ(a.day7.hits, 1);
    EXPECT_EQ(a.day7.of, 2);
}

TEST_F(Report, BoosterIncomeSumsEachBoostAndTheOffersOfEveryButtonGrantingIt) {
    Player("a1", "A", 0, 0);
    Add("a1", "A", "speed_booster_popup_offer_shown", 1, 10);
    Add("a1", "A", "speed_booster_popup_offer_taken", 1, 11);
    Add("a1", "A", "speed_booster_popup_rw_watched", 1, 12);
    Add("a1", "A", "speed_booster_offer_shown", 1, 20);
    Add("a1", "A", "speed_boost_ended", 1, 50, "{\"seconds\":30,\"added\":1000}");
    Add("a1", "A", "double_income_ended", 1, 60, "{\"seconds\":30,\"added\":400}");
    Add("a1", "A", "double_income_ended", 1, 70, "{\"seconds\":12,\"added\":200}");
    Player("b1", "B", 0, 0);
    Add("b1", "B", "double_income_ended", 1, 60, "{\"seconds\":30,\"added\":900}");
    Add("b1", "B", "double_income_ended", 1, 70, "{\"seconds\":30,\"added\":1100}");
    LiveReport report;
    std::string problem;
    ASSERT_TRUE(report.Read(store, problem)) << problem;
    // The popup's offer and the plain one both count for speed_boost, giving 2 shown. One watched
    // event against 1000 added gives 1000.0 per watched.
    const auto income = report.Json()["groups"][0]["booster_income"];
    EXPECT_EQ(income["speed_boost"]["shown"], 2);
    EXPECT_EQ(income["speed_boost"]["taken"], 1);
    EXPECT_EQ(income["speed_boost"]["added_per_watched"], 1000.0);
    EXPECT_EQ(income["double_income"]["boosts"], 2);
    EXPECT_EQ(income["double_income"]["seconds"], 42.0);
    EXPECT_EQ(income["double_income"]["added"], 600.0);
    EXPECT_FALSE(income.contains("special_ball"));
    // B's 1000 a boost against A's 300; each spread 141.4 over two boosts: sqrt(20000/2 + 20000/2).
    const auto b = report.Json()["groups"][1]["booster_income"]["double_income"]["added_per_boost"];
    EXPECT_DOUBLE_EQ(b["mean"], 1000.0);
    EXPECT_NEAR(b["vs_control"]["difference"], 700.0, 1e-9);
    // 1.96 standard errors of 141.42 are about 277.2, so the interval starts near 422.8.
    EXPECT_NEAR(b["vs_control"]["low95"], 700.0 - 1.96 * 141.42135623730951, 1e-6);
    EXPECT_NE(LiveReportPage::Render(report, "events.db").find("Booster income"), std::string::npos);
}

TEST(RateDifference, IntervalOfTwoProportions) {
    const RateDifference d = RateDifference::Of(Rate{60, 100}, Rate{50, 100});
    ASSERT_TRUE(d.known);
    EXPECT_NEAR(d.difference, 0.10, 1e-12);
    // sqrt(.6*.4/100 + .5*.5/100) = 0.07
    EXPECT_NEAR(d.high - d.difference, 1.96 * 0.07, 1e-9);
    // A rate out of zero has no value, so the difference is marked unknown.
    EXPECT_FALSE(RateDifference::Of(Rate{1, 2}, Rate{0, 0}).known);
}

} // namespace
