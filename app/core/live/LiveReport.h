#pragma once
// What the makers read from an event store: for each group of installs (where the events came
// from, "live" or "sim", and the variant they played):
//
//   funnel      per level: installs that started it, reached 25 / 50 / 75 / 100 % of its target
//               (level_progress) and won it (level_completed)
//   stops       installs by the level of their last event and whether they had won it
//   time        median time from a level's start to its win (the device's clock, within one install)
//   boosters    per source: offers shown, taken, adverts watched to the end
//   income      per booster (double income, speed boost, special ball): its offers over every source
//               that grants it, the boosts that ended (the "<booster>_ended" events) and the money
//               they added, in all and per boost (its mean against the control's, with a 95 % interval)
//   away        away earnings collected plainly or doubled, and the money of each
//   return      day-1 and day-7 return: a session started 1-2 / 7-8 days after the install's first
//               (among installs whose first start lies far enough before the newest event)
//
// Rates of a group are set against the first variant of the same source (its control) with the
// difference and a 95 % interval (normal approximation for two independent proportions).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class EventStore;

struct Rate {
    std::int64_t hits = 0;
    std::int64_t of = 0;
    double Value() const { return of > 0 ? static_cast<double>(hits) / static_cast<double>(of) : 0.0; }
};

// The difference of two rates with its 95 % interval.
struct RateDifference {
    double difference = 0, low = 0, high = 0;
    bool known = false; // both rates have installs
    static RateDifference Of(const Rate& group, const Rate& control);
};

struct LevelFunnel {
    static constexpr int kSteps = 6; // started, 25 %, 50 %, 75 %, 100 %, won
    std::int64_t counts[kSteps] = {};
    std::vector<double> winSeconds; // of the installs that won, sorted
    double MedianWinSeconds() const;
};

struct BoosterCounts {
    std::int64_t shown = 0, taken = 0, watched = 0;
};

// The money boosters of one kind added, one "<booster>_ended" event per boost.
struct BoosterIncome {
    std::int64_t boosts = 0;
    double seconds = 0, added = 0, addedSquares = 0;
    void Add(double boostSeconds, double boostAdded);
    void Add(const BoosterIncome& other);
    double MeanAdded() const { return boosts > 0 ? added / static_cast<double>(boosts) : 0.0; }
};

// The difference of two means with its 95 % interval (normal approximation, unequal variances).
struct MeanDifference {
    double difference = 0, low = 0, high = 0;
    bool known = false; // both have two boosts or more
    static MeanDifference Of(const BoosterIncome& group, const BoosterIncome& control);
};

// A booster whose income is reported: the name its "_ended" event starts with, what the page
// calls it, and the offer sources that grant it.
struct BoosterKind {
    const char* name;
    const char* label;
    std::vector<const char*> offers;
};

struct ReportGroup {
    std::string source;
    std::string variant;
    std::int64_t installs = 0;
    std::map<int, LevelFunnel> funnel;
    std::map<int, std::int64_t> stoppedBefore; // last event's level, not won
    std::map<int, std::int64_t> stoppedAfter;  // last event's level, won
    std::map<std::string, BoosterCounts> boosters;
    std::map<std::string, BoosterIncome> boosterIncome; // by BoosterKind name
    std::int64_t awayCollected = 0, awayDoubled = 0, awayMoneyCollected = 0, awayMoneyDoubled = 0;
    Rate day1, day7;

    std::string Name() const { return source + (variant.empty() ? "" : " " + variant); }
    // The offers of every source granting `kind`, summed.
    BoosterCounts OffersOf(const BoosterKind& kind) const;
};

class LiveReport {
public:
    static constexpr const char* kStepNames[LevelFunnel::kSteps] = {"started", "25%",  "50%",
                                                                    "75%",     "100%", "won"};
    static const std::vector<BoosterKind>& BoosterKinds();

    // False with the reason when the store cannot be read.
    bool Read(EventStore& store, std::string& problem);

    const std::vector<ReportGroup>& groups() const { return _groups; }
    // The group every other of its source is set against, or null.
    const ReportGroup* ControlOf(const ReportGroup& group) const;
    std::int64_t events() const { return _events; }
    std::vector<int> Levels() const; // every level some group started

    nlohmann::ordered_json Json() const;

private:
    std::vector<ReportGroup> _groups;
    std::int64_t _events = 0;
};
