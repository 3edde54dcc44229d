/*
 * Builds one SVG document as text from the panels, rules, spans and legends the caller has filled
 * in. Rendering first finds one time range over everything drawn, then gives each panel its own
 * value axis and writes its elements from back to front, since SVG paints later elements over
 * earlier ones. Times and values become pixels through two mappings, one shared by the panels and
 * one made anew for each. The legends come last, in the margin right of the plot.
 */
#include "app/core/sim/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

#include "app/core/Markup.h"
#include "app/core/sim/NiceStep.h"

namespace {
constexpr int kLeft = 90;   // room for the y labels
constexpr int kRight = 200; // room for the legend
constexpr int kTop = 70;    // title
constexpr int kGap = 60;    // between panels
constexpr int kBottom = 60; // x labels

// Picks the first step that cuts the span into ten parts or fewer: 5400 s gives 600, as 5400 / 300
// is 18 but 5400 / 600 is 9. Past ten days the step is a whole number of days, so 20 days give a
// step of 2 days. The table must stay in rising order.
double NiceTimeStep(double span) {
    static const double kSteps[] = {10,   30,   60,   120,   300,   600,   900,
                                    1800, 3600, 7200, 10800, 21600, 43200, 86400};
    for (double step : kSteps)
        if (span / step <= 10) return step;
    return 86400 * std::ceil(span / 86400 / 10);
}

// Maps values to pixels for one panel. `high` must be above `low`, and on a log axis `low` must be
// positive, or the divisions in Pixel have no meaning.
struct YAxis {
    bool log = true;
    double low = 1, high = 10;  // values (log: positive)
    double top = 0, bottom = 0; // pixels

    double Pixel(double value) const {
        double share;
        if (log) {
            // Zero and negative values have no logarithm, so they are raised to `low` and land on
            // the panel's lower edge.
            const double v = std::max(value, low);
            share = (std::log10(v) - std::log10(low)) / (std::log10(high) - std::log10(low));
        } else {
            share = (value - low) / (high - low);
        }
        // Values outside the axis are drawn on its edge rather than over a neighbouring panel.
        share = std::clamp(share, 0.0, 1.0);
        // SVG's y grows downwards, so a larger share gives a smaller pixel. With low 1, high 1000,
        // top 94 and bottom 400, the value 10 has a share of 1/3 and lands at 400 - 102 = 298.
        return bottom - share * (bottom - top);
    }
};
} // namespace

