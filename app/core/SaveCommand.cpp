/*
 * Implements the save command, which carries a whole save out to a text code and back. Add
 * declares the command line and its handler calls Export or Import with the parsed choice. Both
 * find the data directory, open its database through OpenSave and return an exit code, with
 * reasons for failure going to the error stream. Export checks that a save exists before opening
 * anything, then hands the code to WriteCode, which picks the way of writing by the kind of file.
 * Import reads and checks the code first, so a code refused at that point leaves the data
 * directory unopened.
 */
#include "app/core/SaveCommand.h"

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "app/core/CommandLine.h"
#include "app/core/ScriptCommand.h"
#include "engine/Debug.h"
#include "platform/DataDirectory.h"
#include "platform/Database.h"
#include "platform/InputFile.h"
#include "platform/SaveCode.h"

using namespace orbit;
namespace fs = std::filesystem;

namespace {

// The save of the data directory, or null with the reason told and the exit code set.
std::unique_ptr<platform::Database> OpenSave(const fs::path& dir, std::ostream& err, int& exitCode) {
    // Set up front so that every failure but the held directory leaves 1. It is still 1 on
    // success, so callers may use it only when the result is null.
    exitCode = 1;
    // What the opening says about a game that runs on is wrong for a command: it is kept back and
    // told here in a command's words.
    std::unique_ptr<platform::Database> database;
    std::vector<std::string> said;
    {
        // The capture lives only in this block. Its lines are copied into a vector outside, so
        // they can be told after it has ended.
        LogCapture opening;
        database = platform::Database::Open(dir);
        for (const LogCapture::Line& line : opening.Lines())
            said.push_back(line.text);
    }
    // Tested before the captured lines are repeated, so in this case the user reads one message in
    // place of them.
    if (database->Origin() == platform::DatabaseOrigin::HeldByAnotherGame) {
        err << "orbitmerge: another game holds the data directory " << dir.string()
            << "; close it, then run the command again\n";
        exitCode = ScriptCommand::kHeldDataDirExitCode;
        return nullptr;
    }
    // Repeated on success too, and before the check below, whose text points to "the message
    // above".
    for (const std::string& line : said)
        err << "orbitmerge: " << line << '\n';
    if (!database->IsPersistent()) {
        err << "orbitmerge: the save in " << dir.string() << " cannot be used (see the message above)\n";
        return nullptr;
    }
    return database;
}

fs::path DataDir(const std::string& dataDir, std::ostream& err) {
    const fs::path dir = platform::DataDirectory::Resolve(dataDir);
    // An empty path is the sign of failure; both callers return 1 on it without a message of their
    // own.
    if (dir.empty())
        err << "orbitmerge: no data directory is known (no --data-dir, $ORBITMERGE_DATA_DIR, $XDG_DATA_HOME "
               "or $HOME)\n";
    return dir;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    // One write may take only part of the bytes. If the first of 10 bytes' writes takes 4, the
    // next starts at offset 4 and asks for 6. Empty input succeeds without a write.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before anything was written, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 counts as failure too, since trying again without progress could loop
        // forever.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A plain file is replaced through a temporary file beside it, so a failed write never leaves
// half a code under its name.
bool ReplaceFile(const fs::path& file, const std::string& bytes, std::ostream& err) {
    // "code.txt" gives "code.txt.part" in the same folder, which keeps the later rename within one
    // directory.
    const fs::path temp = file.string() + ".part";
    std::error_code ec;
    fs::remove(temp, ec); // a leftover, or a link planted there: never written through
    // O_EXCL makes the open fail if the name exists again after the removal, so the descriptor is
    // always for a file newly made here.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // The steps stop at the first failure. The fsync comes before the rename, so the final name is
    // not given to bytes that have yet to reach the disk.
    const bool written = fd >= 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    // Kept before close and remove, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!written) {
        err << "orbitmerge: cannot write " << temp.string() << ": " << std::strerror(error) << '\n';
        fs::remove(temp, ec);
        return false;
    }
    // On POSIX a rename replaces an existing target in one step: a reader finds either the old
    // file or the complete new one.
    fs::rename(temp, file, ec);
    if (ec) {
        err << "orbitmerge: cannot write " << file.string() << ": " << ec.message() << '\n';
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// A pipe or a terminal (/dev/null, /dev/stdout, a FIFO) is written to, never replaced.
bool WriteThrough(const fs::path& file, const std::string& bytes, std::ostream& err) {
    // Neither O_CREAT nor O_TRUNC is given, as the target already exists and is not a plain file.
    // Opening a FIFO this way waits until something opens it for reading. There is no fsync as in
    // ReplaceFile, because pipes do not support it.
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && WriteAll(fd, bytes);
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!written) err << "orbitmerge: cannot write " << file.string() << ": " << std::strerror(error) << '\n';
    return written;
}

// The code goes to FILE as what FILE is: a plain file (or none yet) is replaced whole, a link's
// target takes the code and the link stays, a pipe or character device is written to; anything
// else is refused.
bool WriteCode(const fs::path& file, const std::string& bytes, std::ostream& err) {
    struct stat link {};
    // lstat looks at the name itself, not at what a link leads to. When it fails, mostly because
    // nothing is there yet, ReplaceFile tries to create the file and reports the reason if it
    // can't.
    if (lstat(file.c_str(), &link) != 0) return ReplaceFile(file, bytes, err);
    struct stat info {};
    // stat follows the link, so failing here after lstat succeeded points to a link whose target
    // is gone.
    if (stat(file.c_str(), &info) != 0) {
        err << "orbitmerge: " << file.string()
            << " is a symbolic link to nothing; name a file to write the code to\n";
        return false;
    }
    if (S_ISREG(info.st_mode)) {
        std::error_code ec;
        // A rename onto a link would replace the link. With "latest" linked to "codes/a.txt", the
        // resolved path puts the temporary file at "codes/a.txt.part" and renames it over "a.txt",
        // leaving "latest" as it was.
        const fs::path target = S_ISLNK(link.st_mode) ? fs::canonical(file, ec) : file;
        return ReplaceFile(ec ? file : target, bytes, err);
    }
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) return WriteThrough(file, bytes, err);
    err << "orbitmerge: " << file.string() << " is "
        << (S_ISDIR(info.st_mode)   ? "a directory"
            : S_ISBLK(info.st_mode) ? "a block device"
                                    : "not a file")
        << "; the code goes to a plain file, a pipe or a terminal\n";
    return false;
}

} // namespace

