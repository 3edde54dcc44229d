/*
 * Picks the data directory from the first source that yields one: the explicit argument, the
 * program's own variable, the XDG data home, then the home directory. Resolve only computes a
 * path; Create makes it on disk and reports failure through its result and the optional error
 * text.
 */
#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace orbit::platform {
namespace fs = std::filesystem;

namespace {
// Unset and empty variables both come back as an empty string, so the callers treat them alike.
std::string Value(const DataDirectory::EnvLookup& env, const char* name) {
    const char* value = env ? env(name) : std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFromPasswordFile() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into the local buffer, so it is copied into the returned string before the
    // buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}
} // namespace

fs::path DataDirectory::Resolve(const std::string& explicitDir, const EnvLookup& env) {
    if (!explicitDir.empty()) return fs::path(explicitDir);
    if (const std::string own = Value(env, "ORBITMERGE_DATA_DIR"); !own.empty()) return fs::path(own);
    // A relative XDG_DATA_HOME is passed over, and the search goes on to HOME.
    if (const std::string xdg = Value(env, "XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "orbitmerge";
    std::string home = Value(env, "HOME");
    // The password file is read only when no lookup was supplied, so a supplied one fully decides
    // the result.
    if (home.empty() && !env) home = HomeFromPasswordFile();
    if (home.empty()) return {};
    return fs::path(home) / ".local" / "share" / "orbitmerge";
}

bool DataDirectory::Create(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (dir.empty()) {
        if (error) *error = "no data directory is known";
        return false;
    }
    // The return value is ignored because it is false for a directory that already exists; the
    // error code and is_directory decide instead.
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec)) return true;
    if (error)
        *error = "cannot create the data directory " + dir.string() + " (" +
                 (ec ? ec.message() : "not a directory") + ")";
    return false;
}

} // namespace orbit::platform
