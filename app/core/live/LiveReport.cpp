/*
 * Turns the stored events into per-group figures and their JSON. Read walks the rows in store
 * order, Take condenses them into one InstallFacts per install, and only after the last row does
 * Fold add each install to its source and variant group, because the return rates need the newest
 * time of the whole store. Json then compares each group with the one ControlOf picks. Read adds
 * to the members without clearing them, so one report object takes one Read.
 */
#include "app/core/live/LiveReport.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/core/live/EventStore.h"

namespace {
constexpr std::int64_t kDayMs = 24 * 3600 * 1000;

// One install's history on one level. A time of -1 means the event was not seen.
struct LevelFacts {
    bool started = false;
    int reached = 0; // the highest quarter of the target reached, in percent
    bool won = false;
    std::int64_t startMs = -1, winMs = -1;
};

// One install's events, as they are read.
struct InstallFacts {
    // The source comes from the install's first row, the variant from its first event that names
    // one; together they choose the group.
    std::string source, variant;
    std::int64_t firstStartMs = -1;
    std::vector<std::int64_t> sessionStarts;
    std::map<int, LevelFacts> levels;
    // Overwritten by every event, so it ends as the level of the last one in store order.
    int lastLevel = 0;
    // Keyed by the offer's name as cut from the event name, while boosterIncome is keyed by
    // BoosterKind name. The two can differ: speed_booster offers lead to speed_boost income.
    std::map<std::string, BoosterCounts> boosters;
    std::map<std::string, BoosterIncome> boosterIncome;
    std::int64_t awayCollected = 0, awayDoubled = 0, awayMoneyCollected = 0, awayMoneyDoubled = 0;
};

// Matches the whole name, so "speed_boost_ended" is found and "speed_booster_ended" is not. The
// pointer stays valid because the kinds live in a static vector.
const BoosterKind* KindEnded(const std::string& name) {
    for (const BoosterKind& kind : LiveReport::BoosterKinds())
        if (name == std::string(kind.name) + "_ended") return &kind;
    return nullptr;
}

// Strictly longer, so a name that is nothing but the suffix does not match and Prefix never yields
// an empty key.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Call only after EndsWith held for the same pair, as the lengths are unsigned:
// "special_ball_offer_shown" gives "special_ball".
std::string Prefix(const std::string& text, const std::string& end) {
    return text.substr(0, text.size() - end.size());
}

// A missing or non-numeric value counts as 0, and so does every lookup in params that failed to
// parse. Fractions are cut off: 12.7 gives 12.
std::int64_t Param(const nlohmann::json& params, const char* name) {
    const auto it = params.find(name);
    return it != params.end() && it->is_number() ? it->get<std::int64_t>() : 0;
}

void Take(InstallFacts& facts, const StoredEvent& e) {
    const int level = static_cast<int>(e.level);
    facts.lastLevel = level;
    if (facts.variant.empty()) facts.variant = e.variant;
    // The false turns exceptions off: bad JSON becomes a discarded value, and the event still
    // counts with its parameters as 0.
    const nlohmann::json params = nlohmann::json::parse(e.params, nullptr, false);
    if (e.name == "session_start") {
        if (facts.firstStartMs < 0) facts.firstStartMs = e.clientMs;
        facts.sessionStarts.push_back(e.clientMs);
    } else if (e.name == "level_started") {
        LevelFacts& l = facts.levels[level];
        l.started = true;
        // The first start is kept, so the time to a win includes earlier failed tries: starts at
        // 1000 and 50000 ms with a win at 80000 make 79 s.
        if (l.startMs < 0) l.startMs = e.clientMs;
    } else if (e.name == "level_progress") {
        LevelFacts& l = facts.levels[level];
        // Integer division rounds percent down to a quarter, so 60 gives 50; the larger of the two
        // parameters counts, capped at 100.
        const std::int64_t quarter = std::max(Param(params, "milestone"), Param(params, "percent") / 25 * 25);
        l.reached = std::max(l.reached, static_cast<int>(std::min<std::int64_t>(quarter, 100)));
    } else if (e.name == "level_completed") {
        LevelFacts& l = facts.levels[level];
        l.won = true;
        // A win fills the quarters as well, so the funnel does not dip when progress events are
        // missing.
        l.reached = 100;
        if (l.winMs < 0) l.winMs = e.clientMs;
    } else if (e.name == "offline_income") {
        // Each collection goes to one side only, so doubled plus collected is the total that the
        // double rate in Json divides by.
        const bool doubled = Param(params, "doubled") != 0;
        (doubled ? facts.awayDoubled : facts.awayCollected) += 1;
        (doubled ? facts.awayMoneyDoubled : facts.awayMoneyCollected) += Param(params, "amount");
    } else if (const BoosterKind* kind = KindEnded(e.name)) {
        facts.boosterIncome[kind->name].Add(static_cast<double>(Param(params, "seconds")),
                                            static_cast<double>(Param(params, "added")));
    } else if (EndsWith(e.name, "_offer_shown")) {
        ++facts.boosters[Prefix(e.name, "_offer_shown")].shown;
    } else if (EndsWith(e.name, "_offer_taken")) {
        ++facts.boosters[Prefix(e.name, "_offer_taken")].taken;
    } else if (EndsWith(e.name, "_rw_watched")) {
        ++facts.boosters[Prefix(e.name, "_rw_watched")].watched;
    }
}

// Adds one install to its group. The funnel and return counts grow by at most one per install,
// however often it repeated a level, so they count installs and not events.
void Fold(ReportGroup& group, const InstallFacts& facts, std::int64_t newestMs) {
    ++group.installs;
    for (const auto& [level, l] : facts.levels) {
        // Starts are the denominator of every step, so a level with progress but no recorded start
        // is left out; otherwise a rate could pass 1.
        if (!l.started) continue;
        LevelFunnel& funnel = group.funnel[level];
        ++funnel.counts[0];
        // Steps 1 to 4 stand for 25 to 100 %: an install that reached 50 adds to steps 1 and 2,
        // besides the start in step 0.
        for (int step = 1; step <= 4; ++step)
            if (l.reached >= step * 25) ++funnel.counts[step];
        if (l.won) ++funnel.counts[5];
        // If the device's clock was set back between start and win, the win still counts above but
        // gives no time.
        if (l.won && l.winMs >= l.startMs && l.startMs >= 0)
            funnel.winSeconds.push_back(static_cast<double>(l.winMs - l.startMs) / 1000.0);
    }
    // The last event's level may have no facts, for example when it only showed an offer; that
    // counts as not won.
    const auto last = facts.levels.find(facts.lastLevel);
    const bool wonLast = last != facts.levels.end() && last->second.won;
    ++(wonLast ? group.stoppedAfter : group.stoppedBefore)[facts.lastLevel];
    for (const auto& [source, counts] : facts.boosters) {
        BoosterCounts& sum = group.boosters[source];
        sum.shown += counts.shown;
        sum.taken += counts.taken;
        sum.watched += counts.watched;
    }
    for (const auto& [kind, income] : facts.boosterIncome)
        group.boosterIncome[kind].Add(income);
    group.awayCollected += facts.awayCollected;
    group.awayDoubled += facts.awayDoubled;
    group.awayMoneyCollected += facts.awayMoneyCollected;
    group.awayMoneyDoubled += facts.awayMoneyDoubled;
    // Without a session start there is no day zero. The install stays out of both return rates,
    // but its other figures are already added.
    if (facts.firstStartMs < 0) return;
    // The window is counted from the first start, not by calendar day: day 1 covers 24 h up to,
    // but not including, 48 h after it.
    const auto returned = [&](int day) {
        return std::any_of(facts.sessionStarts.begin(), facts.sessionStarts.end(), [&](std::int64_t start) {
            return start >= facts.firstStartMs + day * kDayMs &&
                   start < facts.firstStartMs + (day + 1) * kDayMs;
        });
    };
    for (const auto& [day, rate] : {std::pair{1, &group.day1}, std::pair{7, &group.day7}}) {
        // The install counts only once its whole window has passed by the newest event. One that
        // started 36 h before it is skipped for day 1, which needs 48 h, instead of being counted
        // as not returned.
        if (facts.firstStartMs + (day + 1) * kDayMs > newestMs) continue; // too young to tell
        ++rate->of;
        if (returned(day)) ++rate->hits;
    }
}

// "vs_control" is left out when there is no control or either rate has nothing to divide by, so
// readers must expect it to be absent.
nlohmann::ordered_json RateJson(const Rate& rate, const Rate* control) {
    nlohmann::ordered_json out = {{"hits", rate.hits}, {"of", rate.of}, {"rate", rate.Value()}};
    if (control) {
        const RateDifference d = RateDifference::Of(rate, *control);
        if (d.known) out["vs_control"] = {{"difference", d.difference}, {"low95", d.low}, {"high95", d.high}};
    }
    return out;
}
} // namespace