int SaveCommand::Export(const std::string& dataDir, const fs::path& file, std::ostream& out,
                        std::ostream& err) {
    const fs::path dir = DataDir(dataDir, err);
    if (dir.empty()) return 1;
    std::error_code ec;
    // Nothing is made for a folder without a save: its code would wipe whatever it is imported into.
    if (!fs::exists(fs::symlink_status(dir / platform::Database::kFileName, ec))) {
        err << "orbitmerge: no save in " << dir.string() << " (check --data-dir); nothing was exported\n";
        return 1;
    }
    int exitCode = 1;
    auto database = OpenSave(dir, err, exitCode);
    if (!database) return exitCode;
    const platform::SaveCode::Encoded encoded = platform::SaveCode::Export(*database);
    if (!encoded.ok()) {
        err << "orbitmerge: the save of " << dir.string() << " cannot be exported: " << encoded.error << '\n';
        return 1;
    }
    // The line end is added only to the file; the count reported below is that of the code alone.
    if (!WriteCode(file, encoded.code + '\n', err)) return 1;
    out << "orbitmerge: the save of " << dir.string() << " is in " << file.string() << " ("
        << encoded.code.size() << " characters)\n";
    return 0;
}

int SaveCommand::Import(const std::string& dataDir, const fs::path& file, bool force, std::ostream& out,
                        std::ostream& err) {
    // A code and the line end after it; anything longer is no code of ours.
    constexpr std::size_t kMost = platform::SaveCode::kMaxCodeBytes + 2;
    // The limit has two bytes beyond the longest code, enough for "\n" or "\r\n".
    const platform::InputFile::Read read = platform::InputFile::ReadAll(file, kMost);
    if (read.tooLarge) {
        err << "orbitmerge: " << file.string() << " is no save code: it is larger than "
            << platform::InputFile::SizeText(platform::SaveCode::kMaxCodeBytes) << " (a code has at most "
            << platform::SaveCode::kMaxCodeBytes << " characters). Nothing was changed.\n";
        return 1;
    }
    if (!read.ok) {
        err << "orbitmerge: cannot read the save code " << file.string() << ": " << read.error << '\n';
        return 1;
    }
    const platform::SaveCode::Decoded decoded = platform::SaveCode::Decode(read.text);
    // Decoded here only to ask about progress. A code that fails to decode is not refused at this
    // point: its text goes on to SaveCode::Import, and the user reads that outcome's message.
    if (decoded.ok && platform::SaveCode::HoldsNoProgress(decoded.rows) && !force) {
        err << "orbitmerge: the code in " << file.string()
            << " holds no progress at all; importing it would replace the save with a fresh game. Add "
               "--force "
               "to do so. Nothing was changed.\n";
        return 1;
    }
    const fs::path dir = DataDir(dataDir, err);
    if (dir.empty()) return 1;
    int exitCode = 1;
    auto database = OpenSave(dir, err, exitCode);
    if (!database) return exitCode;
    const platform::SaveCode::Outcome outcome = platform::SaveCode::Import(*database, read.text);
    (outcome.ok ? out : err) << "orbitmerge: " << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}

