#pragma once
// Reading a file named from outside (a scenario, a start or expected file, a save code, the remote
// values) into memory with a bound, so that /dev/zero or a huge file is refused after `maxBytes`
// instead of filling memory. Pipes and terminals are read like files; a directory is refused.
#include <cstddef>
#include <filesystem>
#include <string>

namespace orbit::platform {

class InputFile {
public:
    struct Read {
        bool ok = false;
        std::string text;
        std::string error;     // why not, for a message after the file's name ("it is a directory")
        bool tooLarge = false; // more than maxBytes: error names the bound
    };
    static Read ReadAll(const std::filesystem::path& path, std::size_t maxBytes);
    // "4 MiB", "512 KiB" or "300 bytes": a limit as a message names it.
    static std::string SizeText(std::size_t bytes);

    InputFile() = delete;
};

} // namespace orbit::platform
