/*
 * Builds the whole report page as one HTML string from a LiveReport that it only reads. Small
 * formatters turn numbers into text, the cell builders add a comparison with the control group,
 * and the table and chart builders each return a finished fragment, which Render joins in reading
 * order. The builders share no changing state, but they agree on one thing: a group's position in
 * report.groups() picks its colour, in the legend and in both kinds of chart. Values are put into
 * the markup as text, so names from the data pass through Markup::Escape first.
 */
#include "app/core/live/LiveReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "app/core/Markup.h"
#include "app/core/live/LiveReport.h"

namespace {
// Indexed by a group's position modulo 6, with the 6 written out at each use, so a change in the
// number of colours must be made there too. The group at index 6 gets the first colour again.
const char* const kColors[] = {"#3366cc", "#dc6e1e", "#2e9e5b", "#9b4dca", "#c23b5b", "#7a7a7a"};

// Takes a share, not a percentage: 0.42 becomes "42.0 %".
std::string Percent(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", value * 100.0);
    return text;
}

std::string Signed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f", value * 100.0);
    return text;
}

std::string Duration(double seconds) {
    char text[32];
    // Adding a half before the cast cuts off the fraction rounds to the nearest second. Hours are
    // not wrapped into days: 3725.6 s becomes 3726 and prints as 1:02:06, and 90000 s prints as
    // 25:00:00.
    const long long s = static_cast<long long>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// "42.0 % (+3.1, 95 % interval -1.0 to +7.2)" against the control, or just the rate.
std::string RateCell(const Rate& rate, const Rate* control) {
    // The raw counts stand beside the rate so that a reader sees how much data is behind it: 21
    // hits of 50 read "42.0 % (21/50)".
    std::string cell = Percent(rate.Value()) + " <small>(" + std::to_string(rate.hits) + "/" +
                       std::to_string(rate.of) + ")</small>";
    if (!control) return cell;
    const RateDifference d = RateDifference::Of(rate, *control);
    // Without a known difference the cell stays a plain rate, as it does without a control.
    if (!d.known) return cell;
    // The interval leaves out zero only when both ends lie on the same side of it: +0.5 to +7.2 is
    // marked, -1.0 to +7.2 is not, and an end exactly on zero is not either.
    const bool clear = d.low > 0 || d.high < 0;
    return cell + "<br><small" + (clear ? " class=\"clear\"" : "") + ">" + Signed(d.difference) + " pts [" +
           Signed(d.low) + ", " + Signed(d.high) + "]</small>";
}

std::string Money(double amount) {
    char text[32];
    // The size without the sign picks the suffix, while the signed amount is what gets printed, so
    // losses are shortened like gains: 12345 becomes "12.3k" and -2500000 becomes "-2.50M".
    const double a = std::fabs(amount);
    if (a >= 1e9)
        std::snprintf(text, sizeof text, "%.2fB", amount / 1e9);
    else if (a >= 1e6)
        std::snprintf(text, sizeof text, "%.2fM", amount / 1e6);
    else if (a >= 1e3)
        std::snprintf(text, sizeof text, "%.1fk", amount / 1e3);
    else
        std::snprintf(text, sizeof text, "%.0f", amount);
    return text;
}

// "12.3k (+1.2k, 95 % interval -0.4k to +2.8k)" against the control, or just the mean.
std::string MeanCell(const BoosterIncome& income, const BoosterIncome* control) {
    // A booster with no boosts has no mean to show, so it gets a dash instead of a zero that would
    // read as a measured result.
    std::string cell = income.boosts > 0 ? Money(income.MeanAdded()) : "-";
    if (!control) return cell;
    const MeanDifference d = MeanDifference::Of(income, *control);
    if (!d.known) return cell;
    const bool clear = d.low > 0 || d.high < 0;
    // Money writes no plus sign, so the sign is put in front by hand and only the size is passed
    // on: 1200 gives "+1.2k" and -400 gives "-400". Passing the signed value would print the minus
    // twice.
    const auto sign = [](double v) { return (v >= 0 ? "+" : "-") + Money(std::fabs(v)); };
    return cell + "<br><small" + (clear ? " class=\"clear\"" : "") + ">" + sign(d.difference) + " [" +
           sign(d.low) + ", " + sign(d.high) + "]</small>";
}

// Joins two sources per group and booster kind: the offers come from OffersOf, the income from the
// boosterIncome map under the kind's name. Either can be empty while the other is not.
std::string BoosterIncomeTable(const LiveReport& report) {
    std::ostringstream out;
    out << "<h2>Booster income</h2><p>What each booster added while it worked: double income the half "
           "of every doubled pass, the speed boost the ring income of its run above the rate of the 30 s "
           "before, the special ball all it earned. Offers are summed over the buttons that grant the "
           "booster.</p><table><tr><th>group</th><th>booster</th><th>shown</th><th>taken</th><th>watched "
           "to the end</th><th>boosts</th><th>time working</th><th>money added</th><th>per boost</th>"
           "<th>per advert watched</th></tr>";
    for (const ReportGroup& group : report.groups()) {
        // Null when the group has nothing to be compared with; the cell builders then leave the
        // comparison out.
        const ReportGroup* control = report.ControlOf(group);
        for (const BoosterKind& kind : LiveReport::BoosterKinds()) {
            const BoosterCounts offers = group.OffersOf(kind);
            const auto it = group.boosterIncome.find(kind.name);
            // A missing entry becomes an empty income, so a booster that was offered but did not
            // work in this group still gets its row.
            const BoosterIncome income = it != group.boosterIncome.end() ? it->second : BoosterIncome{};
            // Kinds that the group was not shown, did not take and did not use would only add rows
            // of zeros.
            if (offers.shown + offers.taken + income.boosts == 0) continue;
            // Points into the control's own map, which stays unchanged while the page is built.
            // The count check comes first because at() throws on a missing key.
            const BoosterIncome* other = control && control->boosterIncome.count(kind.name)
                                             ? &control->boosterIncome.at(kind.name)
                                             : nullptr;
            // The last column spreads the added money over the adverts watched to the end, 5000
            // over 4 giving "1.2k" or "1.3k" by rounding, and shows a dash where none was watched,
            // which avoids a division by zero.
            out << "<tr><td>" << Markup::Escape(group.Name()) << "</td><td>" << kind.label << "</td><td>"
                << offers.shown << "</td><td>" << offers.taken << "</td><td>" << offers.watched << "</td><td>"
                << income.boosts << "</td><td>" << Duration(income.seconds) << "</td><td>"
                << Money(income.added) << "</td><td>" << MeanCell(income, other) << "</td><td>"
                << (offers.watched > 0 ? Money(income.added / static_cast<double>(offers.watched)) : "-")
                << "</td></tr>";
        }
    }
    out << "</table>";
    return out.str();
}

// One level's funnel: a cluster of bars per step, one bar per group, as a share of its starters.
std::string FunnelSvg(const LiveReport& report, int level) {
    const auto& groups = report.groups();
    const int width = 900, height = 300, left = 50, bottom = 40, top = 30;
    // The steps share the 830 units between the axis and the right margin equally. Bars fill 80 %
    // of each cluster, which leaves a tenth free on either side.
    const double cluster = static_cast<double>(width - left - 20) / LevelFunnel::kSteps;
    // The lower bound of one keeps the division valid for a report without groups.
    const double bar = cluster * 0.8 / static_cast<double>(std::max<std::size_t>(1, groups.size()));
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"13\">";
    svg << "<text x=\"" << left << "\" y=\"18\" font-size=\"16\" font-weight=\"bold\">Level " << level
        << ": share of the installs that started it</text>";
    const double plot = height - bottom - top;
    for (int tick = 0; tick <= 4; ++tick) {
        // SVG's y grows downwards, so the share is taken from 1: tick 0 lands on the baseline at
        // 260, tick 1 at 202.5 and tick 4 at the top, 30. The 4.0 keeps the division from being
        // cut to whole numbers.
        const double y = top + plot * (1 - tick / 4.0);
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 20 << "\" y1=\"" << Markup::Number(y)
            << "\" y2=\"" << Markup::Number(y) << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\""
            << Markup::Number(y + 4) << "\" text-anchor=\"end\">" << tick * 25 << "%</text>";
    }
    for (int step = 0; step < LevelFunnel::kSteps; ++step) {
        // Left edge of the cluster's first bar, past the free tenth; the step's name is centred on
        // the whole cluster instead.
        const double x0 = left + cluster * step + cluster * 0.1;
        svg << "<text x=\"" << Markup::Number(left + cluster * (step + 0.5)) << "\" y=\""
            << height - bottom + 18 << "\" text-anchor=\"middle\">" << LiveReport::kStepNames[step]
            << "</text>";
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const auto it = groups[g].funnel.find(level);
            // Without starters there is no share to compute, and dividing would fail. The slot
            // stays blank because g still sets the position, so a group keeps its place in every
            // cluster.
            if (it == groups[g].funnel.end() || it->second.counts[0] == 0) continue;
            // Each step is measured against the starters in counts[0], not against the step
            // before, so the first bar is always full height.
            const double share =
                static_cast<double>(it->second.counts[step]) / static_cast<double>(it->second.counts[0]);
            const double h = plot * share;
            // A rectangle is placed by its upper edge, so its height is taken off the baseline: a
            // share of 0.4 is 92 units high and starts at 260 - 92 = 168. The nested title shows
            // the group and its share when the pointer rests on the bar.
            svg << "<rect x=\"" << Markup::Number(x0 + bar * static_cast<double>(g)) << "\" y=\""
                << Markup::Number(top + plot - h) << "\" width=\"" << Markup::Number(bar - 2)
                << "\" height=\"" << Markup::Number(h) << "\" fill=\"" << kColors[g % 6] << "\""
                << (groups[g].source == "sim" ? " fill-opacity=\"0.55\"" : "") << "><title>"
                << Markup::Escape(groups[g].Name()) << ": " << Percent(share) << "</title></rect>";
        }
    }
    svg << "</svg>";
    return svg.str();
}

