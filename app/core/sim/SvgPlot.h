#pragma once
// A small SVG chart: panels stacked over one shared x axis of game time, each with a logarithmic
// or linear y axis, lines, point markers and a legend; vertical rules (with labels) cross every
// panel, shaded spans too. Meant to be read at a glance: labelled axes, gridlines, text of 13 px and more.
#include <string>
#include <utility>
#include <vector>

class SvgPlot {
public:
    struct Point {
        double x = 0, y = 0;
    };
    struct Line {
        std::string color;
        std::vector<Point> points;
        double width = 2;
        bool dashed = false;
        std::string label; // drawn at the line's end when set
    };
    struct Marker {
        double x = 0, y = 0;
        std::string color;
        std::string tooltip;
    };
    struct Rule {
        double x = 0;
        std::string label;
        std::string color = "#444";
    };
    // A stretch of time shaded across every panel, labelled on the first.
    struct Span {
        double from = 0, to = 0;
        std::string label;
        std::string color = "#444";
    };
    struct Panel {
        std::string title;
        std::string yLabel;
        bool logY = true;
        std::vector<Line> lines;
        std::vector<Marker> markers;
    };
    using LegendEntry = std::pair<std::string, std::string>; // label, colour

    std::string title;
    std::string subtitle;
    std::string xLabel = "game time (h:mm)";
    std::vector<Panel> panels;
    std::vector<Rule> rules;
    std::vector<Span> spans;
    std::vector<LegendEntry> lineLegend;   // what the line colours mean
    std::vector<LegendEntry> markerLegend; // what the marker colours mean

    std::string Render(int width = 1200, int panelHeight = 330) const;

    static std::string TimeLabel(double seconds); // 0:05, 1:30 (hours:minutes)
    static std::string ValueLabel(double value);  // 1, 10, 100, 1k, 10k, 1M ...
};
