#pragma once
// What a sim run found, and the report over one or more runs: the table printed at the end, the
// JSON written by --report and read back by the pacing check (--expect).
//
// JSON (keys stable, tools build on them):
//   {"strategy":"greedy","boosters":true,"seed":1,"runs":1,"levelsAsked":3,"maxHours":10,
//    "levels":[{"level":1,"id":1,"won":1,"runs":1,
//               "timeToWin":{"median":S,"min":S,"max":S,"mean":S},
//               "purchases":{"AddBall":N,...},"moneyEarned":N,"boosterShare":X,
//               "longestWait":{"median":S,"min":S,"max":S,"mean":S}}],
//    "runsDetail":[{"seed":1,"gameSeconds":S,"wallSeconds":S,"frames":N,"stop":"done",
//                   "levels":[{"level":1,"id":1,"won":true,"start":S,"end":S,"timeToWin":S,
//                              "purchases":{...},"freeUpgrades":N,"adverts":N,
//                              "moneyEarned":N,"boosterIncome":N,"boosterShare":X,
//                              "longestWait":S,"longestWaitFrom":S}]}]}
// Times are game seconds. Figures over several runs are medians; a level counts in the summary
// only over the runs that reached it.
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/sim/SimObservation.h"
#include "app/core/sim/SimOptions.h"

struct SimLevelResult {
    int levelNumber = 0;
    int levelId = 0;
    bool won = false;
    double startTime = 0; // game time of the tap on play
    double endTime = 0;   // game time of the win (or of the end of the run)
    std::array<int, kSimPurchaseCount> purchases{};
    int freeUpgrades = 0;   // upgrades taken for a watched advert
    int adverts = 0;        // rewarded adverts watched
    int offers = 0;         // advert offers shown (each appearance once), taken or not
    double awayIncome = 0;  // away earnings collected on return from a break
    double awaySeconds = 0; // time away in breaks
    double moneyEarned = 0;
    double boosterIncome = 0; // booster coins, each once, and what free upgrades spared
    double freeWorth = 0;     // the prices free upgrades and last-merged balls spared
    double watchSeconds = 0;  // the watched adverts' time, which game time does not hold
    // The longest stretch without a purchase: from the tap on play, between purchases (the target's
    // payment included) and, on a level not won, to the end of the run.
    double longestWait = 0;
    double longestWaitFrom = 0; // game time the stretch began
    // Where the level stood at its end: the target's price, the balance and the income per second
    // over the last look's stretch. Handed back by workers; not part of the report.
    std::int64_t targetPrice = 0;
    std::int64_t endMoney = 0;
    double endIncomePerSecond = 0;

    double timeToWin() const { return endTime - startTime; }
    // The time to win, or for a level not won the time played plus what the target still needs at
    // the income of its end; 0 when nothing says (no target seen, no income).
    double ProjectedTimeToWin() const;
    // The time a player spends on the level: play and the adverts watched.
    double timeWithAdverts() const { return timeToWin() + watchSeconds; }
    double boosterShare() const {
        return moneyEarned + freeWorth > 0 ? boosterIncome / (moneyEarned + freeWorth) : 0.0;
    }
};

// One point of the time series (--csv, --plot).
struct SimSample {
    double time = 0;
    std::int64_t money = 0;
    double incomePerMinute = 0;
    int levelNumber = 0;
    int levelId = 0;
    int purchases = 0; // bought so far on this level
};

struct SimEvent {
    // Break: the session ends (price: the seconds away); Away: the away earnings collected (price:
    // the money, name: the control tapped).
    enum class Kind { LevelStart, Purchase, Advert, Win, Break, Away };
    Kind kind = Kind::Purchase;
    double time = 0;
    int levelNumber = 0;
    SimPurchase purchase = SimPurchase::AddBall; // for purchases
    std::int64_t price = 0;
    std::string name; // the control tapped for an advert
};

struct SimRunResult {
    std::uint64_t seed = 1;
    std::vector<SimLevelResult> levels;
    std::vector<SimSample> samples;
    std::vector<SimEvent> events;
    double gameSeconds = 0;
    double wallSeconds = 0;
    std::int64_t frames = 0;
    std::string stop = "done"; // done | max-hours | stalled | error: ...

    int levelsWon() const;
};

struct SimSpread {
    double median = 0, min = 0, max = 0, mean = 0;
    double p10 = 0, p90 = 0; // the 10th and 90th percentiles (linear between the nearest values)
    static SimSpread Of(std::vector<double> values);
};

struct SimLevelSummary {
    int levelNumber = 0;
    int levelId = 0;                                   // of the first run that reached it
    int reached = 0;                                   // runs that played the level
    int won = 0;                                       // runs that won it
    SimSpread timeToWin;                               // over the runs that won it
    std::array<double, kSimPurchaseCount> purchases{}; // medians
    double moneyEarned = 0;
    double boosterShare = 0;
    SimSpread longestWait; // over the runs that won it
};

class SimReport {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20; // a report read back (--expect) is at most this

    SimReport() = default;
    SimReport(const SimOptions& options, std::vector<SimRunResult> runs);

    const std::vector<SimRunResult>& runs() const { return _runs; }
    const std::vector<SimLevelSummary>& levels() const { return _levels; }

    std::string ToJson() const;
    // One run in full (every figure, sample and event), as a worker process hands it back; the
    // numbers read back exactly.
    static std::string RunToJson(const SimRunResult& run);
    static bool RunFromJson(const std::string& text, SimRunResult& out, std::string& error);
    // Reads the summary of a stored report (what --expect compares); false with the reason.
    static bool FromJson(const std::string& text, SimReport& out, std::string& error);
    // The pacing check: one line per figure that moved too far, naming it; empty when all hold.
    static std::vector<std::string> Compare(const SimReport& expected, const SimReport& actual,
                                            double tolerance);

    // The table printed at the end of a sim.
    void WriteTable(std::ostream& out) const;

    static std::string FormatDuration(double seconds);                   // 12:34 or 1:02:03
    static std::string FormatSpread(const SimSpread& s, bool withRange); // 12:34, or 12:34 [11:02-13:40]
    static std::string FormatPercentiles(const SimSpread& s);            // 12:34 [11:30-13:10]: p10-p90
    static std::string FormatMoney(double money);                        // 950, 12.5k, 2.00M, 1.20B

private:
    void Summarise();
    // Adverts and away pay under the table, when there were any.
    void WriteAdverts(std::ostream& out) const;

    // A population of players reads as percentiles; a bot's runs as their range.
    bool percentiles() const { return _strategy == "player" && _runCount > 1; }
    std::string Range(const SimSpread& s) const;

    std::string _strategy = "greedy";
    bool _boosters = true;
    std::uint64_t _seed = 1;
    int _levelsAsked = 0;
    double _maxHours = 0;
    int _runCount = 0;
    std::vector<SimRunResult> _runs;
    std::vector<SimLevelSummary> _levels;
};