std::string Legend(const LiveReport& report) {
    std::string legend = "<p>";
    // Must pick colours by the same index and modulo as the charts, or the key would name the
    // wrong bars.
    for (std::size_t g = 0; g < report.groups().size(); ++g)
        legend += "<span class=\"key\" style=\"background:" + std::string(kColors[g % 6]) + "\"></span>" +
                  Markup::Escape(report.groups()[g].Name()) + " (" +
                  std::to_string(report.groups()[g].installs) + " installs) &nbsp; ";
    return legend + "</p>";
}
// The levels from the first to the last that some install's last event came from, none left out,
// so the chart's shape is the drop-off's.
std::vector<int> StopLevels(const LiveReport& report) {
    // The set merges the levels of all groups and keeps them sorted, so its two ends are the
    // lowest and highest level.
    std::set<int> levels;
    for (const ReportGroup& group : report.groups()) {
        for (const auto& [level, count] : group.stoppedBefore)
            levels.insert(level);
        for (const auto& [level, count] : group.stoppedAfter)
            levels.insert(level);
    }
    // An empty set has no first or last element to read, so this return must come before the loop.
    if (levels.empty()) return {};
    std::vector<int> all;
    // Fills the gaps between the ends: levels 3, 5 and 8 give 3, 4, 5, 6, 7, 8.
    for (int level = *levels.begin(); level <= *levels.rbegin(); ++level)
        all.push_back(level);
    return all;
}

