#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/core/sim/CsvWriter.h"
#include "app/core/sim/SimCommand.h"

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    std::ostringstream out;
    CsvWriter csv(out);
    csv.Row({"plain", "a,b", "say \"hi\"", "two\nlines", ""});
    EXPECT_EQ(out.str(), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\n");
}

TEST(CsvWriter, NumbersUseADotWhateverTheLocale) {
    EXPECT_EQ(CsvWriter::Number(1234.5678, 2), "1234.57");
    EXPECT_EQ(CsvWriter::Number(-0.5, 1), "-0.5");
    EXPECT_EQ(CsvWriter::Number(1.0 / 0.0, 1), "");
}

// The time series as written: each row counts what the rows so far list as bought on the level,
// the target's payment is on a row of the level it wins, and the count starts again on the next.
TEST(SimCsv, PurchasesAgreeWithWhatTheRowsListAndAWinIsOnItsLevel) {
    SimRunResult run;
    auto event = [&](SimEvent::Kind kind, double time, int level,
                     SimPurchase purchase = SimPurchase::AddBall) {
        SimEvent e;
        e.kind = kind;
        e.time = time;
        e.levelNumber = level;
        e.purchase = purchase;
        run.events.push_back(e);
    };
    auto sample = [&](double time, int level) {
        SimSample s;
        s.time = time;
        s.levelNumber = level;
        run.samples.push_back(s);
    };
    event(SimEvent::Kind::LevelStart, 0, 1);
    event(SimEvent::Kind::Purchase, 1, 1);
    sample(1, 1); // a purchase at the moment of a row: on that row, and counted
    event(SimEvent::Kind::Purchase, 2, 1, SimPurchase::NextLevel);
    event(SimEvent::Kind::Win, 2, 1);
    sample(2, 1); // the win's row
    sample(3, 2); // between levels
    event(SimEvent::Kind::LevelStart, 4, 2);
    event(SimEvent::Kind::Purchase, 4.5, 2);
    sample(5, 2);
    std::ostringstream out;
    SimCommand::WriteCsv(out, {run});
    std::vector<std::string> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line.substr(line.find(',', line.find(',') + 1) + 1)); // without run and seed
    ASSERT_EQ(rows.size(), 5u) << out.str();
    EXPECT_EQ(rows[1], "1.00,1,0,0,0.0,1,start;AddBall");
    EXPECT_EQ(rows[2], "2.00,1,0,0,0.0,2,NextLevel;win");
    EXPECT_EQ(rows[3], "3.00,2,0,0,0.0,0,");
    EXPECT_EQ(rows[4], "5.00,2,0,0,0.0,1,start;AddBall");
}
