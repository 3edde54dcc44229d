// The crash campaign: the real program plays with a save forced every few frames and reports each
// save around its commit (app/core/SaveReporter.h); we kill it with SIGKILL at random moments,
// reopen its data directory and demand a file that opens as it is (nothing moved aside, no backup
// restored), passes its integrity check and holds exactly the last confirmed save or the one
// announced after it - never a mix of two, never an older one.
//
// Kills are aimed at random moments and at the saves of a pause, a resume, a quit and a level
// change. CI runs a modest count; for a long campaign by hand:
//   ORBIT_CRASH_KILLS=1000 ORBIT_CRASH_SEED=7 [ORBIT_CRASH_PROGRAM=...] ctest --preset debug -R CrashCampaign
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/SaveReporter.h"
#include "game/core/CurrencyManager.h"
#include "game/core/LevelState.h"
#include "platform/Database.h"
#include "platform/TempDir.h"

extern char** environ;

using orbit::platform::Database;
using orbit::platform::DatabaseOrigin;
using orbit::platform::testing::ReadFile;
using orbit::platform::testing::TempDir;
namespace fs = std::filesystem;

namespace {
// ORBIT_CRASH_PROGRAM runs the campaign on another build of the program (a release build, or a
// copy that a rebuild cannot replace under a long run).
std::string Program() {
    const char* other = std::getenv("ORBIT_CRASH_PROGRAM");
    return other && *other ? other : std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
}

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value > 0 ? value : fallback;
}

// A long session of play: start the level, then buy whatever can be bought, win and go on. Every
// round pauses and resumes; every third wins the level with money from the debug console; every
// fifth quits with money in hand and starts again, pausing in the new start's first frame, so kills
// land in those saves too.
std::string PlayScript() {
    std::ostringstream script;
    script << "frames 3\ntap? PlayButton\n";
    for (int i = 0; i < 3000; ++i) {
        script << "frames 7\ntap? AddBallButton\ntap? MergeButton\ntap? AddRingButton\ntap? IncomeButton\n"
                  "tap? AddSystemButton\ntap? NextLevelButton\ntap? ContinueButton\ntap? "
                  "PlayButton\npause\nresume\n";
        if (i % 3 == 1)
            script << "console add-currency 100000000\nframes 1\ntap? NextLevelButton\nframes 1\ntap? "
                      "ContinueButton\n"
                      "tap? PlayButton\n";
        if (i % 5 == 4)
            script << "console add-currency 100000\nrestart\nframes 1\npause\nresume\nframes 2\ntap? "
                      "PlayButton\n";
    }
    return script.str();
}

// The moments of play a kill may be aimed at: the save announced for it (app/core/SaveReporter.h).
const std::vector<std::string>& Moments() {
    static const std::vector<std::string> kMoments = {"pause", "resume", "quit", "level"};
    return kMoments;
}

// The money of the save before, against which the next one is held: within one level it may
// fall by what the game spent in between, never by more.
struct MoneyLedger {
    long long level = 0;
    long long money = 0;
    long long spent = 0; // the start's count when that save was announced
    long falls = 0;      // saves that broke the rule
    std::string firstFall;

    void Next(long long nextLevel, long long nextMoney, long long nextSpent, const std::string& what) {
        const long long between = nextSpent >= spent ? nextSpent - spent : nextSpent; // a restart counts anew
        if (nextLevel == level && nextMoney < money - between && falls++ == 0)
            firstFall = what + ": the money fell from " + std::to_string(money) + " to " +
                        std::to_string(nextMoney) + " with " + std::to_string(between) + " spent";
        level = nextLevel;
        money = nextMoney;
        spent = nextSpent;
    }
};

// What one child reported before it died.
struct Reports {
    std::string lastSaved; // digest of the last "saved" line
    std::string pending;   // digest of a "saving" line not yet confirmed
    std::string moment;    // the moment of the last "saving" line
    int saved = 0;
    int unkept = 0;                       // starts that played in memory (app/core/SaveReporter.h)
    std::map<std::string, int> announced; // "saving" lines by moment
    MoneyLedger* money = nullptr;         // every announced save is held against it
    std::string buffer;

    void Feed(const char* data, std::size_t size) {
        buffer.append(data, size);
        std::size_t end;
        while ((end = buffer.find('\n')) != std::string::npos) {
            std::istringstream line(buffer.substr(0, end));
            buffer.erase(0, end + 1);
            std::string word, digest, when;
            int n = 0;
            long long level = 0, balance = 0, spent = 0;
            line >> word >> n >> digest >> when >> level >> balance >> spent;
            if (word == "saving") {
                pending = digest;
                moment = when;
                ++announced[when];
                if (money)
                    money->Next(level, balance, spent, "save " + std::to_string(n) + " (" + when + ")");
            } else if (word == "saved") {
                lastSaved = digest;
                pending.clear();
                ++saved;
            } else if (word == "failed") {
                pending.clear();
            } else if (word == "unkept") {
                ++unkept;
            }
        }
    }
};

