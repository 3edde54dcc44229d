/*
 * Moves a whole save between a data directory and a text file. Both directions open the database
 * through one helper that refuses a save it cannot persist to, then let SaveCode build or apply
 * the code, and end with 0 or 1 and a line on `out` or `err`. Add wires them to the command line:
 * parsing fills a few shared values, and the command's action reads them afterwards to choose the
 * direction.
 */
#include "app/core/SaveCommand.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "app/core/CommandLine.h"
#include "platform/DataDirectory.h"
#include "platform/Database.h"
#include "platform/SaveCode.h"

using namespace orbit;

namespace {

// The save of the data directory, or null with the reason told.
std::unique_ptr<platform::Database> OpenSave(const std::string& dataDir, std::ostream& err) {
    const std::filesystem::path dir = platform::DataDirectory::Resolve(dataDir);
    if (dir.empty()) {
        err << "orbitmerge: no data directory is known (no --data-dir, $ORBITMERGE_DATA_DIR, $XDG_DATA_HOME "
               "or "
               "$HOME)\n";
        return nullptr;
    }
    auto database = platform::Database::Open(dir);
    // An opened database may still not be persistent. That counts as a failure here, so callers
    // need no check beyond null.
    if (!database->IsPersistent()) {
        err << "orbitmerge: the save in " << dir.string() << " cannot be used (see the message above)\n";
        return nullptr;
    }
    return database;
}

} // namespace

int SaveCommand::Export(const std::string& dataDir, const std::filesystem::path& file, std::ostream& out,
                        std::ostream& err) {
    auto database = OpenSave(dataDir, err);
    if (!database) return 1;
    const std::string code = platform::SaveCode::Export(*database);
    // Through a temporary file, so a failed write never leaves half a code under FILE.
    const std::filesystem::path temp = file.string() + ".part";
    {
        // The inner scope closes the stream before the rename, since some platforms refuse to
        // rename an open file. Truncating discards what an earlier run may have left under this
        // name.
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        stream << code << '\n';
        // Write errors can stay hidden in the stream's buffer, so it is flushed before its state
        // is tested.
        if (!stream.flush()) {
            err << "orbitmerge: cannot write " << temp.string() << '\n';
            return 1;
        }
    }
    std::error_code ec;
    // "a.txt" is written as "a.txt.part" in the same folder, so the rename stays within one file
    // system and replaces an existing FILE in one step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        err << "orbitmerge: cannot write " << file.string() << ": " << ec.message() << '\n';
        // This call overwrites `ec`, so the reason for the failed rename has to be printed first.
        std::filesystem::remove(temp, ec);
        return 1;
    }
    out << "orbitmerge: the save of " << database->DataDir().string() << " is in " << file.string() << " ("
        << code.size() << " characters)\n";
    return 0;
}

int SaveCommand::Import(const std::string& dataDir, const std::filesystem::path& file, std::ostream& out,
                        std::ostream& err) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        err << "orbitmerge: cannot read the save code " << file.string() << '\n';
        return 1;
    }
    // One byte past the limit is enough to refuse a huge file without reading all of it.
    std::string code(platform::SaveCode::MaxCodeBytes + 2, '\0');
    stream.read(code.data(), static_cast<std::streamsize>(code.size()));
    // A file shorter than the buffer puts the stream in a failed state, which is normal here. The
    // byte count tells what arrived, and cutting to it drops the zero padding.
    code.resize(static_cast<std::size_t>(stream.gcount()));
    auto database = OpenSave(dataDir, err);
    if (!database) return 1;
    const platform::SaveCode::Outcome outcome = platform::SaveCode::Import(*database, code);
    (outcome.ok ? out : err) << "orbitmerge: " << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}

void SaveCommand::Add(CommandLine& line) {
    // The callbacks run after Add has returned, so the parsed values live in shared pointers that
    // the lambdas copy. `line` is captured by reference and must outlive them.
    auto file = std::make_shared<std::string>();
    auto exporting = std::make_shared<bool>(false);
    CLI::App& save =
        line.AddCommand("save", "the whole save as one checked text code: export FILE, import FILE",
                        [&line, file, exporting] {
                            const std::string& dataDir = line.common().dataDir;
                            return *exporting ? Export(dataDir, *file, std::cout, std::cerr)
                                              : Import(dataDir, *file, std::cout, std::cerr);
                        });
    // Without exactly one subcommand the flag would stay false and the action would import from an
    // empty path.
    save.require_subcommand(1, 1);
    CLI::App* exportCommand =
        save.add_subcommand("export", "write the save of the data directory to FILE as a code");
    exportCommand->add_option("FILE", *file, "where the code goes")->required();
    exportCommand->callback([exporting] { *exporting = true; });
    CLI::App* importCommand = save.add_subcommand(
        "import", "replace the save with the code in FILE (the present one is backed up)");
    // Both subcommands fill the same string, which works because one command line can name just
    // one of them.
    importCommand->add_option("FILE", *file, "the code")->required();
    save.footer(
        "Exit code: 0 done; 1 when the save or the code cannot be used (nothing is changed); 2 on a bad "
        "command line.");
}
