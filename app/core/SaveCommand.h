#pragma once
// `orbitmerge save export FILE` / `orbitmerge save import FILE`: the whole save of the data
// directory as one checked text code (platform/SaveCode.h). Export writes the code to FILE; import
// reads one from FILE, keeps a backup of the present save and replaces it, or refuses the code
// with the reason and changes nothing; a code that holds no progress at all needs --force. Export
// refuses a data directory without a save rather than make one. Run them while the game is closed.
#include <filesystem>
#include <ostream>
#include <string>

class CommandLine;

namespace SaveCommand {
void Add(CommandLine& line);

// Exit codes: 0 done; 1 the save or the code could not be used (the reason goes to `err`); 3
// another game holds the data directory.
int Export(const std::string& dataDir, const std::filesystem::path& file, std::ostream& out,
           std::ostream& err);
int Import(const std::string& dataDir, const std::filesystem::path& file, bool force, std::ostream& out,
           std::ostream& err);
} // namespace SaveCommand