class Child {
public:
    Child(const std::vector<std::string>& arguments, const fs::path& errFile) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _out = fds[0];
    }
    ~Child() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            Wait();
        }
        if (_out >= 0) close(_out);
    }

    bool running() const { return _pid > 0; }

    // Reads what arrives until `deadline`; false when the output ended (the child is gone).
    // With `untilMoment`, stops as soon as a save of that moment is announced.
    bool ReadUntil(std::chrono::steady_clock::time_point deadline, Reports& reports, int untilSaved = -1,
                   const std::string& untilMoment = {}) {
        char chunk[4096];
        while (true) {
            if (untilSaved >= 0 && reports.saved >= untilSaved) return true;
            if (!untilMoment.empty() && reports.announced[untilMoment] > 0) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return true;
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t got = read(_out, chunk, sizeof chunk);
            if (got <= 0) return false;
            reports.Feed(chunk, static_cast<std::size_t>(got));
        }
    }

    // SIGKILL, then everything it wrote before it died.
    int KillAndDrain(Reports& reports) {
        kill(_pid, SIGKILL);
        char chunk[4096];
        ssize_t got;
        while ((got = read(_out, chunk, sizeof chunk)) > 0)
            reports.Feed(chunk, static_cast<std::size_t>(got));
        return Wait();
    }

private:
    int Wait() {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return status;
    }

    pid_t _pid = -1;
    int _out = -1;
};

// How long a start may take to reach the save a kill waits for: generous, since a shared machine
// under load slows the program many times over, and a hang still shows.
constexpr std::chrono::seconds kPatience{300};

// What the kills found; a long campaign prints it every hundred kills, so a run cut short still
// leaves its figures.
struct Tally {
    long landedOnLast = 0, landedOnNext = 0, beforeFirstSave = 0, confirmedSaves = 0, backupsChecked = 0;
    long startsInMemory = 0; // the file could not be used (a full disk): each left it as it was
    std::map<std::string, long> aimedAt, landedInside; // kills aimed at a moment; those inside its save

    void Print(std::ostream& out, long kills, long seed, long falls) {
        out << "crash campaign: " << kills << " kills survived (seed " << seed << "): " << landedOnLast
            << " on the last confirmed save, " << landedOnNext << " on the save announced after it, "
            << beforeFirstSave << " before the run's first save; " << confirmedSaves << " saves confirmed, "
            << backupsChecked << " backup checks passed; " << falls
            << " saves whose money fell by more than was spent; " << startsInMemory
            << " starts that could not use the file and played in memory\n";
        for (const std::string& moment : Moments())
            out << "  aimed at the " << moment << " save: " << aimedAt[moment] << " kills, "
                << landedInside[moment] << " before its commit was confirmed\n";
        out.flush();
    }
};

bool BackupPassesCheck(const fs::path& path, std::string& reason) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_stmt* stmt = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
             sqlite3_step(stmt) == SQLITE_ROW;
        if (ok) {
            reason = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            ok = reason == "ok";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}
} // namespace