const std::vector<BoosterKind>& LiveReport::BoosterKinds() {
    // The name has to match the "_ended" event and the offers the prefixes of the offer events; a
    // mismatch raises no error, the figures just stay out of that kind.
    static const std::vector<BoosterKind> kinds = {
        {"double_income", "double income", {"double_income"}},
        {"speed_boost", "speed boost", {"speed_booster", "speed_booster_popup"}},
        {"special_ball", "special ball", {"special_ball"}},
    };
    return kinds;
}

void BoosterIncome::Add(double boostSeconds, double boostAdded) {
    ++boosts;
    seconds += boostSeconds;
    added += boostAdded;
    // The sum of squares is enough for the variance later, so the single boosts need not be kept.
    addedSquares += boostAdded * boostAdded;
}

// All four fields are plain sums, so merging installs gives the same result as adding their boosts
// one by one.
void BoosterIncome::Add(const BoosterIncome& other) {
    boosts += other.boosts;
    seconds += other.seconds;
    added += other.added;
    addedSquares += other.addedSquares;
}

// Below two boosts on either side a variance is undefined, and the result stays unknown.
MeanDifference MeanDifference::Of(const BoosterIncome& group, const BoosterIncome& control) {
    MeanDifference d;
    if (group.boosts < 2 || control.boosts < 2) return d;
    const auto variance = [](const BoosterIncome& b) {
        const double n = static_cast<double>(b.boosts);
        // Sample variance from the sums: boosts of 10 and 14 have sum 24 and squares 296, so (296
        // - 576 / 2) / 1 = 8. Rounding can push equal values slightly below zero, which the square
        // root could not take.
        return std::max(0.0, (b.addedSquares - b.added * b.added / n) / (n - 1));
    };
    const double se = std::sqrt(variance(group) / static_cast<double>(group.boosts) +
                                variance(control) / static_cast<double>(control.boosts));
    d.difference = group.MeanAdded() - control.MeanAdded();
    d.low = d.difference - 1.96 * se;
    d.high = d.difference + 1.96 * se;
    d.known = true;
    return d;
}

