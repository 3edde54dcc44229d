/*
 * Renders a small plot of two panels to an SVG string and searches that text for labels and
 * element counts, then checks the static time and value formatters on their own.
 */
#include <gtest/gtest.h>

#include "app/core/sim/SvgPlot.h"

namespace {
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(SvgPlot, DrawsLabelledPanelsOverOneTimeAxis) {
    SvgPlot plot;
    plot.title = "Pacing <greedy & co>";
    SvgPlot::Panel money;
    money.title = "Money";
    money.yLabel = "money";
    money.lines.push_back({"#123456", {{0, 0}, {300, 5000}, {600, 2000000}}, 2, false, "level 1"});
    money.markers.push_back({120, 75, "#e6ab02", "add ball"});
    // The copy carries the line and the marker along, so the two panels together must give two
    // polylines and two circles.
    SvgPlot::Panel income = money;
    income.title = "Income";
    income.logY = false;
    plot.panels = {money, income};
    plot.rules.push_back({600, "level 1 won", "#123456"});
    plot.lineLegend.push_back({"level 1", "#123456"});
    const std::string svg = plot.Render();

    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("Pacing &lt;greedy &amp; co&gt;"), std::string::npos);
    EXPECT_NE(svg.find(">1M<"), std::string::npos) << "log ticks by decade up to the top value";
    EXPECT_NE(svg.find(">10M<"), std::string::npos);
    EXPECT_NE(svg.find("(log scale)"), std::string::npos);
    EXPECT_NE(svg.find(">0:10<"), std::string::npos) << "time ticks as hours:minutes";
    EXPECT_EQ(Count(svg, "<polyline"), 2);
    EXPECT_EQ(Count(svg, "<circle"), 2);
    EXPECT_EQ(Count(svg, ">level 1 won<"), 1) << "a rule is labelled once";
    EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(SvgPlot, Labels) {
    EXPECT_EQ(SvgPlot::TimeLabel(0), "0:00");
    // 5400 s is 90 minutes, so the label reads one hour and thirty minutes.
    EXPECT_EQ(SvgPlot::TimeLabel(5400), "1:30");
    EXPECT_EQ(SvgPlot::ValueLabel(1000), "1k");
    EXPECT_EQ(SvgPlot::ValueLabel(2500000), "2.5M");
    EXPECT_EQ(SvgPlot::ValueLabel(50), "50");
}
