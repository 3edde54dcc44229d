#pragma once
// One self-contained HTML page (inline SVG and CSS, no scripts, nothing fetched): headings,
// paragraphs, tables and figures, for the reports of `sim --html` and `tune --report`.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ReportPage {
public:
    struct Series {
        std::string name;
        std::string color;
        bool dashed = false;
        std::vector<std::pair<double, double>> points; // x, y
    };
    struct Chart {
        std::string title;
        std::string xLabel;
        std::string yLabel;
        bool logY = false;
        bool wholeX = true;                         // x ticks at whole numbers (levels, evaluations)
        std::function<std::string(double)> formatY; // tick labels; default: the number
        std::vector<Series> series;
    };

    explicit ReportPage(std::string title);

    void Heading(const std::string& text);
    void Paragraph(const std::string& text);
    void Table(const std::vector<std::string>& header, const std::vector<std::vector<std::string>>& rows);
    // An SVG drawing, as text, with a caption under it.
    void Figure(const std::string& svg, const std::string& caption);

    std::string Render() const;

    static std::string LineChart(const Chart& chart, int width = 720, int height = 360);

private:
    std::string _title;
    std::string _body;
};