// Adds up the offers that lead to one kind; a source this group never saw is skipped.
BoosterCounts ReportGroup::OffersOf(const BoosterKind& kind) const {
    BoosterCounts sum;
    for (const char* offer : kind.offers) {
        const auto it = boosters.find(offer);
        if (it == boosters.end()) continue;
        sum.shown += it->second.shown;
        sum.taken += it->second.taken;
        sum.watched += it->second.watched;
    }
    return sum;
}

// For example, 30 of 100 against 20 of 100 differ by 0.10 with a standard error near 0.061, so the
// interval runs from about -0.02 to 0.22 and includes zero.
RateDifference RateDifference::Of(const Rate& group, const Rate& control) {
    RateDifference d;
    if (group.of == 0 || control.of == 0) return d;
    const double p1 = group.Value(), p0 = control.Value();
    const double se = std::sqrt(p1 * (1 - p1) / static_cast<double>(group.of) +
                                p0 * (1 - p0) / static_cast<double>(control.of));
    d.difference = p1 - p0;
    d.low = d.difference - 1.96 * se;
    d.high = d.difference + 1.96 * se;
    d.known = true;
    return d;
}

double LevelFunnel::MedianWinSeconds() const {
    if (winSeconds.empty()) return 0;
    // Fold appends the times in install order, so a copy is sorted here. For an even count the
    // middle two are averaged: 10, 20, 40, 90 gives 30.
    std::vector<double> sorted = winSeconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

// Collects all installs before folding any, and adds no group when the store fails partway.
bool LiveReport::Read(EventStore& store, std::string& problem) {
    std::map<std::pair<std::string, std::string>, ReportGroup> groups;
    std::vector<std::pair<std::string, InstallFacts>> installs; // in store order, each once
    std::int64_t newestMs = 0;
    std::string current;
    const bool ok = store.Each(
        [&](const EventStore::Row& row) {
            ++_events;
            newestMs = std::max(newestMs, row.event.clientMs);
            // Comparing with the previous id is enough because Each delivers an install's rows
            // together; in another order an install would be split and counted twice. The empty
            // check covers a first id that is itself empty.
            if (installs.empty() || row.event.installId != current) {
                current = row.event.installId;
                installs.emplace_back(current, InstallFacts{});
                installs.back().second.source = row.source;
            }
            Take(installs.back().second, row.event);
        },
        problem);
    if (!ok) return false;
    for (const auto& [id, facts] : installs) {
        ReportGroup& group = groups[{facts.source, facts.variant}];
        group.source = facts.source;
        group.variant = facts.variant;
        Fold(group, facts, newestMs);
    }
    // The map yields groups by source, then variant, with an empty variant first. ControlOf
    // depends on this order.
    for (auto& [key, group] : groups)
        _groups.push_back(std::move(group));
    return true;
}

// Compares addresses, so pass an element of groups(), not a copy: a copy of the control would be
// set against the original.
const ReportGroup* LiveReport::ControlOf(const ReportGroup& group) const {
    for (const ReportGroup& candidate : _groups)
        if (candidate.source == group.source) return &candidate == &group ? nullptr : &candidate;
    return nullptr;
}

std::vector<int> LiveReport::Levels() const {
    // The set merges levels shared by groups and returns them in ascending order.
    std::set<int> levels;
    for (const ReportGroup& group : _groups)
        for (const auto& [level, funnel] : group.funnel)
            levels.insert(level);
    return {levels.begin(), levels.end()};
}

nlohmann::ordered_json LiveReport::Json() const {
    nlohmann::ordered_json out = {{"events", _events}, {"groups", nlohmann::ordered_json::array()}};
    for (const ReportGroup& group : _groups) {
        const ReportGroup* control = ControlOf(group);
        // A group that is its source's control names its own variant as control and gets no
        // comparisons.
        nlohmann::ordered_json g = {{"source", group.source},
                                    {"variant", group.variant},
                                    {"control", control ? control->variant : group.variant},
                                    {"installs", group.installs}};
        // Explicit arrays and objects, here and below, so that an empty one is written as [] or {}
        // and not as null.
        nlohmann::ordered_json funnel = nlohmann::ordered_json::array();
        for (const auto& [level, f] : group.funnel) {
            nlohmann::ordered_json steps = nlohmann::ordered_json::object();
            for (int s = 0; s < LevelFunnel::kSteps; ++s) {
                // Every step is divided by the starts, not by the step before. Fold creates a
                // funnel entry only for a started level, so the divisor is at least 1.
                const Rate rate{f.counts[s], f.counts[0]};
                const LevelFunnel* other = nullptr;
                // The control may have nobody on this level; the check comes first because at()
                // throws on a missing key.
                if (control && control->funnel.count(level)) other = &control->funnel.at(level);
                const Rate controlRate = other ? Rate{other->counts[s], other->counts[0]} : Rate{};
                steps[kStepNames[s]] = RateJson(rate, other ? &controlRate : nullptr);
            }
            funnel.push_back({{"level", level},
                              {"steps", steps},
                              {"median_seconds_to_win", f.MedianWinSeconds()},
                              {"wins_timed", f.winSeconds.size()}});
        }
        g["funnel"] = funnel;
        nlohmann::ordered_json stops = nlohmann::ordered_json::array();
        for (const auto& [level, count] : group.stoppedBefore)
            stops.push_back({{"level", level}, {"won", false}, {"installs", count}});
        for (const auto& [level, count] : group.stoppedAfter)
            stops.push_back({{"level", level}, {"won", true}, {"installs", count}});
        g["last_event"] = stops;
        nlohmann::ordered_json boosters = nlohmann::ordered_json::object();
        for (const auto& [source, b] : group.boosters) {
            const Rate take{b.taken, b.shown};
            // Declared outside the if because controlRate may point to it until RateJson has run.
            Rate controlTake;
            const Rate* controlRate = nullptr;
            if (control && control->boosters.count(source)) {
                controlTake = Rate{control->boosters.at(source).taken, control->boosters.at(source).shown};
                controlRate = &controlTake;
            }
            boosters[source] = {{"shown", b.shown},
                                {"taken", b.taken},
                                {"watched", b.watched},
                                {"take_rate", RateJson(take, controlRate)}};
        }
        g["boosters"] = boosters;
        nlohmann::ordered_json income = nlohmann::ordered_json::object();
        for (const BoosterKind& kind : BoosterKinds()) {
            const BoosterCounts offers = group.OffersOf(kind);
            const auto it = group.boosterIncome.find(kind.name);
            const BoosterIncome b = it != group.boosterIncome.end() ? it->second : BoosterIncome{};
            // A kind with no offers shown or taken and no ended boosts is left out rather than
            // listed with zeros.
            if (offers.shown + offers.taken + b.boosts == 0) continue;
            nlohmann::ordered_json perBoost = {{"mean", b.MeanAdded()}};
            if (control && control->boosterIncome.count(kind.name)) {
                // The mean stands without an interval when either side has fewer than two boosts.
                const MeanDifference d = MeanDifference::Of(b, control->boosterIncome.at(kind.name));
                if (d.known)
                    perBoost["vs_control"] = {
                        {"difference", d.difference}, {"low95", d.low}, {"high95", d.high}};
            }
            income[kind.name] = {{"offers", kind.offers},
                                 {"shown", offers.shown},
                                 {"taken", offers.taken},
                                 {"watched", offers.watched},
                                 {"boosts", b.boosts},
                                 {"seconds", b.seconds},
                                 {"added", b.added},
                                 {"added_per_boost", perBoost},
                                 {"added_per_watched",
                                  offers.watched > 0 ? b.added / static_cast<double>(offers.watched) : 0.0}};
        }
        g["booster_income"] = income;
        // The share of collections that were doubled: 3 doubled and 1 plain give 0.75.
        const Rate doubled{group.awayDoubled, group.awayDoubled + group.awayCollected};
        const Rate controlDoubled =
            control ? Rate{control->awayDoubled, control->awayDoubled + control->awayCollected} : Rate{};
        g["away"] = {{"collected", group.awayCollected},
                     {"doubled", group.awayDoubled},
                     {"money_collected", group.awayMoneyCollected},
                     {"money_doubled", group.awayMoneyDoubled},
                     {"double_rate", RateJson(doubled, control ? &controlDoubled : nullptr)}};
        g["day1_return"] = RateJson(group.day1, control ? &control->day1 : nullptr);
        g["day7_return"] = RateJson(group.day7, control ? &control->day7 : nullptr);
        out["groups"].push_back(g);
    }
    return out;
}
