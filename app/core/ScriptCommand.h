#pragma once
// `orbitmerge script FILE`: runs a scenario headless on the data directory (ScriptRunner).
#include <cstddef>

class CommandLine;

namespace ScriptCommand {
// Another game holds the data directory: the script runs nothing and writes nothing there.
constexpr int kHeldDataDirExitCode = 3;
// Far beyond any scenario; /dev/zero or a huge file is refused at this size.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
void Add(CommandLine& line);
} // namespace ScriptCommand
