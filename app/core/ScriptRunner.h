#pragma once
// The scenario language of `orbitmerge script FILE` and of the window's --script: one command per
// line, `#` starts a comment, run in order against a GameSession. The first command that cannot run
// stops the script with its line number. The one interpreter of every driver: a driver plays the
// waits it returns with its own frames, and adds the commands only it has (the window's `click`
// and `key`).
//
//   frames N | seconds S          let N frames / S x 60 frames of 1/60 s real time go by
//   tap NAME | tap? NAME          click the active button named NAME (tap? says whether it did)
//   pause | resume | quit         the application notifications
//   restart                       quit, then start afresh on the same data directory
//   timescale X                   the engine's time scale
//   ads MODE                      simulated advert outcome: finish, skip, fail, none
//   clock S                       the wall clock moves S whole seconds on (-S: back)
//   console add-currency N | console reset-save   the debug console's options (console active only)
//   print state | print view | print text NAME | print setting KEY | print record KEY
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class GameSession;

class ScriptRunner {
public:
    // A command only the driver has: what it does with the arguments, and the frames it lets go by
    // before the next line (a tap lands in the next frame); false with the reason.
    struct DriverCommand {
        std::string name;
        std::function<bool(const std::string& arguments, long long& wait, std::string& error)> run;
    };

    ScriptRunner(GameSession& session, std::ostream& out, std::ostream& err,
                 std::vector<DriverCommand> driverCommands = {});

    // Starts the session when needed and runs every line, playing its waits on the session. 0 when
    // all ran; otherwise 1 after "<source>:<line>: <reason>" on err.
    int Run(std::istream& script, const std::string& source);
    // One line (comments and blank lines do nothing), its wait played on the session; false with the
    // reason.
    bool RunLine(const std::string& line, std::string& error);
    // One line, except that the frames it lets go by are left to the caller in `wait`.
    bool Interpret(const std::string& line, long long& wait, std::string& error);

private:
    bool Tap(const std::string& name, bool optional, std::string& error);
    bool Console(const std::string& arguments, std::string& error);
    bool Print(const std::string& arguments, std::string& error);

    GameSession& _session;
    std::ostream& _out;
    std::ostream& _err;
    std::vector<DriverCommand> _driverCommands;
};
