#pragma once
// `orbitmerge report --db FILE [--html F] [--json F]`: reads an event store (the collector's, or the
// one `sim --players N --events FILE` writes) and writes the report (LiveReport.h) as a page and as
// JSON. Each file is written through a temporary one, so a failure never leaves half a report.
class CommandLine;

namespace ReportCommand {
void Add(CommandLine& line);
} // namespace ReportCommand