// The groups a chart of shares shows: those of at least kChartedInstalls installs (a single live
// install's 100 % would flatten the rest), or every group when none is that large.
constexpr std::int64_t kChartedInstalls = 20;

// Returns positions in report.groups() rather than the groups, so that the chart can still colour
// each one as the legend does. Sizes of 500, 1 and 20 give positions 0 and 2; sizes of 3 and 1
// give both.
std::vector<std::size_t> ChartedGroups(const LiveReport& report) {
    std::vector<std::size_t> large, all;
    for (std::size_t g = 0; g < report.groups().size(); ++g) {
        all.push_back(g);
        if (report.groups()[g].installs >= kChartedInstalls) large.push_back(g);
    }
    return large.empty() ? all : large;
}

// Where installs stop: per level, the share of each group's installs whose last event is there,
// the part that had won it paler on top.
std::string StopsSvg(const LiveReport& report, const std::vector<int>& levels) {
    const std::vector<std::size_t> charted = ChartedGroups(report);
    const int width = 900, height = 260, left = 60, bottom = 40, top = 30;
    // Starting above zero keeps the axis at 10 % or more, and so keeps the later divisions by
    // scale valid when no install stopped anywhere.
    double highest = 0.05;
    // This pass finds the tallest stack, before and after together, since the axis must be fixed
    // before a bar can be drawn.
    for (std::size_t index : charted)
        for (int level : levels) {
            const ReportGroup& group = report.groups()[index];
            const auto before = group.stoppedBefore.count(level) ? group.stoppedBefore.at(level) : 0;
            const auto after = group.stoppedAfter.count(level) ? group.stoppedAfter.at(level) : 0;
            if (group.installs > 0)
                highest = std::max(highest,
                                   static_cast<double>(before + after) / static_cast<double>(group.installs));
        }
    // For example, a tallest stack of 0.23 gives an axis up to 0.3.
    const double scale = std::ceil(highest * 10) / 10; // the axis to the next 10 %
    // With no levels at all the bound of one avoids a division by zero, and the chart is drawn
    // with its axis and no bars.
    const double cluster =
        static_cast<double>(width - left - 20) / static_cast<double>(std::max<std::size_t>(1, levels.size()));
    const double bar = cluster * 0.8 / static_cast<double>(std::max<std::size_t>(1, charted.size()));
    const double plot = height - bottom - top;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"13\"><text x=\"" << left
        << "\" y=\"18\" font-size=\"16\" font-weight=\"bold\">Where players stop: installs by the level of "
           "their last event</text>";
    for (int tick = 0; tick <= 4; ++tick) {
        const double y = top + plot * (1 - tick / 4.0);
        // The tick labels follow the scale: an axis up to 0.3 is labelled 0, 7.5, 15, 22.5 and 30
        // %.
        svg << "<line x1=\"" << left << "\" x2=\"" << width - 20 << "\" y1=\"" << Markup::Number(y)
            << "\" y2=\"" << Markup::Number(y) << "\" stroke=\"#ddd\"/><text x=\"" << left - 6 << "\" y=\""
            << Markup::Number(y + 4) << "\" text-anchor=\"end\">" << Markup::Number(scale * tick * 25)
            << "%</text>";
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        const double x0 = left + cluster * static_cast<double>(i) + cluster * 0.1;
        svg << "<text x=\"" << Markup::Number(left + cluster * (static_cast<double>(i) + 0.5)) << "\" y=\""
            << height - bottom + 18 << "\" text-anchor=\"middle\">" << level << "</text>";
        // Here g is only the slot inside the cluster; charted[g] is the position in the report,
        // and the colour must come from that one.
        for (std::size_t g = 0; g < charted.size(); ++g) {
            const ReportGroup& group = report.groups()[charted[g]];
            const char* color = kColors[charted[g] % 6];
            // Possible only when no group is large enough and ChartedGroups falls back to all of
            // them.
            if (group.installs == 0) continue;
            const auto n = static_cast<double>(group.installs);
            const double before = group.stoppedBefore.count(level) ? group.stoppedBefore.at(level) / n : 0;
            const double after = group.stoppedAfter.count(level) ? group.stoppedAfter.at(level) / n : 0;
            const double x = x0 + bar * static_cast<double>(g);
            // Heights are relative to the top of the axis, not to 100 %: with a scale of 0.3, a
            // share of 0.15 is half of the 190 units, 95.
            const double hBefore = plot * before / scale, hAfter = plot * after / scale;
            // Both parts of the stack carry the same text, so pointing at either shows both
            // shares.
            const std::string title = "<title>" + Markup::Escape(group.Name()) + ", level " +
                                      std::to_string(level) + ": " + Percent(before) +
                                      " before winning it, " + Percent(after) + " after</title>";
            // The part that had not won the level stands on the baseline at 220. The width is held
            // at one unit or more, so that bars stay visible when many levels make them narrow.
            svg << "<rect x=\"" << Markup::Number(x) << "\" y=\"" << Markup::Number(top + plot - hBefore)
                << "\" width=\"" << Markup::Number(std::max(bar - 1, 1.0)) << "\" height=\""
                << Markup::Number(hBefore) << "\" fill=\"" << color << "\">" << title << "</rect>";
            // Stacked on the first part by taking off both heights: with 95 and 38 units it starts
            // at 220 - 95 - 38 = 87.
            svg << "<rect x=\"" << Markup::Number(x) << "\" y=\""
                << Markup::Number(top + plot - hBefore - hAfter) << "\" width=\""
                << Markup::Number(std::max(bar - 1, 1.0)) << "\" height=\"" << Markup::Number(hAfter)
                << "\" fill=\"" << color << "\" fill-opacity=\"0.4\">" << title << "</rect>";
        }
    }
    svg << "<text x=\"" << left + (width - left - 20) / 2 << "\" y=\"" << height - 4
        << "\" text-anchor=\"middle\">level</text></svg>";
    return svg.str();
}