TEST(CrashCampaign, EveryKillLeavesTheLastSaveOrTheOneAnnouncedAfterIt) {
    const std::string program = Program();
    if (!fs::exists(program)) FAIL() << program << " is not built: build the orbitmerge target first";
    const long kills = EnvNumber("ORBIT_CRASH_KILLS", 25);
    const long seed = EnvNumber("ORBIT_CRASH_SEED", 20240611);
    std::mt19937 random(static_cast<std::uint32_t>(seed));

    TempDir dir;
    const fs::path data = dir / "data";
    const fs::path script = dir / "play.script";
    const fs::path remote = dir / "remote-config.json";
    std::ofstream(script) << PlayScript();
    std::ofstream(remote) << R"({"sr_debugger_on": true})";

    std::string verified = SaveReporter::Digest(*Database::OpenInMemory()); // a fresh file: empty tables
    MoneyLedger money;
    Tally tally;
    for (long k = 1; k <= kills; ++k) {
        const fs::path err = dir / "stderr";
        Child child({program, "script", script.string(), "--data-dir", data.string(), "--remote-config",
                     remote.string(), "--save-every-frames", "2", "--seed", std::to_string(k)},
                    err);
        ASSERT_TRUE(child.running()) << "cannot start " << program;

        // A quarter of the kills fall anywhere in the start-up; a quarter after a first confirmed
        // save, at a random moment of play; the rest as soon as the save of a pause, a resume, a
        // quit or a level change is announced - inside its commit.
        Reports reports;
        reports.lastSaved = verified;
        reports.money = &money;
        money.spent = 0; // each start counts from nothing
        const auto start = std::chrono::steady_clock::now();
        const unsigned mode = random() % 4;
        bool alive = true;
        if (mode == 0) {
            alive = child.ReadUntil(start + std::chrono::milliseconds(random() % 400), reports);
        } else if (mode == 1) {
            alive = child.ReadUntil(start + kPatience, reports, 1);
            ASSERT_GE(reports.saved, 1)
                << "kill " << k << ": no save confirmed within " << kPatience.count() << " s\n"
                << ReadFile(err);
            alive = alive && child.ReadUntil(std::chrono::steady_clock::now() +
                                                 std::chrono::milliseconds(random() % 250),
                                             reports);
        } else {
            const std::string& moment = Moments()[random() % Moments().size()];
            // Not always the first one, so the later rounds are reached too.
            const int skip = static_cast<int>(random() % 3);
            for (int seen = 0; alive && seen <= skip; ++seen) {
                reports.announced[moment] = 0;
                alive = child.ReadUntil(start + kPatience, reports, -1, moment);
                ASSERT_GT(reports.announced[moment], 0)
                    << "kill " << k << ": no " << moment << " save within " << kPatience.count() << " s\n"
                    << ReadFile(err);
            }
            ++tally.aimedAt[moment];
            if (reports.moment == moment && !reports.pending.empty()) ++tally.landedInside[moment];
        }
        ASSERT_TRUE(alive) << "kill " << k << ": the program ended by itself\n" << ReadFile(err);
        const int status = child.KillAndDrain(reports);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << k << ": the program ended by itself\n"
            << ReadFile(err);

        const std::unique_ptr<Database> db = Database::Open(data);
        ASSERT_EQ(db->Origin(), DatabaseOrigin::Opened)
            << "kill " << k << ": the file did not open as it was";
        ASSERT_TRUE(db->MovedAside().empty());
        ASSERT_TRUE(db->CheckIntegrity()) << "kill " << k;
        const std::string found = SaveReporter::Digest(*db);
        if (found == reports.lastSaved) {
            ++tally.landedOnLast;
        } else if (!reports.pending.empty() && found == reports.pending) {
            ++tally.landedOnNext;
        } else {
            FAIL() << "kill " << k << ": the file holds " << found << ", neither the last confirmed save "
                   << reports.lastSaved << " nor the one announced after it "
                   << (reports.pending.empty() ? "(none)" : reports.pending);
        }
        if (reports.saved == 0) ++tally.beforeFirstSave;
        tally.startsInMemory += reports.unkept;
        tally.confirmedSaves += reports.saved;
        verified = found;
        // The file holds one of the saves announced and held against the ledger already; the next
        // child starts from it.
        money.level = db->GetSetting(LevelState::LevelIndexKey).value_or(0);
        money.money = db->GetSetting(CurrencyManager::CurrencyKey).value_or(0);

        for (const fs::path& backup : db->Backups()) {
            std::string reason;
            EXPECT_TRUE(BackupPassesCheck(backup, reason))
                << "kill " << k << ": " << backup << ": " << reason;
            ++tally.backupsChecked;
        }
        if (k % 100 == 0 && k < kills) tally.Print(std::cout, k, seed, money.falls);
    }
    tally.Print(std::cout, kills, seed, money.falls);
    EXPECT_EQ(money.falls, 0) << money.firstFall;
    RecordProperty("kills", static_cast<int>(kills));
    RecordProperty("landedOnNext", static_cast<int>(tally.landedOnNext));
}

// A start that cannot use the file (here a folder in its way; on a full disk the same) plays in
// memory: none of its saves reaches the file, so it announces none, and the file is held to the
// last save confirmed before it.
TEST(CrashCampaign, AStartInMemoryAnnouncesNoSaves) {
    const std::string program = Program();
    if (!fs::exists(program)) GTEST_SKIP() << program << " is not built";
    TempDir dir;
    const fs::path data = dir / "data", script = dir / "play.script";
    fs::create_directories(data / "save.db");
    std::ofstream(script) << "frames 3\ntap? PlayButton\nframes 12\nquit\n";
    Child child({program, "script", script.string(), "--data-dir", data.string(), "--save-every-frames", "2"},
                dir / "stderr");
    ASSERT_TRUE(child.running()) << "cannot start " << program;
    Reports reports;
    EXPECT_FALSE(child.ReadUntil(std::chrono::steady_clock::now() + kPatience, reports)) << "it did not end";
    EXPECT_EQ(reports.unkept, 1) << ReadFile(dir / "stderr");
    EXPECT_TRUE(reports.announced.empty());
    EXPECT_EQ(reports.saved, 0);
}
