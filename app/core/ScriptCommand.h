#pragma once
// `orbitmerge script FILE`: runs a scenario headless on the data directory (ScriptRunner).
class CommandLine;

namespace ScriptCommand {
// Another game holds the data directory: the script runs nothing and writes nothing there.
constexpr int HeldDataDirExitCode = 3;
void Add(CommandLine& line);
} // namespace ScriptCommand