// One row per level, one column pair per group: installs stopping there before and after winning it.
std::string StopsTable(const LiveReport& report, const std::vector<int>& levels) {
    // Shows plain counts for every group, also those the chart leaves out for being small.
    std::ostringstream out;
    out << "<table><tr><th>level</th>";
    for (const ReportGroup& group : report.groups())
        out << "<th>" << Markup::Escape(group.Name()) << "<br><small>before / after winning it</small></th>";
    out << "</tr>";
    for (int level : levels) {
        out << "<tr><td>" << level << "</td>";
        for (const ReportGroup& group : report.groups()) {
            // A level where nobody in the group stopped is missing from the map and counts as
            // zero, so each row keeps one cell per group.
            const auto before = group.stoppedBefore.count(level) ? group.stoppedBefore.at(level) : 0;
            const auto after = group.stoppedAfter.count(level) ? group.stoppedAfter.at(level) : 0;
            out << "<td>" << before << " / " << after << "</td>";
        }
        out << "</tr>";
    }
    out << "</table>";
    return out.str();
}

std::string FunnelTable(const LiveReport& report) {
    std::ostringstream page;
    page << "<h2>Funnel</h2><table><tr><th>group</th><th>level</th>";
    // The headings come from kStepNames and the cells below from a loop to kSteps, so the two must
    // stay equal in length.
    for (const char* step : LiveReport::kStepNames)
        page << "<th>" << step << "</th>";
    page << "<th>median start to win</th></tr>";
    for (const ReportGroup& group : report.groups()) {
        const ReportGroup* control = report.ControlOf(group);
        for (const auto& [level, f] : group.funnel) {
            page << "<tr><td>" << Markup::Escape(group.Name()) << "</td><td>" << level << "</td>";
            // The control is compared level by level; where it has no data for this level, the row
            // shows plain rates.
            const LevelFunnel* other =
                control && control->funnel.count(level) ? &control->funnel.at(level) : nullptr;
            for (int s = 0; s < LevelFunnel::kSteps; ++s) {
                // Rates use the starters of their own group as the base, here as in the chart. The
                // local lives long enough because RateCell only reads it during the call.
                const Rate controlRate = other ? Rate{other->counts[s], other->counts[0]} : Rate{};
                page << "<td>" << RateCell(Rate{f.counts[s], f.counts[0]}, other ? &controlRate : nullptr)
                     << "</td>";
            }
            // A median needs at least one recorded win, so a level without any shows a dash.
            page << "<td>" << (f.winSeconds.empty() ? "-" : Duration(f.MedianWinSeconds())) << "</td></tr>";
        }
    }
    page << "</table>";
    return page.str();
}

