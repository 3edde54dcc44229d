#pragma once
// `orbitmerge script FILE`: runs a scenario headless on the data directory (ScriptRunner).
class CommandLine;

namespace ScriptCommand {
void Add(CommandLine& line);
}
