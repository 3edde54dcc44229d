/*
 * Builds a report as one growing string of HTML: the adding methods append to _body in call order,
 * and Render wraps it in the page head and style. Text is escaped as it is added, so it must be
 * passed in plain. LineChart keeps no state; it returns SVG text that is meant to go through
 * Figure, which adds it as it stands.
 */
#include "app/core/sim/ReportPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

#include "app/core/Markup.h"
#include "app/core/sim/NiceStep.h"

namespace {
// Six significant digits without trailing zeros: 2.50 gives "2.5", 1234567 gives "1.23457e+06".
std::string Plain(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
} // namespace

ReportPage::ReportPage(std::string title) : _title(std::move(title)) {}

void ReportPage::Heading(const std::string& text) {
    _body += "<h2>" + Markup::Escape(text) + "</h2>\n";
}

void ReportPage::Paragraph(const std::string& text) {
    _body += "<p>" + Markup::Escape(text) + "</p>\n";
}

void ReportPage::Table(const std::vector<std::string>& header,
                       const std::vector<std::vector<std::string>>& rows) {
    _body += "<table>\n<tr>";
    for (const std::string& h : header)
        _body += "<th>" + Markup::Escape(h) + "</th>";
    _body += "</tr>\n";
    for (const auto& row : rows) {
        _body += "<tr>";
        for (const std::string& cell : row)
            _body += "<td>" + Markup::Escape(cell) + "</td>";
        _body += "</tr>\n";
    }
    _body += "</table>\n";
}

void ReportPage::Figure(const std::string& svg, const std::string& caption) {
    // Only the caption is escaped. The drawing must already be valid markup, with its own text
    // escaped.
    _body += "<figure>\n" + svg + "<figcaption>" + Markup::Escape(caption) + "</figcaption>\n</figure>\n";
}

// Changes nothing, so it can be called midway and again after more has been added.
std::string ReportPage::Render() const {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           Markup::Escape(_title) +
           "</title>\n<style>\n"
           "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:24px;color:#222;max-width:1240px}\n"
           "h1{font-size:24px}h2{font-size:19px;margin-top:28px}\n"
           "table{border-collapse:collapse;margin:8px 0}td,th{border:1px solid #bbb;padding:4px 10px;"
           "text-align:right;font-size:14px}th{background:#eee}td:first-child,th:first-child{text-align:left}"
           "\n"
           "figure{margin:8px 0}figcaption{font-size:13px;color:#555}svg{max-width:100%;height:auto}\n"
           "</style>\n</head>\n<body>\n<h1>" +
           Markup::Escape(_title) + "</h1>\n" + _body + "</body>\n</html>\n";
}

// Works in four steps: find the range of the points, widen it to a sensible axis, map values to
// pixels with X and Y, then write frame, ticks, lines and legend. The wide right margin holds the
// legend.
std::string ReportPage::LineChart(const Chart& chart, int width, int height) {
    const double left = 80, right = 190, top = 40, bottom = 56;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The minimums start at the largest double and xMax at the lowest, so the first point replaces
    // them, and a minimum still above its maximum means nothing was found. yMax starts at 0
    // because the linear axis does too.
    double xMin = std::numeric_limits<double>::max(), xMax = -xMin, yMin = xMin, yMax = 0;
    for (const Series& s : chart.series)
        for (const auto& [x, y] : s.points) {
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            // Zero and negative values have no logarithm, so they must not set the lower end of a
            // log axis.
            if (!chart.logY || y > 0) yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    if (xMin > xMax) xMin = 0, xMax = 1;
    // A single x would make X divide by zero. A lone point at 3 gets the range 2.5 to 3.5 and
    // lands in the middle.
    if (xMax - xMin < 1e-9) xMin -= 0.5, xMax += 0.5;
    if (yMin > yMax) yMin = 1, yMax = 1;
    double lo, hi;
    if (chart.logY) {
        // The log axis runs between whole powers of ten, at least one decade apart: values from 30
        // to 4500 give an axis from 10 to 10000.
        lo = std::pow(10.0, std::floor(std::log10(std::max(yMin, 1e-9))));
        hi = std::pow(10.0, std::ceil(std::log10(std::max(yMax, lo * 10))));
        if (hi <= lo) hi = lo * 10;
    } else {
        lo = 0;
        const double step = NiceStep(yMax > 0 ? yMax : 1, 5);
        // Leaves 5 % of headroom and rounds up to a whole step: a top value of 100 with a step of
        // 20 gives 105 / 20 = 5.25, so 6 steps and an axis to 120.
        hi = std::max(step, std::ceil(yMax * 1.05 / step) * step);
    }
    auto X = [&](double x) { return left + (x - xMin) / (xMax - xMin) * plotW; };
    // SVG counts y downwards, so the share is taken off the bottom edge. Values outside the axis
    // are drawn on its edge, which on a log axis puts zeros on the bottom line.
    auto Y = [&](double y) {
        double share =
            chart.logY ? (std::log10(std::max(y, lo)) - std::log10(lo)) / (std::log10(hi) - std::log10(lo))
                       : (y - lo) / (hi - lo);
        return top + plotH - std::clamp(share, 0.0, 1.0) * plotH;
    };
    auto label = chart.formatY ? chart.formatY : [](double v) { return Plain(v); };
    std::ostringstream svg;
    // Some numbers go straight into the stream; another global locale could write 1240 as "1,240"
    // and break the attributes.
    svg.imbue(std::locale::classic());
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << left << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">"
        << Markup::Escape(chart.title) << "</text>\n"
        << "<rect x=\"" << left << "\" y=\"" << top << "\" width=\"" << plotW << "\" height=\"" << plotH
        << "\" fill=\"#fafafa\" stroke=\"#999\"/>\n";
    std::vector<double> yTicks;
    if (chart.logY) {
        // The small tolerance keeps the top tick when repeated multiplying has drifted just past
        // hi.
        for (double d = lo; d <= hi * 1.0001; d *= 10)
            yTicks.push_back(d);
    } else {
        const double step = NiceStep(hi, 5);
        for (double v = 0; v <= hi * 1.0001; v += step)
            yTicks.push_back(v);
    }
    for (double v : yTicks)
        svg << "<line x1=\"" << left << "\" x2=\"" << left + plotW << "\" y1=\"" << Markup::Number(Y(v))
            << "\" y2=\"" << Markup::Number(Y(v)) << "\" stroke=\"#ddd\"/><text x=\"" << left - 8 << "\" y=\""
            << Markup::Number(Y(v) + 5) << "\" font-size=\"13\" text-anchor=\"end\">"
            << Markup::Escape(label(v)) << "</text>\n";
    const double xSpan = xMax - xMin;
    // With whole x values a short range would otherwise get ticks at fractions, such as half a
    // level.
    const double xStep = chart.wholeX ? std::max(1.0, NiceStep(xSpan, 8)) : NiceStep(xSpan, 8);
    // Starts at the first multiple of the step inside the range: from 3 with a step of 2, the
    // first tick is at 4.
    for (double x = std::ceil(xMin / xStep) * xStep; x <= xMax + 1e-9; x += xStep)
        svg << "<text x=\"" << Markup::Number(X(x)) << "\" y=\"" << Markup::Number(top + plotH + 20)
            << "\" font-size=\"13\" text-anchor=\"middle\">" << Plain(std::round(x * 100) / 100)
            << "</text>\n";
    svg << "<text x=\"" << Markup::Number(left + plotW / 2) << "\" y=\"" << height - 12
        << "\" font-size=\"14\" text-anchor=\"middle\">" << Markup::Escape(chart.xLabel) << "</text>\n"
        << "<text transform=\"translate(20," << Markup::Number(top + plotH / 2)
        << ") rotate(-90)\" font-size=\"14\" "
        << "text-anchor=\"middle\">" << Markup::Escape(chart.yLabel) << (chart.logY ? " (log scale)" : "")
        << "</text>\n";
    double legendY = top + 16;
    for (const Series& s : chart.series) {
        // A series without points draws no line but keeps its place in the legend.
        if (!s.points.empty()) {
            svg << "<polyline fill=\"none\" stroke=\"" << s.color << "\" stroke-width=\"2.5\""
                << (s.dashed ? " stroke-dasharray=\"8 5\"" : "") << " points=\"";
            for (const auto& [x, y] : s.points)
                svg << Markup::Number(X(x)) << "," << Markup::Number(Y(y)) << " ";
            svg << "\"/>\n";
            // Dots mark the single points only while there are few; beyond 40 the line stands
            // alone.
            if (s.points.size() <= 40)
                for (const auto& [x, y] : s.points)
                    svg << "<circle cx=\"" << Markup::Number(X(x)) << "\" cy=\"" << Markup::Number(Y(y))
                        << "\" r=\"4\" fill=\"" << s.color << "\"/>\n";
        }
        svg << "<line x1=\"" << Markup::Number(left + plotW + 14) << "\" x2=\""
            << Markup::Number(left + plotW + 38) << "\" y1=\"" << Markup::Number(legendY - 5) << "\" y2=\""
            << Markup::Number(legendY - 5) << "\" stroke=\"" << s.color << "\" stroke-width=\"3\""
            << (s.dashed ? " stroke-dasharray=\"6 4\"" : "") << "/><text x=\""
            << Markup::Number(left + plotW + 44) << "\" y=\"" << Markup::Number(legendY)
            << "\" font-size=\"13\">" << Markup::Escape(s.name) << "</text>\n";
        legendY += 22;
    }
    svg << "</svg>\n";
    return svg.str();
}