std::string SvgPlot::TimeLabel(double seconds) {
    // Rounds to the nearest whole minute before splitting into hours and minutes, so the minutes
    // part stays below 60: 5400 s is 90 minutes and reads "1:30".
    const long long minutes = std::llround(seconds / 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

std::string SvgPlot::ValueLabel(double value) {
    char text[32];
    // The unit is chosen by magnitude, so a negative value is shortened like a positive one: -1500
    // reads "-1.5k".
    const double a = std::fabs(value);
    // Writes into `text`, without decimals when the scaled value is whole and with one otherwise:
    // 2000 gives "2k", 2500 gives "2.5k".
    auto trim = [&](double v, const char* unit) {
        if (v == std::floor(v))
            std::snprintf(text, sizeof text, "%.0f%s", v, unit);
        else
            std::snprintf(text, sizeof text, "%.1f%s", v, unit);
    };
    if (a >= 1e9)
        trim(value / 1e9, "B");
    else if (a >= 1e6)
        trim(value / 1e6, "M");
    else if (a >= 1e3)
        trim(value / 1e3, "k");
    else
        trim(value, "");
    return text;
}

std::string SvgPlot::Render(int width, int panelHeight) const {
    // Counts at least one panel, so a chart without panels still has a positive height: 70 + 330 +
    // 60 = 460 at the default panel height. Two panels take 70 + 660 + 60 + 60 = 850.
    const int count = std::max<int>(1, static_cast<int>(panels.size()));
    const int height = kTop + count * panelHeight + (count - 1) * kGap + kBottom;
    const double plotLeft = kLeft, plotRight = width - kRight;

    // The shared x range: everything drawn.
    double xMax = 0;
    // Line points, markers, rules and the ends of spans all widen the range, so nothing falls
    // beyond the right edge. The range starts at 0 whatever the data.
    for (const Panel& panel : panels) {
        for (const Line& line : panel.lines)
            for (const Point& p : line.points)
                xMax = std::max(xMax, p.x);
        for (const Marker& m : panel.markers)
            xMax = std::max(xMax, m.x);
    }
    for (const Rule& rule : rules)
        xMax = std::max(xMax, rule.x);
    for (const Span& span : spans)
        xMax = std::max(xMax, span.to);
    // X divides by xMax, so a chart with nothing after time 0 gets a range of one minute.
    if (xMax <= 0) xMax = 60;
    const double xStep = NiceTimeStep(xMax);
    // Rounds the range up to whole steps, so the last grid line falls on the plot's right edge. A
    // span of 5000 s has a step of 600 and becomes 5400; at width 1200, X(2700) is then 90 + 0.5 *
    // 910 = 545.
    xMax = std::ceil(xMax / xStep) * xStep;
    auto X = [&](double x) { return plotLeft + x / xMax * (plotRight - plotLeft); };

    std::ostringstream svg;
    // The global locale might group digits or use a decimal comma, turning a width of 1200 into
    // "1,200", which is not a valid SVG number.
    svg.imbue(std::locale::classic());
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"30\" font-size=\"20\" font-weight=\"bold\">"
        << Markup::Escape(title) << "</text>\n";
    if (!subtitle.empty())
        svg << "<text x=\"" << kLeft << "\" y=\"52\" font-size=\"14\" fill=\"#555\">"
            << Markup::Escape(subtitle) << "</text>\n";

    for (int index = 0; index < static_cast<int>(panels.size()); ++index) {
        const Panel& panel = panels[index];
        YAxis y;
        y.log = panel.logY;
        // The 24 px above the frame hold the panel's title. The first panel's frame runs from 94
        // to 400 at the default height.
        y.top = kTop + index * (panelHeight + kGap) + 24;
        y.bottom = kTop + index * (panelHeight + kGap) + panelHeight;
        // vMin starts at the largest double so that the first value counted replaces it; if none
        // is counted it stays above vMax, which is tested below.
        double vMin = std::numeric_limits<double>::max(), vMax = 0;
        for (const Line& line : panel.lines)
            for (const Point& p : line.points) {
                // A log axis leaves zero and negative values out of its minimum; Pixel still draws
                // them, on the lower edge.
                if (!y.log || p.y > 0) vMin = std::min(vMin, p.y);
                vMax = std::max(vMax, p.y);
            }
        for (const Marker& m : panel.markers) {
            if (!y.log || m.y > 0) vMin = std::min(vMin, m.y);
            vMax = std::max(vMax, m.y);
        }
        // No value set the minimum: the panel is empty, or a log panel holds nothing positive.
        // Both ends become 1 so that an axis can still be made.
        if (vMin > vMax) vMin = vMax = 1;
        if (y.log) {
            // Widens a log axis to whole powers of ten, with the lower end never under 1: values
            // from 30 to 4500 give an axis from 10 to 10000.
            y.low = std::pow(10.0, std::floor(std::log10(std::max(vMin, 1.0))));
            y.high = std::pow(10.0, std::ceil(std::log10(std::max(vMax, 10.0))));
            // Values that all equal one power of ten, say 100, would give an axis from 100 to 100
            // and a division by zero in Pixel; the upper end becomes 1000.
            if (y.high <= y.low) y.high = y.low * 10;
        } else {
            // A linear axis starts at 0, not at the smallest value, and reaches at least one step
            // up, so its height is not zero when vMax is 0.
            y.low = 0;
            const double step = NiceStep(vMax, 6);
            y.high = std::max(step, std::ceil(vMax / step) * step);
        }

        svg << "<text x=\"" << kLeft << "\" y=\"" << Markup::Number(y.top - 8)
            << "\" font-size=\"16\" font-weight=\"bold\">" << Markup::Escape(panel.title) << "</text>\n";
        svg << "<rect x=\"" << plotLeft << "\" y=\"" << Markup::Number(y.top) << "\" width=\""
            << Markup::Number(plotRight - plotLeft) << "\" height=\"" << Markup::Number(y.bottom - y.top)
            << "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
        // Horizontal grid and y labels.
        auto yTick = [&](double value, bool major) {
            const double py = y.Pixel(value);
            svg << "<line x1=\"" << plotLeft << "\" x2=\"" << plotRight << "\" y1=\"" << Markup::Number(py)
                << "\" y2=\"" << Markup::Number(py) << "\" stroke=\"" << (major ? "#ccc" : "#eee")
                << "\"/>\n";
            if (major)
                svg << "<text x=\"" << plotLeft - 8 << "\" y=\"" << Markup::Number(py + 5)
                    << "\" font-size=\"13\" text-anchor=\"end\">" << ValueLabel(value) << "</text>\n";
        };
        if (y.log) {
            // The factor 1.0001 keeps rounding in the repeated multiplication from dropping the
            // topmost line.
            for (double decade = y.low; decade <= y.high * 1.0001; decade *= 10) {
                yTick(decade, true);
                // The fainter lines at 2 and 5 times a decade stop before the top one, where they
                // would pass the axis end and be clamped onto its edge.
                if (decade < y.high)
                    for (double m : {2.0, 5.0})
                        yTick(decade * m, false);
            }
        } else {
            const double step = NiceStep(y.high, 6);
            for (double v = 0; v <= y.high * 1.0001; v += step)
                yTick(v, true);
        }
        // Vertical grid.
        for (double t = 0; t <= xMax * 1.0001; t += xStep)
            svg << "<line x1=\"" << Markup::Number(X(t)) << "\" x2=\"" << Markup::Number(X(t)) << "\" y1=\""
                << Markup::Number(y.top) << "\" y2=\"" << Markup::Number(y.bottom)
                << "\" stroke=\"#e4e4e4\"/>\n";
        // y axis label, turned.
        const double mid = (y.top + y.bottom) / 2;
        // Moves the origin to the label's place first and turns about it second; the other order
        // would swing the label away from the panel's middle.
        svg << "<text transform=\"translate(22," << Markup::Number(mid)
            << ") rotate(-90)\" font-size=\"14\" text-anchor=\"middle\">" << Markup::Escape(panel.yLabel)
            << (y.log ? " (log scale)" : "") << "</text>\n";
        // Spans under the lines, their labels over them.
        for (const Span& span : spans) {
            // At least 1 px wide, so a span of no length, or one too short for the scale, stays
            // visible.
            svg << "<rect x=\"" << Markup::Number(X(span.from)) << "\" y=\"" << Markup::Number(y.top)
                << "\" width=\"" << Markup::Number(std::max(1.0, X(span.to) - X(span.from))) << "\" height=\""
                << Markup::Number(y.bottom - y.top) << "\" fill=\"" << span.color
                << "\" fill-opacity=\"0.12\" stroke=\"" << span.color << "\" stroke-opacity=\"0.5\"/>\n";
        }
        // Lines.
        for (const Line& line : panel.lines) {
            // Also guards points.back() below, which needs a point.
            if (line.points.empty()) continue;
            svg << "<polyline fill=\"none\" stroke=\"" << line.color << "\" stroke-width=\""
                << Markup::Number(line.width) << "\"" << (line.dashed ? " stroke-dasharray=\"8 5\"" : "")
                << " points=\"";
            for (const Point& p : line.points)
                svg << Markup::Number(X(p.x)) << "," << Markup::Number(y.Pixel(p.y)) << " ";
            svg << "\"/>\n";
            if (!line.label.empty()) {
                const Point& last = line.points.back();
                svg << "<text x=\"" << Markup::Number(X(last.x) - 4) << "\" y=\""
                    << Markup::Number(y.Pixel(last.y) - 6)
                    << "\" font-size=\"13\" text-anchor=\"end\" fill=\"" << line.color << "\">"
                    << Markup::Escape(line.label) << "</text>\n";
            }
        }
        for (const Marker& m : panel.markers) {
            // The tooltip sits in a group around the dot: simple renderers skip a dot with children.
            svg << "<g>";
            if (!m.tooltip.empty()) svg << "<title>" << Markup::Escape(m.tooltip) << "</title>";
            svg << "<circle cx=\"" << Markup::Number(X(m.x)) << "\" cy=\"" << Markup::Number(y.Pixel(m.y))
                << "\" r=\"3.5\" fill=\"" << m.color << "\" stroke=\"white\" stroke-width=\"0.8\"/></g>\n";
        }
        for (const Span& span : spans) {
            // The white outline is painted before the fill, which keeps the label readable over
            // the lines it crosses.
            if (index == 0 && !span.label.empty())
                svg << "<text x=\"" << Markup::Number((X(span.from) + X(span.to)) / 2) << "\" y=\""
                    << Markup::Number((y.top + y.bottom) / 2)
                    << "\" font-size=\"13\" text-anchor=\"middle\" fill=\"" << span.color
                    << "\" stroke=\"white\" stroke-width=\"3\" paint-order=\"stroke\">"
                    << Markup::Escape(span.label) << "</text>\n";
        }
        // Rules across the panel; labels on the first panel only.
        for (std::size_t r = 0; r < rules.size(); ++r) {
            // The label's baseline is 12 px above the panel's bottom for an even r and 30 px for
            // an odd one; rules without a label count in r too.
            const Rule& rule = rules[r];
            svg << "<line x1=\"" << Markup::Number(X(rule.x)) << "\" x2=\"" << Markup::Number(X(rule.x))
                << "\" y1=\"" << Markup::Number(y.top) << "\" y2=\"" << Markup::Number(y.bottom)
                << "\" stroke=\"" << rule.color << "\" stroke-width=\"1.5\" stroke-dasharray=\"5 4\"/>\n";
            // Left of the rule, inside the panel, every other one a line lower so neighbours do not overlap.
            if (index == 0 && !rule.label.empty())
                svg << "<text x=\"" << Markup::Number(X(rule.x) - 6) << "\" y=\""
                    << Markup::Number(y.bottom - 12 - 18.0 * static_cast<double>(r % 2))
                    << "\" font-size=\"13\" font-weight=\"bold\" text-anchor=\"end\" fill=\"" << rule.color
                    << "\">" << Markup::Escape(rule.label) << "</text>\n";
        }
        // x labels under every panel.
        for (double t = 0; t <= xMax * 1.0001; t += xStep)
            svg << "<text x=\"" << Markup::Number(X(t)) << "\" y=\"" << Markup::Number(y.bottom + 18)
                << "\" font-size=\"13\" text-anchor=\"middle\">" << TimeLabel(t) << "</text>\n";
    }
    // Computed again here because each panel's axis ends with its loop pass. Using count rather
    // than panels.size() keeps it right with no panels.
    const double lastBottom = kTop + (count - 1) * (panelHeight + kGap) + panelHeight;
    svg << "<text x=\"" << Markup::Number((plotLeft + plotRight) / 2) << "\" y=\""
        << Markup::Number(lastBottom + 42) << "\" font-size=\"14\" text-anchor=\"middle\">"
        << Markup::Escape(xLabel) << "</text>\n";

    // Legends at the right.
    double ly = kTop + 30;
    // Both legends share `ly` by reference, so a second call goes on below the first. Starting at
    // 100, two line entries sit at 100 and 121, the heading at 154 and the first dot at 175.
    auto legend = [&](const std::vector<LegendEntry>& entries, bool dots) {
        for (const LegendEntry& e : entries) {
            const double lx = plotRight + 18;
            if (dots)
                svg << "<circle cx=\"" << Markup::Number(lx + 10) << "\" cy=\"" << Markup::Number(ly - 5)
                    << "\" r=\"5\" fill=\"" << e.second << "\"/>\n";
            else
                svg << "<line x1=\"" << Markup::Number(lx) << "\" x2=\"" << Markup::Number(lx + 22)
                    << "\" y1=\"" << Markup::Number(ly - 5) << "\" y2=\"" << Markup::Number(ly - 5)
                    << "\" stroke=\"" << e.second << "\" stroke-width=\"3\"/>\n";
            svg << "<text x=\"" << Markup::Number(lx + 30) << "\" y=\"" << Markup::Number(ly)
                << "\" font-size=\"13\">" << Markup::Escape(e.first) << "</text>\n";
            ly += 21;
        }
    };
    legend(lineLegend, false);
    if (!markerLegend.empty()) {
        ly += 12;
        svg << "<text x=\"" << Markup::Number(plotRight + 18) << "\" y=\"" << Markup::Number(ly)
            << "\" font-size=\"13\" font-weight=\"bold\">purchases</text>\n";
        ly += 21;
        legend(markerLegend, true);
    }
    svg << "</svg>\n";
    return svg.str();
}
