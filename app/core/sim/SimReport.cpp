/*
 * Turns finished runs into figures, and the figures into text and JSON. The constructor keeps the
 * runs and lets Summarise() reduce them to one summary per place in the level list; WriteTable(),
 * ToJson() and Compare() work from those summaries, the first two from the runs as well.
 * FromJson() fills the summaries straight from a stored report, so such a report can be compared
 * without its runs. RunToJson() and RunFromJson() are a separate pair that carries one run
 * unrounded, and both must agree on the position of every value.
 */
#include "app/core/sim/SimReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "app/core/sim/SimAdvertTally.h"

using Json = nlohmann::ordered_json;

namespace {
// Sets the order of the keys in the JSON, which an ordered_json keeps as inserted. The counts
// themselves are found by enum value, not by place in this list.
constexpr std::array<SimPurchase, kSimPurchaseCount> kAll = {SimPurchase::AddBall,   SimPurchase::Merge,
                                                             SimPurchase::AddRing,   SimPurchase::Income,
                                                             SimPurchase::AddSystem, SimPurchase::NextLevel};

// Three decimals for the report, so 12.34567 becomes 12.346. RunToJson() does not use it, since a
// run has to come back unchanged.
double Round3(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

Json Purchases(const std::array<int, kSimPurchaseCount>& counts) {
    Json out = Json::object();
    for (SimPurchase kind : kAll)
        out[SimObservation::PurchaseName(kind)] = counts[static_cast<int>(kind)];
    return out;
}

Json Purchases(const std::array<double, kSimPurchaseCount>& counts) {
    Json out = Json::object();
    for (SimPurchase kind : kAll)
        out[SimObservation::PurchaseName(kind)] = Round3(counts[static_cast<int>(kind)]);
    return out;
}

// The keys p10 and p90 appear only when `percentiles` is set, so a reader of the JSON cannot count
// on them.
Json Spread(const SimSpread& s, bool percentiles) {
    Json out = Json{{"median", Round3(s.median)},
                    {"min", Round3(s.min)},
                    {"max", Round3(s.max)},
                    {"mean", Round3(s.mean)}};
    if (percentiles) {
        out["p10"] = Round3(s.p10);
        out["p90"] = Round3(s.p90);
    }
    return out;
}

// Takes the values by copy because SimSpread::Of() sorts what it is given.
double Median(std::vector<double> values) {
    return SimSpread::Of(std::move(values)).median;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}
} // namespace

int SimRunResult::levelsWon() const {
    int won = 0;
    for (const SimLevelResult& level : levels)
        won += level.won ? 1 : 0;
    return won;
}

// For a level that was not won, adds the time the missing money would take at the last income.
// With timeToWin() at 600 s, a target of 5000, 2000 in hand and 10 a second, that is 600 + 3000 /
// 10 = 900 s. Money beyond the target adds nothing, and 0 means there is no target or no income to
// project from.
double SimLevelResult::ProjectedTimeToWin() const {
    if (won) return timeToWin();
    if (targetPrice <= 0 || endIncomePerSecond <= 0) return 0;
    return timeToWin() +
           static_cast<double>(std::max<std::int64_t>(targetPrice - endMoney, 0)) / endIncomePerSecond;
}

SimSpread SimSpread::Of(std::vector<double> values) {
    SimSpread s;
    // Must come before the rest: front(), back() and n - 1 below all need at least one value.
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An odd count has a middle value; an even one takes the mean of the middle two, so 10, 20,
    // 30, 40 gives 25.
    s.median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    s.min = values.front();
    s.max = values.back();
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(n);
    // Interpolates between the two sorted values around place q * (n - 1). For 10, 20, 30, 40 and
    // q = 0.1 the place is 0.3, which gives 10 + 10 * 0.3 = 13; q = 0.9 gives place 2.7 and 37.
    // `above` is held at n - 1, so a single value or the last place reads nothing past the end.
    auto quantile = [&](double q) {
        const double at = q * static_cast<double>(n - 1);
        const auto below = static_cast<std::size_t>(std::floor(at));
        const std::size_t above = std::min(below + 1, n - 1);
        return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
    };
    s.p10 = quantile(0.1);
    s.p90 = quantile(0.9);
    return s;
}

// `runs` is both counted and moved from in this list. Members are initialised in the order the
// class declares them, whatever the order here, so `_runCount` has to be declared before `_runs`
// to see the full size.
SimReport::SimReport(const SimOptions& options, std::vector<SimRunResult> runs)
    : _strategy(SimOptions::StrategyName(options.strategy)), _boosters(options.boosters), _seed(options.seed),
      _levelsAsked(options.levels), _maxHours(options.maxHours), _runCount(static_cast<int>(runs.size())),
      _runs(std::move(runs)) {
    Summarise();
}

// Rebuilds `_levels` from `_runs`. Runs are lined up by place in their level lists, not by level
// number, and the list is as long as that of the run that got furthest.
void SimReport::Summarise() {
    _levels.clear();
    std::size_t deepest = 0;
    for (const SimRunResult& run : _runs)
        deepest = std::max(deepest, run.levels.size());
    for (std::size_t i = 0; i < deepest; ++i) {
        SimLevelSummary summary;
        std::vector<double> times, earned, shares, waits;
        std::array<std::vector<double>, kSimPurchaseCount> bought;
        for (const SimRunResult& run : _runs) {
            if (i >= run.levels.size()) continue;
            const SimLevelResult& level = run.levels[i];
            // The number and id come from the first run that has this place.
            if (summary.reached == 0) {
                summary.levelNumber = level.levelNumber;
                summary.levelId = level.levelId;
            }
            ++summary.reached;
            // An unfinished level counts as reached, but its time and purchases stay out of the
            // figures, which would otherwise mix wins with levels cut short. With three runs here
            // and two wins, `reached` is 3, `won` is 2 and every median is over two values.
            if (!level.won) continue;
            ++summary.won;
            times.push_back(level.timeToWin());
            earned.push_back(level.moneyEarned);
            shares.push_back(level.boosterShare());
            waits.push_back(level.longestWait);
            for (int k = 0; k < kSimPurchaseCount; ++k)
                bought[k].push_back(level.purchases[k]);
        }
        summary.timeToWin = SimSpread::Of(times);
        summary.moneyEarned = Median(earned);
        summary.boosterShare = Median(shares);
        summary.longestWait = SimSpread::Of(waits);
        for (int k = 0; k < kSimPurchaseCount; ++k)
            summary.purchases[k] = Median(bought[k]);
        _levels.push_back(summary);
    }
}

// Writes the summaries under "levels" and each run under "runsDetail". "runs" means a count in
// both places where it occurs: all runs at the top, the runs that reached the level inside a
// level. FromJson() reads the same key names back, so a key renamed here has to be renamed there,
// and reports already stored would lose that figure.
std::string SimReport::ToJson() const {
    Json out = Json::object();
    out["strategy"] = _strategy;
    out["boosters"] = _boosters;
    out["seed"] = _seed;
    out["runs"] = _runCount;
    out["levelsAsked"] = _levelsAsked;
    out["maxHours"] = _maxHours;
    Json levels = Json::array();
    for (const SimLevelSummary& s : _levels) {
        Json level = Json::object();
        level["level"] = s.levelNumber;
        level["id"] = s.levelId;
        level["won"] = s.won;
        level["runs"] = s.reached;
        // Null rather than a row of zeros when nobody won, so that no win cannot be taken for a
        // win in 0 s. FromJson() skips whatever is not an object here.
        level["timeToWin"] = s.won > 0 ? Spread(s.timeToWin, percentiles()) : Json(nullptr);
        level["purchases"] = Purchases(s.purchases);
        level["moneyEarned"] = std::round(s.moneyEarned);
        level["boosterShare"] = Round3(s.boosterShare);
        level["longestWait"] = s.won > 0 ? Spread(s.longestWait, percentiles()) : Json(nullptr);
        levels.push_back(level);
    }
    out["levels"] = levels;
    Json runs = Json::array();
    for (const SimRunResult& run : _runs) {
        Json r = Json::object();
        r["seed"] = run.seed;
        r["gameSeconds"] = Round3(run.gameSeconds);
        r["wallSeconds"] = Round3(run.wallSeconds);
        r["frames"] = run.frames;
        r["stop"] = run.stop;
        Json rl = Json::array();
        for (const SimLevelResult& level : run.levels) {
            Json l = Json::object();
            l["level"] = level.levelNumber;
            l["id"] = level.levelId;
            l["won"] = level.won;
            l["start"] = Round3(level.startTime);
            l["end"] = Round3(level.endTime);
            l["timeToWin"] = level.won ? Json(Round3(level.timeToWin())) : Json(nullptr);
            l["purchases"] = Purchases(level.purchases);
            l["freeUpgrades"] = level.freeUpgrades;
            l["adverts"] = level.adverts;
            l["moneyEarned"] = std::round(level.moneyEarned);
            l["boosterIncome"] = std::round(level.boosterIncome);
            l["boosterShare"] = Round3(level.boosterShare());
            l["longestWait"] = Round3(level.longestWait);
            l["longestWaitFrom"] = Round3(level.longestWaitFrom);
            // Where adverts were offered, and what only a player with sessions and choices fills in.
            if (_strategy == "player" || level.offers > 0) {
                // These three keys depend on the level as well as on the strategy: a greedy run
                // has them on levels where an advert was offered and lacks them on the others.
                l["offers"] = level.offers;
                l["freeWorth"] = std::round(level.freeWorth);
                l["watchSeconds"] = Round3(level.watchSeconds);
            }
            if (_strategy == "player") {
                l["awayIncome"] = std::round(level.awayIncome);
                l["awaySeconds"] = Round3(level.awaySeconds);
            }
            rl.push_back(l);
        }
        r["levels"] = rl;
        runs.push_back(r);
    }
    out["runsDetail"] = runs;
    return out.dump(2) + "\n";
}

// [Runs in full]

std::string SimReport::RunToJson(const SimRunResult& run) {
    // Values go out as they are, without Round3(), because the run read back takes the place of
    // the run itself. Levels, samples and events are plain arrays without keys, so a value's index
    // is its only name: a new field belongs at the end, with the matching index added in
    // RunFromJson(). dump() without an indent keeps the whole run on one line.
    Json r = Json::object();
    r["seed"] = run.seed;
    r["gameSeconds"] = run.gameSeconds;
    r["wallSeconds"] = run.wallSeconds;
    r["frames"] = run.frames;
    r["stop"] = run.stop;
    Json levels = Json::array();
    for (const SimLevelResult& level : run.levels)
        levels.push_back(Json::array({level.levelNumber,   level.levelId,     level.won,
                                      level.startTime,     level.endTime,     level.purchases,
                                      level.freeUpgrades,  level.adverts,     level.moneyEarned,
                                      level.boosterIncome, level.longestWait, level.longestWaitFrom,
                                      level.targetPrice,   level.endMoney,    level.endIncomePerSecond,
                                      level.offers,        level.awayIncome,  level.awaySeconds,
                                      level.freeWorth,     level.watchSeconds}));
    r["levels"] = levels;
    Json samples = Json::array();
    for (const SimSample& s : run.samples)
        samples.push_back(
            Json::array({s.time, s.money, s.incomePerMinute, s.levelNumber, s.levelId, s.purchases}));
    r["samples"] = samples;
    Json events = Json::array();
    for (const SimEvent& e : run.events)
        events.push_back(Json::array({static_cast<int>(e.kind), e.time, e.levelNumber,
                                      static_cast<int>(e.purchase), e.price, e.name}));
    r["events"] = events;
    return r.dump() + "\n";
}

// Reads what RunToJson() wrote. It builds a local run and moves it into `out` only at the end, so
// on failure `out` is untouched and `error` says why.
bool SimReport::RunFromJson(const std::string& text, SimRunResult& out, std::string& error) {
    // The false turns off exceptions for bad syntax; the parser then returns a discarded value,
    // which the first test inside the try reports like the other failures.
    const Json in = Json::parse(text, nullptr, false);
    try {
        if (in.is_discarded() || !in.is_object()) throw std::runtime_error("not a JSON object");
        SimRunResult run;
        run.seed = in.at("seed").get<std::uint64_t>();
        run.gameSeconds = in.at("gameSeconds").get<double>();
        run.wallSeconds = in.at("wallSeconds").get<double>();
        run.frames = in.at("frames").get<std::int64_t>();
        run.stop = in.at("stop").get<std::string>();
        // The indices 0 to 19 follow the order in RunToJson(). at() throws on an entry that is too
        // short and get() on a value of an unsuitable type; the catch below turns both into
        // `error`.
        for (const Json& l : in.at("levels")) {
            SimLevelResult level;
            level.levelNumber = l.at(0).get<int>();
            level.levelId = l.at(1).get<int>();
            level.won = l.at(2).get<bool>();
            level.startTime = l.at(3).get<double>();
            level.endTime = l.at(4).get<double>();
            level.purchases = l.at(5).get<std::array<int, kSimPurchaseCount>>();
            level.freeUpgrades = l.at(6).get<int>();
            level.adverts = l.at(7).get<int>();
            level.moneyEarned = l.at(8).get<double>();
            level.boosterIncome = l.at(9).get<double>();
            level.longestWait = l.at(10).get<double>();
            level.longestWaitFrom = l.at(11).get<double>();
            level.targetPrice = l.at(12).get<std::int64_t>();
            level.endMoney = l.at(13).get<std::int64_t>();
            level.endIncomePerSecond = l.at(14).get<double>();
            level.offers = l.at(15).get<int>();
            level.awayIncome = l.at(16).get<double>();
            level.awaySeconds = l.at(17).get<double>();
            level.freeWorth = l.at(18).get<double>();
            level.watchSeconds = l.at(19).get<double>();
            run.levels.push_back(level);
        }
        for (const Json& s : in.at("samples")) {
            run.samples.push_back({s.at(0).get<double>(), s.at(1).get<std::int64_t>(), s.at(2).get<double>(),
                                   s.at(3).get<int>(), s.at(4).get<int>(), s.at(5).get<int>()});
        }
        for (const Json& e : in.at("events")) {
            const int kind = e.at(0).get<int>(), purchase = e.at(3).get<int>();
            // Both numbers are checked before they are cast, since `purchase` later serves as an
            // index and an enum accepts any number in a cast. Away is taken as the highest kind:
            // one added after it in the enum would be refused until this bound moves.
            if (kind < 0 || kind > static_cast<int>(SimEvent::Kind::Away) || purchase < 0 ||
                purchase >= kSimPurchaseCount)
                throw std::runtime_error("an event of an unknown kind");
            SimEvent event;
            event.kind = static_cast<SimEvent::Kind>(kind);
            event.time = e.at(1).get<double>();
            event.levelNumber = e.at(2).get<int>();
            event.purchase = static_cast<SimPurchase>(purchase);
            event.price = e.at(4).get<std::int64_t>();
            event.name = e.at(5).get<std::string>();
            run.events.push_back(std::move(event));
        }
        out = std::move(run);
        return true;
    } catch (const std::exception& e) {
        error = std::string("not a run: ") + e.what();
        return false;
    }
}

// Reads the summaries of a stored report and leaves "runsDetail" alone. The result is filled
// directly, without Summarise(), which would clear `_levels` and rebuild them from the runs.
bool SimReport::FromJson(const std::string& text, SimReport& out, std::string& error) {
    const Json in = Json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto levels = in.find("levels");
    if (levels == in.end() || !levels->is_array()) {
        error = "no \"levels\" list";
        return false;
    }
    // The two checks above leave `out` as it was. From here on it is overwritten, so after a false
    // return for a bad entry it holds only the levels before that entry.
    out = SimReport{};
    // A key that is missing takes the default given beside it, so a report with fewer keys can
    // still be read.
    out._strategy = in.value("strategy", std::string("greedy"));
    out._boosters = in.value("boosters", true);
    out._seed = in.value("seed", std::uint64_t{1});
    out._runCount = in.value("runs", 1);
    out._levelsAsked = in.value("levelsAsked", 0);
    out._maxHours = in.value("maxHours", 0.0);
    for (const auto& level : *levels) {
        if (!level.is_object()) {
            error = "an entry of \"levels\" is not an object";
            return false;
        }
        SimLevelSummary s;
        s.levelNumber = level.value("level", 0);
        s.levelId = level.value("id", 0);
        s.won = level.value("won", 0);
        s.reached = level.value("runs", 0);
        // A null, as ToJson() writes for a level nobody won, leaves the spread as it was made;
        // `won` is then 0 and Compare() does not look at the time.
        if (const auto t = level.find("timeToWin"); t != level.end() && t->is_object()) {
            s.timeToWin.median = t->value("median", 0.0);
            s.timeToWin.min = t->value("min", 0.0);
            s.timeToWin.max = t->value("max", 0.0);
            s.timeToWin.mean = t->value("mean", 0.0);
        }
        if (const auto p = level.find("purchases"); p != level.end() && p->is_object())
            for (SimPurchase kind : kAll)
                s.purchases[static_cast<int>(kind)] = p->value(SimObservation::PurchaseName(kind), 0.0);
        s.moneyEarned = level.value("moneyEarned", 0.0);
        s.boosterShare = level.value("boosterShare", 0.0);
        if (const auto w = level.find("longestWait"); w != level.end() && w->is_object()) {
            s.longestWait.median = w->value("median", 0.0);
            s.longestWait.min = w->value("min", 0.0);
            s.longestWait.max = w->value("max", 0.0);
            s.longestWait.mean = w->value("mean", 0.0);
        }
        out._levels.push_back(s);
    }
    return true;
}

// Returns one line per level whose median time to win moved too far; an empty list means the check
// passed. Levels are matched by place, and those that only `actual` has are not looked at.
std::vector<std::string> SimReport::Compare(const SimReport& expected, const SimReport& actual,
                                            double tolerance) {
    std::vector<std::string> failures;
    for (std::size_t i = 0; i < expected._levels.size(); ++i) {
        const SimLevelSummary& want = expected._levels[i];
        const std::string figure = "levels[" + std::to_string(i) + "].timeToWin (level " +
                                   std::to_string(want.levelNumber) + ", id " + std::to_string(want.levelId) +
                                   ")";
        // A level the stored report never saw won sets no expectation, whether or not it is won
        // now.
        if (want.won == 0) continue;
        if (i >= actual._levels.size() || actual._levels[i].won == 0) {
            failures.push_back(figure + ": expected a win in " + FormatDuration(want.timeToWin.median) +
                               ", the level was not won");
            continue;
        }
        const double had = want.timeToWin.median;
        const double now = actual._levels[i].timeToWin.median;
        // The change is relative to the stored time: 600 s then and 690 s now give 0.15. A stored
        // time of 0 cannot be divided by, so any time above it counts as a change of 1.0.
        const double change = had > 0 ? (now - had) / had : (now > 0 ? 1.0 : 0.0);
        // The absolute value makes a faster win fail as well as a slower one. A change equal to
        // the tolerance passes.
        if (std::fabs(change) > tolerance) {
            std::ostringstream line;
            // The sign is shown for the change alone, as in "+15.0 %"; noshowpos has to come
            // before the tolerance, or that would get a plus too.
            line << figure << ": " << std::fixed << std::setprecision(1) << now << " s ("
                 << FormatDuration(now) << ") against the expected " << had << " s (" << FormatDuration(had)
                 << "), " << std::showpos << change * 100.0 << std::noshowpos << " %, more than the allowed "
                 << tolerance * 100.0 << " %";
            failures.push_back(line.str());
        }
    }
    return failures;
}

std::string SimReport::FormatPercentiles(const SimSpread& s) {
    return FormatDuration(s.median) + " [" + FormatDuration(s.p10) + "-" + FormatDuration(s.p90) + "]";
}

// Percentiles for a report of players; otherwise the lowest and highest, and those only when there
// is more than one run to spread.
std::string SimReport::Range(const SimSpread& s) const {
    return percentiles() ? FormatPercentiles(s) : FormatSpread(s, _runCount > 1);
}

std::string SimReport::FormatSpread(const SimSpread& s, bool withRange) {
    std::string text = FormatDuration(s.median);
    if (withRange) text += " [" + FormatDuration(s.min) + "-" + FormatDuration(s.max) + "]";
    return text;
}

// Rounds to whole seconds before splitting them, so 59.6 becomes 1:00 and not 0:60. 125 gives 2:05
// and 3725 gives 1:02:05, hours appearing from 3600 on. A negative or non-finite time prints as a
// dash.
std::string SimReport::FormatDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return "-";
    const long long total = std::llround(seconds);
    char text[48];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

// The size is judged without the sign, so losses shorten like gains. 9999 stays in full, 12345
// becomes 12.3k and 2500000 becomes 2.50M.
std::string SimReport::FormatMoney(double money) {
    char text[48];
    const double a = std::fabs(money);
    if (a >= 1e9)
        std::snprintf(text, sizeof text, "%.2fB", money / 1e9);
    else if (a >= 1e6)
        std::snprintf(text, sizeof text, "%.2fM", money / 1e6);
    else if (a >= 1e4)
        std::snprintf(text, sizeof text, "%.1fk", money / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f", money);
    return text;
}

// Prints a heading, a row per level, the advert lines and then how runs ended that did not finish.
// The seeds are consecutive, so 20 runs from seed 5 are shown as 5..24.
void SimReport::WriteTable(std::ostream& out) const {
    out << "strategy " << _strategy << ", boosters " << (_boosters ? "on" : "off") << ", ";
    if (_runCount == 1)
        out << "seed " << _seed;
    else
        out << _runCount << (percentiles() ? " players" : " runs") << ", seeds " << _seed << ".."
            << _seed + static_cast<std::uint64_t>(_runCount) - 1
            << (percentiles() ? " (medians, times as median [10th-90th percentile])"
                              : " (medians, time to win as median [min-max])");
    out << "\n";
    const bool spread = _runCount > 1;
    // A range such as "1:02:05 [1:00:00-1:10:00]" takes 25 characters. setw() is only a minimum:
    // longer text shifts the rest of its row and is not cut.
    const int timeWidth = spread ? 26 : 11;
    out << std::left << std::setw(6) << "level" << std::setw(4) << "id" << std::right << std::setw(timeWidth)
        << "time to win" << std::setw(9) << "add ball" << std::setw(7) << "merge" << std::setw(9)
        << "add ring" << std::setw(8) << "income" << std::setw(11) << "add system" << std::setw(10)
        << "earned" << std::setw(10) << "boosters" << std::setw(timeWidth + 2) << "longest wait"
        << "\n";
    // The median of an even number of runs can fall between two counts: 3 and 4 purchases print as
    // 3.5, while a whole value prints without a decimal.
    auto count = [](double value) {
        char text[32];
        if (value == std::floor(value))
            std::snprintf(text, sizeof text, "%.0f", value);
        else
            std::snprintf(text, sizeof text, "%.1f", value);
        return std::string(text);
    };
    for (const SimLevelSummary& s : _levels) {
        std::string time;
        if (s.won == 0) {
            time = "not won";
        } else if (spread) {
            time = Range(s.timeToWin);
            // Tells how many of the runs that reached the level won it, as in "2/3"; the times
            // beside it are from the winners only.
            if (s.won < s.reached) time += " " + std::to_string(s.won) + "/" + std::to_string(s.reached);
        } else {
            time = FormatDuration(s.timeToWin.median);
        }
        out << std::left << std::setw(6) << s.levelNumber << std::setw(4) << s.levelId << std::right
            << std::setw(timeWidth) << time;
        // Ends the row early, as the other columns are medians over wins and there are none.
        if (s.won == 0) {
            out << "\n";
            continue;
        }
        // Purchases are taken by index, 0 to 4, so the headings above have to keep the same order.
        // The sixth entry has no column.
        out << std::setw(9) << count(s.purchases[0]) << std::setw(7) << count(s.purchases[1]) << std::setw(9)
            << count(s.purchases[2]) << std::setw(8) << count(s.purchases[3]) << std::setw(11)
            << count(s.purchases[4]) << std::setw(10) << FormatMoney(s.moneyEarned) << std::setw(10)
            << Percent(s.boosterShare) << std::setw(timeWidth + 2) << Range(s.longestWait) << "\n";
    }
    WriteAdverts(out);
    std::vector<double> quitAfter; // players who gave up are one line, not one each
    for (const SimRunResult& run : _runs) {
        // A run that ended as "done" is not mentioned, one that "quit" is gathered for the single
        // line below, and any other reason gets a line with its seed, so that the run can be found
        // again.
        if (run.stop == "quit")
            quitAfter.push_back(run.gameSeconds);
        else if (run.stop != "done")
            out << "run with seed " << run.seed << " stopped: " << run.stop << " after "
                << FormatDuration(run.gameSeconds) << " of game time\n";
    }
    if (!quitAfter.empty()) {
        // Sorted so that the entry at size / 2 is the middle one; of four it is the third.
        std::sort(quitAfter.begin(), quitAfter.end());
        out << quitAfter.size() << " of " << _runs.size() << " players quit, after "
            << FormatDuration(quitAfter[quitAfter.size() / 2]) << " of play (median)\n";
    }
}

// Sums up adverts over all runs together, not per level, and prints nothing when the tally has
// nothing to show.
void SimReport::WriteAdverts(std::ostream& out) const {
    const SimAdvertTally t = SimAdvertTally::Of(_runs);
    if (!t.any()) return;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", t.advertsPerHour());
    out << "adverts: " << t.adverts << " watched of " << t.offers << " offered, "
        << FormatDuration(t.watchSeconds) << " watching, " << rate << " an hour of play";
    if (t.freeUpgrades > 0) {
        out << "; " << t.freeUpgrades << " free upgrades";
        // A negative gap stands for none to report, so 0 still prints as two upgrades at the same
        // moment.
        if (t.shortestFreeGap >= 0)
            out << ", the closest two " << FormatDuration(t.shortestFreeGap) << " apart";
    }
    out << "\n";
    // Stops here without any return from a break, as there would be no shares to spread.
    if (t.awayShare.empty()) return;
    const SimSpread away = SimSpread::Of(t.awayShare);
    out << "away pay: " << t.awayShare.size() << " returns, " << Percent(away.min) << " to "
        << Percent(away.max) << " of the level's target (median " << Percent(away.median) << ")\n";
}
