#pragma once
// Where the game keeps save.db, analytics.jsonl and remote-config.json:
//   --data-dir DIR, else $ORBITMERGE_DATA_DIR, else $XDG_DATA_HOME/orbitmerge,
//   else ~/.local/share/orbitmerge.
// Empty variables count as unset; a relative XDG_DATA_HOME is ignored, as the XDG rules ask.
#include <filesystem>
#include <functional>
#include <string>

namespace orbit::platform {

class DataDirectory {
public:
    using EnvLookup = std::function<const char*(const char*)>;

    // Empty when nothing names a directory (no HOME at all): the caller runs in memory.
    static std::filesystem::path Resolve(const std::string& explicitDir, const EnvLookup& env = {});
    // Creates the directory and its parents; false with a message naming the reason otherwise.
    static bool Create(const std::filesystem::path& dir, std::string* error = nullptr);
};

} // namespace orbit::platform
