/*
 * Registers the `script` subcommand, whose callback reads the whole scenario into memory, starts a
 * session and hands both to a ScriptRunner. An unreadable file ends it before a session exists,
 * and a data directory held elsewhere ends it before the first line runs. Otherwise the runner's
 * result is the exit code.
 */
#include "app/core/ScriptCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <sstream>

#include "app/core/CommandLine.h"
#include "app/core/ScriptRunner.h"
#include "platform/InputFile.h"

void ScriptCommand::Add(CommandLine& line) {
    // Shared because the callback and the FILE option use the same string after Add has returned;
    // the callback's copy of the pointer keeps it alive.
    auto path = std::make_shared<std::string>();
    CLI::App& script =
        line.AddCommand("script", "run a scenario headless, print what it asks for", [&line, path] {
            const orbit::platform::InputFile::Read read =
                orbit::platform::InputFile::ReadAll(*path, kMaxScriptBytes);
            if (!read.ok) {
                std::cerr << "orbitmerge: cannot read the scenario " << *path << ": " << read.error << '\n';
                return CommandLine::kUsageExitCode;
            }
            std::istringstream file(read.text);
            GameSessionOptions options = line.SessionOptions();
            options.saveObserver = line.SaveReports(std::cout);
            GameSession session(options, &std::cerr);
            session.Start();
            if (session.heldElsewhere()) return kHeldDataDirExitCode; // the storage said which folder
            ScriptRunner runner(session, std::cout, std::cerr);
            return runner.Run(file, *path);
        });
    script.add_option("FILE", *path, "the scenario: one command per line, # starts a comment")->required();
    script.footer("Exit code: 0; 1 with the line number on the first command that cannot run; 2 on a bad "
                  "command line or an unreadable FILE; 3 when another game holds the data directory.");
}