void SaveCommand::Add(CommandLine& line) {
    struct Choice {
        std::string file;
        std::string chosen; // "export", "import", or empty
        std::vector<std::string> words;
        bool force = false;
    };
    // The options and callbacks use this after Add has returned, so it lives on the heap and the
    // lambdas share its ownership. A local variable would be gone by the time the command line is
    // parsed. Both subcommands write to the same file field, which works because at most one of
    // them can be given.
    auto choice = std::make_shared<Choice>();
    CLI::App& save = line.AddCommand(
        "save", "the whole save as one checked text code: export FILE, import FILE", [&line, choice] {
            // Read when the command runs, not when Add is called, since the option has no parsed
            // value before then.
            const std::string& dataDir = line.SessionOptions().dataDir;
            if (choice->chosen == "export") return Export(dataDir, choice->file, std::cout, std::cerr);
            if (choice->chosen == "import")
                return Import(dataDir, choice->file, choice->force, std::cout, std::cerr);
            std::cerr << "orbitmerge: save "
                      << (choice->words.empty() ? std::string("needs a command")
                                                : "has no command \"" + choice->words.front() + "\"")
                      << ": use save export FILE or save import FILE\n";
            return CommandLine::kUsageExitCode;
        });
    // Zero subcommands are allowed so that a bare "save" or a mistyped word reaches the handler.
    // "save exprot" leaves "exprot" in words and is answered with: has no command "exprot".
    save.require_subcommand(0, 1);
    // The empty group name keeps this option out of the help text.
    save.add_option("WORD", choice->words, "")->group(""); // a word that is no command, to name it
    CLI::App* exportCommand =
        save.add_subcommand("export", "write the save of the data directory to FILE as a code");
    exportCommand
        ->add_option("FILE", choice->file, "where the code goes (a plain file, a pipe or a terminal)")
        ->required();
    exportCommand->callback([choice] { choice->chosen = "export"; });
    CLI::App* importCommand = save.add_subcommand(
        "import", "replace the save with the code in FILE (the present one is backed up)");
    importCommand->add_option("FILE", choice->file, "the code")->required();
    importCommand->add_flag("--force", choice->force, "import a code that holds no progress at all");
    importCommand->callback([choice] { choice->chosen = "import"; });
    save.footer(
        "Exit code: 0 done; 1 when the save or the code cannot be used (nothing is changed); 2 on a bad "
        "command line; 3 when another game holds the data directory.");
}
