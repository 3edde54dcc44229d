/*
 * Adds the report command to the command line and carries it out. Add binds the options to a
 * shared record, and Run later opens the store, reads it into a LiveReport, writes the files asked
 * for and prints a one-line summary.
 */
#include "app/core/live/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/core/CliValues.h"
#include "app/core/CommandLine.h"
#include "app/core/live/EventStore.h"
#include "app/core/live/LiveReport.h"
#include "app/core/live/LiveReportPage.h"

namespace {
// An empty html or json path means that output was not asked for.
struct ReportOptions {
    std::string db, html, json;
};

bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string temp = path + ".part";
    {
        // Binary mode keeps line ends as they are on every platform. The inner block closes the
        // file before the rename, which Windows would refuse on an open one.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

int Run(const ReportOptions& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(options.db, ec)) {
        std::cerr << "orbitmerge: report: no event store at " << options.db << '\n';
        return 1;
    }
    EventStore store;
    LiveReport report;
    std::string problem;
    // The order matters: Read needs the opened store, and problem holds the message of whichever
    // step failed.
    if (!store.Open(options.db, problem) || !report.Read(store, problem)) {
        std::cerr << "orbitmerge: report: cannot read " << options.db << ": " << problem << '\n';
        return 1;
    }
    // JSON goes first, so the page is not attempted after a failure reported here.
    if (!options.json.empty() && !WriteWhole(options.json, report.Json().dump(2) + "\n")) {
        std::cerr << "orbitmerge: report: cannot write " << options.json << '\n';
        return 1;
    }
    if (!options.html.empty() && !WriteWhole(options.html, LiveReportPage::Render(report, options.db))) {
        std::cerr << "orbitmerge: report: cannot write " << options.html << '\n';
        return 1;
    }
    std::cout << "report: " << report.events() << " events, " << report.groups().size() << " groups";
    for (const ReportGroup& group : report.groups())
        std::cout << "; " << group.Name() << ": " << group.installs << " installs";
    std::cout << '\n';
    return 0;
}
} // namespace

void ReportCommand::Add(CommandLine& line) {
    // The callback runs after Add has returned, so its copy of the shared pointer keeps the
    // options alive.
    auto options = std::make_shared<ReportOptions>();
    CLI::App& report =
        line.AddCommand("report", "the funnel, boosters and return of an event store, per variant",
                        [options] { return Run(*options); });
    CliValues::Text(report, "--db", options->db, "a file", "the event store (from collect or sim --events)")
        ->required();
    CliValues::Text(report, "--html", options->html, "a file", "the report as a page");
    CliValues::Text(report, "--json", options->json, "a file", "the report as JSON");
    report.footer(
        "Exit code: 0 written; 1 the store cannot be read or a file written; 2 on a bad command line.");
}
