#pragma once
// The report as one self-contained page (inline SVG, no scripts): per level the funnel of every
// group as bars (simulated players beside real ones, variant beside variant), then the tables of
// the funnel with each rate against its control, where players stop, the time to a win, the
// boosters, the away earnings and the return on day 1 and day 7.
#include <string>

class LiveReport;

class LiveReportPage {
public:
    static std::string Render(const LiveReport& report, const std::string& storeName);

    LiveReportPage() = delete;
};