std::string OffersTable(const LiveReport& report) {
    std::ostringstream page;
    page << "<h2>Offers</h2><table><tr><th>group</th><th>offer</th><th>shown</th><th>taken</th><th>"
            "watched to the end</th><th>taken of shown</th></tr>";
    for (const ReportGroup& group : report.groups()) {
        const ReportGroup* control = report.ControlOf(group);
        for (const auto& [source, b] : group.boosters) {
            Rate controlRate;
            // The control's rate is filled in, and its address passed on, only when the control
            // had the same offer; otherwise an empty rate would be taken for a real one.
            const bool compared = control && control->boosters.count(source);
            if (compared)
                controlRate = {control->boosters.at(source).taken, control->boosters.at(source).shown};
            page << "<tr><td>" << Markup::Escape(group.Name()) << "</td><td>" << Markup::Escape(source)
                 << "</td><td>" << b.shown << "</td><td>" << b.taken << "</td><td>" << b.watched
                 << "</td><td>" << RateCell(Rate{b.taken, b.shown}, compared ? &controlRate : nullptr)
                 << "</td></tr>";
        }
    }
    page << "</table>";
    return page.str();
}

std::string AwayAndReturnTable(const LiveReport& report) {
    std::ostringstream page;
    page << "<h2>Return and away earnings</h2><table><tr><th>group</th><th>day-1 return</th><th>day-7 "
            "return</th><th>away collected</th><th>doubled</th><th>money collected</th><th>money "
            "doubled</th><th>doubled of all</th></tr>";
    for (const ReportGroup& group : report.groups()) {
        const ReportGroup* control = report.ControlOf(group);
        // Collected and doubled are added up as separate outcomes, so the base is their sum: 30
        // doubled and 70 collected give 30 %.
        const Rate doubled{group.awayDoubled, group.awayDoubled + group.awayCollected};
        const Rate controlDoubled =
            control ? Rate{control->awayDoubled, control->awayDoubled + control->awayCollected} : Rate{};
        page << "<tr><td>" << Markup::Escape(group.Name()) << "</td><td>"
             << RateCell(group.day1, control ? &control->day1 : nullptr) << "</td><td>"
             << RateCell(group.day7, control ? &control->day7 : nullptr) << "</td><td>" << group.awayCollected
             << "</td><td>" << group.awayDoubled << "</td><td>"
             << Money(static_cast<double>(group.awayMoneyCollected)) << "</td><td>"
             << Money(static_cast<double>(group.awayMoneyDoubled)) << "</td><td>"
             << RateCell(doubled, control ? &controlDoubled : nullptr) << "</td></tr>";
    }
    page << "</table>";
    return page.str();
}
} // namespace

