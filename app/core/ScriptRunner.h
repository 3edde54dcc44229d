#pragma once
// `orbitmerge script FILE`: one command per line, `#` starts a comment, run in order against a
// GameSession. The first command that cannot run stops the script with its line number.
//
//   frames N | seconds S          advance N frames / S x 60 frames of 1/60 s real time
//   tap NAME | tap? NAME          click the active button named NAME (tap? says whether it did)
//   pause | resume | quit         the application notifications
//   restart                       quit, then start afresh on the same data directory
//   timescale X                   the engine's time scale
//   ads MODE                      simulated advert outcome: finish, skip, fail, none
//   console add-currency N | console reset-save   the debug console's options (console active only)
//   print state | print view | print text NAME | print setting KEY | print record KEY
#include <istream>
#include <ostream>
#include <string>

class GameSession;

class ScriptRunner {
public:
    ScriptRunner(GameSession& session, std::ostream& out, std::ostream& err);

    // Starts the session when needed and runs every line. 0 when all ran; otherwise 1 after
    // "<source>:<line>: <reason>" on err.
    int Run(std::istream& script, const std::string& source);
    // One line (comments and blank lines do nothing); false with the reason.
    bool RunLine(const std::string& line, std::string& error);

private:
    bool Tap(const std::string& name, bool optional, std::string& error);
    bool Console(const std::string& arguments, std::string& error);
    bool Print(const std::string& arguments, std::string& error);

    GameSession& _session;
    std::ostream& _out;
    std::ostream& _err;
};
