/*
 * Checks SimReport on small made-up runs: the summary over several runs, the JSON forms of a
 * report and of a single run, the pacing comparison, the table and the number formats. MakeRun
 * builds a run from a list of times to win, and Report wraps runs with options that fit their
 * number, so expected figures can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/sim/SimReport.h"

namespace {
// One level per entry in times; 0 or less means a level that was not won and ended after 100
// seconds. Each level starts one second after the last ended, so {600, 900} gives 0 to 600 and 601
// to 1501. Purchases and money grow with the level number, and booster income is a tenth of the
// money.
SimRunResult MakeRun(std::uint64_t seed, std::vector<double> times) {
    SimRunResult run;
    run.seed = seed;
    double start = 0;
    int number = 1;
    for (double t : times) {
        SimLevelResult level;
        level.levelNumber = number;
        level.levelId = number;
        level.startTime = start;
        level.won = t > 0;
        level.endTime = start + (t > 0 ? t : 100);
        level.purchases[static_cast<int>(SimPurchase::AddBall)] = 10 * number;
        level.moneyEarned = 1000.0 * number;
        level.boosterIncome = 100.0 * number;
        run.levels.push_back(level);
        start = level.endTime + 1;
        ++number;
    }
    return run;
}

SimReport Report(std::vector<SimRunResult> runs) {
    SimOptions options;
    // The size must be read before the next statement moves the runs away.
    options.runs = static_cast<int>(runs.size());
    return SimReport(options, std::move(runs));
}
} // namespace

TEST(SimReport, SummarisesRunsByMedianAndSpread) {
    const SimReport report = Report({MakeRun(1, {600, 900}), MakeRun(2, {700, 0}), MakeRun(3, {500, 1000})});
    ASSERT_EQ(report.levels().size(), 2u);
    const SimLevelSummary& first = report.levels()[0];
    EXPECT_EQ(first.won, 3);
    EXPECT_DOUBLE_EQ(first.timeToWin.median, 600);
    EXPECT_DOUBLE_EQ(first.timeToWin.min, 500);
    EXPECT_DOUBLE_EQ(first.timeToWin.max, 700);
    EXPECT_DOUBLE_EQ(first.boosterShare, 0.1);
    const SimLevelSummary& second = report.levels()[1];
    EXPECT_EQ(second.reached, 3);
    EXPECT_EQ(second.won, 2); // the run that did not win stays out of the times
    // Only 900 and 1000 count, and the median of an even number of times is the mean of the middle
    // two: 950.
    EXPECT_DOUBLE_EQ(second.timeToWin.median, 950);
}

TEST(SimReport, JsonReadsBackItsSummary) {
    // 600.25 has an exact binary form, so a difference after reading back cannot be blamed on the
    // input.
    const SimReport report = Report({MakeRun(1, {600.25, 900})});
    SimReport back;
    std::string error;
    ASSERT_TRUE(SimReport::FromJson(report.ToJson(), back, error)) << error;
    ASSERT_EQ(back.levels().size(), 2u);
    EXPECT_DOUBLE_EQ(back.levels()[0].timeToWin.median, 600.25);
    EXPECT_EQ(back.levels()[1].levelId, 2);
    EXPECT_DOUBLE_EQ(back.levels()[1].purchases[0], 20);
    // With a tolerance of 0 even a small drift in a time to win would be listed.
    EXPECT_TRUE(SimReport::Compare(report, back, 0.0).empty());
    for (const char* bad : {"", "[]", "{\"levels\":3}", "{\"levels\":[1]}"})
        EXPECT_FALSE(SimReport::FromJson(bad, back, error)) << bad;
}

TEST(SimReport, PacingCheckNamesEachTimeThatMovedTooFar) {
    const SimReport expected = Report({MakeRun(1, {600, 1000, 800})});
    // Level 1 within 10 %, level 2 slower by 15 %, level 3 not won.
    const SimReport actual = Report({MakeRun(1, {659, 1150, 0})});
    // 659 against 600 is +9.8 % and passes, while 1150 against 1000 is +15 %. The index in a
    // message counts from 0, the level number from 1.
    const std::vector<std::string> failures = SimReport::Compare(expected, actual, 0.10);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("levels[1].timeToWin (level 2, id 2)"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("+15.0 %"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("levels[2].timeToWin"), std::string::npos) << failures[1];
    EXPECT_NE(failures[1].find("not won"), std::string::npos) << failures[1];
    // Faster times are held to the same limit: 541 is -9.8 %, 901 is -9.9 %, and 720 against 800
    // is exactly -10 %, which still passes.
    EXPECT_TRUE(SimReport::Compare(expected, Report({MakeRun(1, {541, 901, 720})}), 0.10).empty());
}

TEST(SimReport, TableHasALinePerLevel) {
    std::ostringstream out;
    // 754 seconds is 12:34, 1000 is the money earned in level 1, and the 0 makes level 2 read as
    // not won.
    Report({MakeRun(1, {754, 0})}).WriteTable(out);
    const std::string table = out.str();
    EXPECT_NE(table.find("time to win"), std::string::npos) << table;
    EXPECT_NE(table.find("12:34"), std::string::npos) << table;
    EXPECT_NE(table.find(" 1000 "), std::string::npos) << table;
    EXPECT_NE(table.find("not won"), std::string::npos) << table;
}

TEST(SimReport, Formats) {
    EXPECT_EQ(SimReport::FormatDuration(754), "12:34");
    EXPECT_EQ(SimReport::FormatDuration(3723), "1:02:03");
    EXPECT_EQ(SimReport::FormatMoney(950), "950");
    EXPECT_EQ(SimReport::FormatMoney(12500), "12.5k");
    EXPECT_EQ(SimReport::FormatMoney(2000000), "2.00M");
}

// A worker hands its run back as JSON: every figure must come back to the last bit, or J workers
// would report other figures than one process.
TEST(SimReport, RunReadsBackExactly) {
    SimRunResult run = MakeRun(7, {600.1 + 1e-9, 0});
    run.levels[0].longestWait = 0.1 + 0.2;
    run.levels[0].longestWaitFrom = 1.0 / 3.0;
    run.gameSeconds = 1234.5678901234567;
    run.stop = "stalled";
    // The largest 32-bit int and a tiny 1e-300 test both ends of what the number format must
    // carry.
    run.samples = {{2.0 / 3.0, 2147483647, 1e-300, 1, 1, 3}};
    SimEvent advert;
    advert.kind = SimEvent::Kind::Advert;
    advert.time = 9.999999999;
    advert.name = "DoubleIncomeButton";
    SimEvent win;
    win.kind = SimEvent::Kind::Win;
    win.purchase = SimPurchase::NextLevel;
    win.price = 2000000;
    run.events = {advert, win};

    SimRunResult back;
    std::string error;
    ASSERT_TRUE(SimReport::RunFromJson(SimReport::RunToJson(run), back, error)) << error;
    // Equal text covers the fields not compared one by one. The checks after it use EXPECT_EQ on
    // doubles, since EXPECT_DOUBLE_EQ would let a few last bits differ.
    EXPECT_EQ(SimReport::RunToJson(back), SimReport::RunToJson(run));
    EXPECT_EQ(back.levels[0].endTime, run.levels[0].endTime);
    EXPECT_EQ(back.levels[0].longestWait, 0.1 + 0.2);
    EXPECT_EQ(back.samples[0].time, 2.0 / 3.0);
    EXPECT_EQ(back.events[1].kind, SimEvent::Kind::Win);
    EXPECT_EQ(back.events[0].name, "DoubleIncomeButton");

    // The last text has all the outer fields and fails only through its event row, so nested rows
    // must be checked as well.
    for (const char* bad :
         {"", "{}", "{\"seed\":1}", "[1]",
          R"({"seed":1,"gameSeconds":0,"wallSeconds":0,"frames":0,"stop":"done","levels":[],)"
          R"("samples":[],"events":[[9,0,1,0,0,""]]})"}) {
        EXPECT_FALSE(SimReport::RunFromJson(bad, back, error)) << bad;
        EXPECT_NE(error.find("not a run"), std::string::npos) << error;
    }
}