// The answers first (where players stop, what boosters bring, who comes back), then the funnel of
// every level and every offer.
std::string LiveReportPage::Render(const LiveReport& report, const std::string& storeName) {
    std::ostringstream page;
    // The styles are part of the page because it must stand alone. The class clear is set by
    // RateCell and MeanCell, and key by Legend, so a renamed class must change in both places.
    page << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Orbit Merge: players</title><style>"
            "body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:8px 0 "
            "24px}"
            "td,th{border:1px solid #ccc;padding:4px "
            "8px;text-align:right;vertical-align:top}th{background:#f3f3f3}"
            "td:first-child,th:first-child{text-align:left}.clear{color:#b00;font-weight:bold}"
            ".key{display:inline-block;width:12px;height:12px;margin-right:4px}</style></head><body>";
    page << "<h1>Orbit Merge: what players do</h1><p>" << report.events() << " events from "
         << Markup::Escape(storeName)
         << ". Simulated players (sim, paler bars) are the prediction; live ones are real. Each rate is set "
            "against the first variant of its source: difference in points with its 95 % interval in "
            "brackets, "
            "in red where the interval leaves out zero.</p>";
    page << Legend(report);
    // Worked out once and handed to both the chart and the table, so the two cover the same
    // levels.
    const std::vector<int> stops = StopLevels(report);
    page << StopsSvg(report, stops) << "<p><small>Paler: after winning the level. Groups of "
         << kChartedInstalls << " installs or more; the table below has every group.</small></p>"
         << AwayAndReturnTable(report) << BoosterIncomeTable(report);
    page << "<h2>Where players stop, by level</h2><p>Installs by the level of their last event.</p>"
         << StopsTable(report, stops) << "<h2>Funnels</h2>";
    // One chart per level the report lists, all of them ahead of the table with the exact numbers.
    for (int level : report.Levels())
        page << FunnelSvg(report, level) << "<br>";
    page << FunnelTable(report) << OffersTable(report) << "</body></html>\n";
    return page.str();
}
