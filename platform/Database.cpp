/*
 * Keeps the save in an in-memory SQLite database and passes committed changes on to a SaveWriter,
 * which holds the connection to the file. Open locks the directory, checks the file, moves a
 * damaged one aside and restores a backup or starts fresh; when that cannot be done it falls back
 * to memory alone. Writes run on the copy, gather in _changes and leave through HandOver once the
 * outermost transaction has committed. TakeNews later brings back how far the file has got and
 * what failed. After StartWriter, code that touches the file's connection must wait for the writer
 * first.
 */
#include "platform/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/PlatformLog.h"

namespace orbit::platform {
namespace fs = std::filesystem;

// [SECTION] helpers
namespace {

constexpr int kInfo = 0;
constexpr int kWarning = 1;
constexpr int kError = 2;

Database::CommitObserver commitObserver = nullptr;

// Unless told otherwise, SQLite counts every allocation under one process-wide mutex: the games the
// sim and the tuner play on threads would take turns at it. Set before the library starts; a caller
// that wants the counts (the soak's trace) turns them back on before its first open.
[[maybe_unused]] const int kSqliteWithoutMemoryCounts = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// Prepare compiles entry i into _stmts[i] and callers pick by the Stmt enumerators, so the order
// here must match that enum and the number of entries StmtCount. Two swapped lines would still
// build and then run the wrong SQL. The upserts change the row in place when the key is already
// there.
const char* const kStatementText[] = {
    "SELECT value FROM settings WHERE key = ?1",
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
    "SELECT value FROM records WHERE key = ?1",
    "INSERT INTO records(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM records WHERE key = ?1",
    "DELETE FROM records WHERE key = ?1",
    "INSERT INTO events(line) VALUES(?1)",
    "DELETE FROM events WHERE id = ?1",
    "SELECT value FROM install WHERE key = ?1",
    "INSERT INTO install(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
};

// IF NOT EXISTS lets Prepare run the whole text on a file that has just some of the tables; only
// the absent ones are made. events.id is an INTEGER PRIMARY KEY, SQLite's rowid, so AppendEvent
// leaves it out and reads back the number SQLite chose.
const char* const kSchemaText =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, line TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS install(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Every table of ours with its columns; files of older versions lack the later ones (created).
struct OurTable {
    const char* name;
    std::vector<std::string> columns;
    const char* keyColumn; // the primary key
};
// Must agree with kSchemaText, column order included. A table absent from a file is created, but
// one whose column list differs makes SchemaProblem refuse the file. A column added to an existing
// table therefore needs a migration ahead of that check, or older saves are moved aside as
// damaged.
const OurTable kOurTables[] = {
    {"settings", {"key", "value"}, "key"},
    {"records", {"key", "value"}, "key"},
    {"events", {"id", "line"}, "id"},
    {"install", {"key", "value"}, "key"},
};

bool IsOurTable(const std::string& name) {
    return std::any_of(std::begin(kOurTables), std::end(kOurTables),
                       [&](const OurTable& table) { return name == table.name; });
}

// Resets a statement when the use ends, whatever path the caller took.
class StatementUse {
public:
    // Takes a prepared statement and does not own it; Close finalizes it. The reset matters for
    // reads too, since a SELECT left on its row would keep a read transaction open. Clearing the
    // bindings drops the key and value copies SQLite holds for them.
    explicit StatementUse(sqlite3_stmt* stmt) : _stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* operator*() const { return _stmt; }

private:
    sqlite3_stmt* _stmt;
};

// Whatever is not the surroundings' fault (permissions, locks, the disk) is the file's: a header
// SQLite cannot read ("unsupported file format") is as damaged as a torn page, and so is "out of
// memory" at open, which SQLite answers to a record whose sizes are absurd.
bool IsDamage(int code) {
    // A short read has SQLITE_IOERR in its low byte, which counts as the surroundings' fault
    // below, so it must be picked out before the mask. It means the file ends before the page
    // SQLite wanted.
    if (code == SQLITE_IOERR_SHORT_READ) return true;
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
        return false;
    default:
        return true;
    }
}

// What a player can do about a failed write or open. `systemErrno` is what the OS said, when
// known: SQLite reports a full disk under shared memory or the log only as an I/O error.
std::string Hint(int code, int systemErrno = 0) {
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full: free some space";
    switch (code & 0xff) {
    case SQLITE_FULL:
        return "the disk is full: free some space";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return "the data directory is not writable: check its permissions";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "another program holds the save file: close other copies of the game";
    case SQLITE_IOERR:
        return "the disk reported an error";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "the save file is damaged";
    default:
        return "unexpected storage error";
    }
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Appends to the whole name, extension included: save.db with -wal becomes save.db-wal, the name
// SQLite gives its log.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    return fs::path(path.string() + suffix);
}

bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Runs `PRAGMA quick_check` (or `pragma`) on an open connection; fills `reason` when it does not
// answer "ok".
int QuickCheck(sqlite3* db, std::string& reason, const char* pragma = "PRAGMA quick_check") {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return rc;
    }
    bool ok = false;
    int rows = 0;
    // A sound database answers with the single row ok, a damaged one with rows that describe the
    // problems, of which the first three go into reason, joined by semicolons. No row at all
    // leaves ok false and is returned as SQLITE_CORRUPT.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string line = text ? text : "";
        if (rows == 0 && line == "ok")
            ok = true;
        else if (rows < 3)
            reason += (reason.empty() ? "" : "; ") + line;
        ++rows;
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        rc = sqlite3_extended_errcode(db);
        sqlite3_finalize(stmt);
        return rc;
    }
    sqlite3_finalize(stmt);
    if (!ok) {
        if (reason.empty()) reason = "integrity check failed";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

// Errors also answer false, so false does not prove that the table is absent. SQLITE_STATIC makes
// no copy of name, which has to stay alive until the finalize.
bool HasTable(sqlite3* db, const char* name) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &stmt,
                           nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
}

// What makes the schema of an opened file not ours, or empty when it is ours (or not readable yet:
// the checks after it then report the damage). Our two tables may be missing (they are created)
// and may declare looser types; anything else - another program's tables, views or triggers, or
// columns we do not write - means the file belongs to someone else.
std::string SchemaProblem(sqlite3* db) {
    std::string problem;
    sqlite3_stmt* stmt = nullptr;
    // In LIKE an underscore matches any character, hence the escape: only names that really start
    // with sqlite_ are skipped, such as the sqlite_autoindex_settings_1 that the TEXT primary key
    // brings along. A table called sqliteX is still listed.
    if (sqlite3_prepare_v2(
            db, "SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'",
            -1, &stmt, nullptr) != SQLITE_OK)
        return {};
    std::vector<std::string> foreign;
    bool readAll = true;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto column = [&](int i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return std::string(text ? text : "");
        };
        const std::string type = column(0), name = column(1), table = column(2);
        const bool ourTable = IsOurTable(name);
        const bool onOurTable = IsOurTable(table);
        // Extra indexes on our own tables pass; views, triggers and tables with other names do
        // not. For an index, name is its own and tbl_name the table it belongs to, so the two need
        // separate lookups.
        if ((type == "table" && !ourTable) || (type != "table" && type != "index") ||
            (type == "index" && !onOurTable))
            foreign.push_back(type + " " + name);
    }
    readAll = rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (!readAll) return {};
    if (!foreign.empty()) {
        problem = "it holds another program's data (";
        for (std::size_t i = 0; i < foreign.size() && i < 3; ++i)
            problem += (i ? ", " : "") + foreign[i];
        return problem + (foreign.size() > 3 ? ", ...)" : ")");
    }
    for (const OurTable& table : kOurTables) {
        if (sqlite3_prepare_v2(db, (std::string("PRAGMA table_info(") + table.name + ")").c_str(), -1, &stmt,
                               nullptr) != SQLITE_OK)
            return {};
        std::vector<std::string> columns;
        bool keyIsPrimary = false;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
            columns.emplace_back(text ? text : "");
            // Column 5 of table_info is the column's place in the primary key, counted from 1, or
            // 0 outside it. The upserts depend on it: ON CONFLICT(key) does not compile when no
            // unique key covers that column.
            if (columns.back() == table.keyColumn && sqlite3_column_int(stmt, 5) == 1) keyIsPrimary = true;
        }
        sqlite3_finalize(stmt);
        if (columns.empty()) continue; // missing: created
        if (columns != table.columns) {
            problem = std::string("its table ") + table.name + " has the columns";
            for (const std::string& c : columns)
                problem += " " + c;
            problem += ", not";
            for (const std::string& c : table.columns)
                problem += " " + c;
            return problem;
        }
        if (!keyIsPrimary)
            return std::string("its table ") + table.name + " does not key its rows by " + table.keyColumn;
    }
    return {};
}

// A setting as the file holds it: an integer, or - in a file whose column is typed loosely - the
// text of one.
std::optional<std::int64_t> SettingValue(sqlite3_stmt* stmt) {
    switch (sqlite3_column_type(stmt, 0)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(stmt, 0);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const char* end = text + sqlite3_column_bytes(stmt, 0);
        std::int64_t value = 0;
        // The whole text must be used up: 42 gives 42, while 42x stops early, an empty text has no
        // digits and 99999999999999999999 is out of range, so those three give nullopt.
        const auto result = std::from_chars(text, end, value);
        if (result.ec == std::errc() && result.ptr == end && text < end) return value;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A backup is usable when it opens read-only, passes its check and holds both tables.
bool IsUsableBackup(const fs::path& path) {
    sqlite3* db = nullptr;
    // Read-only, so a path that is gone fails instead of becoming a new empty database. SQLite
    // usually hands out a connection even when the open fails, so it is closed on that path as
    // well; closing null does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    std::string reason;
    const bool ok =
        QuickCheck(db, reason) == SQLITE_OK && HasTable(db, "settings") && HasTable(db, "records");
    sqlite3_close(db);
    return ok;
}

constexpr std::string_view kRollingPrefix = "save-";
constexpr std::string_view kImportPrefix = "before-import-";

// backups/<prefix>N.db -> N, or 0 when the name is not ours.
long BackupNumber(const fs::path& path, std::string_view prefix) {
    const std::string name = path.filename().string();
    constexpr std::string_view kSuffix = ".db";
    // Names no longer than prefix and suffix together are out at once, so the length subtractions
    // below cannot wrap. save-12.db leaves the digits 12; save-12.db.tmp, a backup still being
    // written, does not end in .db and gives 0.
    if (name.size() <= prefix.size() + kSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    // At most nine digits, so the largest value, 999999999, fits even a 32-bit long and stol
    // cannot throw. save-0.db gives 0 and is dropped like a foreign name.
    if (digits.empty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::stol(digits);
}

// A header whose file format versions (bytes 18 and 19: 1 legacy, 2 write-ahead log) are beyond
// any SQLite's makes it open the file read-only, which would read as a folder without permission.
std::string HeaderProblem(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    // The 16 bytes compared include the string's closing zero, which belongs to the header. A file
    // that is too short or starts otherwise gives no problem here; it is judged when TryOpenFile
    // reads it through SQLite.
    if (!in.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return {};
    // Through unsigned char, so a byte of 0xFF counts as 255 and is refused; as a signed char it
    // would be -1 and pass the test.
    const int write = static_cast<unsigned char>(header[18]), read = static_cast<unsigned char>(header[19]);
    if (write <= 2 && read <= 2) return {};
    return "its header names file format versions " + std::to_string(write) + " and " + std::to_string(read) +
           ", which no SQLite writes";
}

// Copies every page of `from` into `to` (SQLite's backup interface, in one step).
int CopyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
    if (!copy) return sqlite3_extended_errcode(to);
    int rc;
    // -1 asks for all remaining pages in one step. A busy or locked answer waits 10 ms and asks
    // again; SQLITE_DONE is the one good end and is turned into SQLITE_OK for the callers.
    while ((rc = sqlite3_backup_step(copy, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED)
        sqlite3_sleep(10);
    sqlite3_backup_finish(copy);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

// [SECTION] opening and closing
std::unique_ptr<Database> Database::OpenInMemory() {
    std::unique_ptr<Database> database(new Database());
    database->OpenMemory();
    return database;
}

// Does not return null: failures end in fallBack, and _origin records which way it went. The order
// matters: lock first, then look at what lies at the path, and only then open it, since opening
// can already create files.
std::unique_ptr<Database> Database::Open(const fs::path& dataDir, const DatabaseOptions& options) {
    std::unique_ptr<Database> database(new Database());
    Database& d = *database;
    d._options = options;
    d._dataDir = dataDir;

    // Close comes first, so no connection is left on the file. _path is cleared after the message,
    // so later messages speak of memory. d stays valid after the move, because the unique_ptr
    // passes on the same heap object. A directory lock already taken is kept until the destructor.
    auto fallBack = [&](const std::string& why) {
        d.Close();
        d.Say(kError, why + ". The game runs on an in-memory store: progress will not be kept in this run.");
        d._path.clear();
        d.OpenMemory();
        d._origin = DatabaseOrigin::InMemoryFallback;
        return std::move(database);
    };

    std::error_code ec;
    if (dataDir.empty()) return fallBack("No data directory is known");
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir, ec))
        return fallBack("Cannot create the data directory " + dataDir.string() + " (" +
                        (ec ? ec.message() : "not a directory") + ")");

    d._path = dataDir / kFileName;
    std::string lockProblem;
    // Locked before the save is looked at, so a second game neither checks nor moves a file the
    // first one is writing. fallBack sets InMemoryFallback, so the more exact origin has to be
    // assigned after it.
    if (!d.LockDataDir(lockProblem)) {
        database = fallBack(lockProblem);
        database->_origin = DatabaseOrigin::HeldByAnotherGame;
        return database;
    }
    const fs::path wal = WithSuffix(d._path, "-wal");
    const fs::path shm = WithSuffix(d._path, "-shm");
    const bool existed = FileExists(d._path);
    // SQLITE_OPEN_NOFOLLOW in TryOpenFile would refuse a link too, but here the player learns
    // where it leads. This must precede the test for a regular file, which follows links and would
    // pass one that points to a file.
    if (fs::is_symlink(d._path, ec)) {
        const fs::path target = fs::read_symlink(d._path, ec);
        return fallBack("The save file " + d._path.string() + " is a symbolic link to " +
                        (ec ? std::string("an unreadable place") : target.string()) +
                        "; the game does not follow links there: put the file itself in its place");
    }
    if (existed && !fs::is_regular_file(d._path, ec))
        return fallBack("A " + std::string(fs::is_directory(d._path, ec) ? "directory" : "special file") +
                        " is in the way of the save file " + d._path.string() + ": move it elsewhere");

    if (existed && FileExists(shm) && !FileExists(wal))
        d.Say(kWarning,
              "The write-ahead log " + wal.string() +
                  " is missing (the game did not close cleanly). Continuing from the last save in " +
                  d._path.string() + ".");

    std::string reason;
    Attempt attempt = Attempt::Damaged;
    // SQLite takes a file of zero bytes for a new database, so a save cut to nothing would pass
    // unnoticed. Calling it damaged leads to the backups instead. When the log still has content,
    // the file goes on to TryOpenFile.
    if (existed && fs::is_regular_file(d._path, ec) && fs::file_size(d._path, ec) == 0 &&
        (!FileExists(wal) || fs::file_size(wal, ec) == 0)) {
        reason = "the file is empty";
    } else if (existed && !(reason = HeaderProblem(d._path)).empty()) {
        attempt = Attempt::Damaged;
    } else {
        attempt = d.TryOpenFile(d._path, reason);
    }

    // Permissions, locks or a failing disk say nothing about the contents, so the file stays where
    // it is and this run goes on in memory. Moving it aside here could hide a good save.
    if (attempt == Attempt::Unavailable)
        return fallBack("Cannot open the save file " + d._path.string() + ": " + reason);
    if (attempt == Attempt::Ok) {
        if (!d.StartWriter(reason))
            return fallBack("Cannot read the save file " + d._path.string() + ": " + reason);
        d._origin = existed ? DatabaseOrigin::Opened : DatabaseOrigin::Created;
        return database;
    }

    // Damaged: keep the file for inspection, then recover what we can.
    d.Close();
    d.Say(kError, "The save file " + d._path.string() + " is damaged (" + reason + ").");
    // The connection has to be closed by now, or SQLite would go on working with the renamed
    // files. If the move fails, no new save may be made beside the leftovers, so the run stays in
    // memory.
    if (!d.MoveAside(d._path))
        return fallBack("Cannot move the damaged save file " + d._path.string() + " aside");

    const bool restored = d.RestoreNewestBackup();
    reason.clear();
    attempt = d.TryOpenFile(d._path, reason);
    if (attempt != Attempt::Ok || !d.StartWriter(reason))
        return fallBack("Cannot create a fresh save file " + d._path.string() + ": " + reason);
    d._origin = restored ? DatabaseOrigin::RestoredFromBackup : DatabaseOrigin::FreshAfterDamage;
    if (!restored) d.Say(kWarning, "No usable backup was found: starting with a fresh save.");
    return database;
}

// flock() rather than a record lock: it belongs to this descriptor alone, so another connection of
// this process closing the file cannot drop it. False only when another process holds the lock; a
// folder or file system where no lock can be taken is used unlocked, with a warning.
bool Database::LockDataDir(std::string& reason) {
    const fs::path path = _dataDir / kLockFileName;
    // Opened for writing so that the file can be created; one that can only be read still serves,
    // as flock() needs no write access. O_CLOEXEC keeps programs started by the game from
    // inheriting the descriptor and with it the lock.
    _lockFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (_lockFd < 0) _lockFd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (_lockFd >= 0 && flock(_lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    // EWOULDBLOCK is the answer of LOCK_NB when the lock is taken. The lock belongs to one open of
    // the file, so a second Database on this directory within the same process is refused as well.
    if (_lockFd >= 0 && error == EWOULDBLOCK) {
        close(_lockFd);
        _lockFd = -1;
        reason = "Another game holds the data directory " + _dataDir.string() + " (it locks " +
                 path.string() + "); this one writes nothing there";
        return false;
    }
    Say(kWarning, "Cannot lock the data directory " + _dataDir.string() + " with " + path.string() + " (" +
                      std::strerror(error) +
                      "): nothing keeps a second game from using it at the same time.");
    return true;
}

Database::Attempt Database::TryOpenFile(const fs::path& path, std::string& reason) {
    Close();
    int rc = sqlite3_open_v2(path.c_str(), &_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still leaves a connection that holds the error, except when there was no
        // memory for one. The message is copied before Close frees it.
        reason = (_db ? std::string(sqlite3_errmsg(_db)) : std::string("out of memory")) + ": " +
                 Hint(rc, _db ? sqlite3_system_errno(_db) : 0);
        Close();
        return Attempt::Unavailable;
    }
    // Without extended codes SQLITE_IOERR_SHORT_READ would arrive as plain SQLITE_IOERR, and
    // IsDamage would take a torn file for a disk fault.
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, _options.busyTimeoutMs);

    auto failed = [&](int code, const std::string& what) {
        // The hint needs the connection's OS error, so it is put together before Close. IsDamage
        // then decides whether Open moves the file aside (Damaged) or leaves it in place
        // (Unavailable).
        reason = what + ": " + Hint(code, _db ? sqlite3_system_errno(_db) : 0);
        Close();
        return IsDamage(code) ? Attempt::Damaged : Attempt::Unavailable;
    };

    // Before anything is written to it: another program's file is moved aside as it was.
    if (const std::string problem = SchemaProblem(_db); !problem.empty()) {
        reason = "not a save file of this game: " + problem;
        Close();
        return Attempt::Damaged;
    }

    // A fresh file holds no save yet, so making it need not wait for the disk: the first commit's
    // checkpoint syncs the main file (schema and all) before that save is acknowledged, and a file
    // cut short before then is only an empty save, moved aside or remade at the next open.
    const bool fresh = !HasTable(_db, "settings") || !HasTable(_db, "records");
    rc = sqlite3_exec(_db, fresh ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return failed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));

    // journal_mode answers with the mode in force; anything but "wal" means the file cannot be ours.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return failed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
    rc = sqlite3_step(stmt);
    std::string mode;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        mode = text ? text : "";
    }
    // Copied out first and judged after the finalize, because failed() closes the connection, and
    // sqlite3_close_v2 keeps a connection alive as long as one of its statements is.
    const int modeCode = sqlite3_extended_errcode(_db);
    const std::string modeError = sqlite3_errmsg(_db);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW) return failed(modeCode, modeError);
    if (mode != "wal")
        return failed(SQLITE_CANTOPEN, "cannot switch to the write-ahead log (journal mode " + mode + ")");

    std::string checkReason;
    // The full check at open: a quick one passes files whose indexes disagree with their tables,
    // and every later write to them fails. Saves are small, so it costs little.
    rc = QuickCheck(_db, checkReason, "PRAGMA integrity_check");
    if (rc != SQLITE_OK) return failed(rc, "integrity check: " + checkReason);

    const Attempt prepared = Prepare(reason);
    if (prepared != Attempt::Ok) {
        Close();
        return prepared;
    }
    _persistent = true;
    // Put the new schema into the main file too, so it is never left empty.
    sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (fresh) {
        rc = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failed(sqlite3_extended_errcode(_db), sqlite3_errmsg(_db));
        _mainFileUnsynced = true;
    }
    return Attempt::Ok;
}

// Creates the tables when missing and prepares every statement. A file whose tables have another
// shape is not a save of ours: damaged.
Database::Attempt Database::Prepare(std::string& reason) {
    if (!std::all_of(std::begin(kOurTables), std::end(kOurTables),
                     [&](const OurTable& table) { return HasTable(_db, table.name); })) {
        const int rc = sqlite3_exec(_db, kSchemaText, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(_db);
            reason = std::string("cannot create the tables: ") + sqlite3_errmsg(_db) + ": " + Hint(code);
            return IsDamage(code) ? Attempt::Damaged : Attempt::Unavailable;
        }
    }
    for (int i = 0; i < StmtCount; ++i) {
        // On a failure the statements already made stay in _stmts for the caller's Close to
        // finalize. The slots not reached are null, since Close or StartWriter emptied them
        // before, and sqlite3_finalize accepts null.
        if (sqlite3_prepare_v3(_db, kStatementText[i], -1, SQLITE_PREPARE_PERSISTENT, &_stmts[i], nullptr) !=
            SQLITE_OK) {
            const int code = sqlite3_extended_errcode(_db);
            reason = std::string("not a save file of this game (") + sqlite3_errmsg(_db) + ")";
            return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED ||
                           (code & 0xff) == SQLITE_IOERR
                       ? Attempt::Unavailable
                       : Attempt::Damaged;
        }
    }
    return Attempt::Ok;
}

// The file's connection goes to the writer; from here on every read and write goes to an in-memory
// copy of the file, so a save never waits on the disk.
bool Database::StartWriter(std::string& reason) {
    for (auto*& stmt : _stmts) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3* file = _db;
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(":memory:", &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = CopyDatabase(file, copy);
    // _db is still the file here, so Close frees it and only the copy has to be closed by hand.
    // After the swap below it is the other way round: Close takes the copy, and the file is closed
    // by hand.
    if (rc != SQLITE_OK) {
        reason = std::string(sqlite3_errstr(rc)) + ": " + Hint(rc, sqlite3_system_errno(file));
        sqlite3_close(copy);
        Close();
        return false;
    }
    _db = copy;
    sqlite3_extended_result_codes(_db, 1);
    if (Prepare(reason) != Attempt::Ok) {
        Close();
        sqlite3_close_v2(file);
        return false;
    }
    // From here on this class reaches the file's connection only through Handle(), after waiting
    // for the writer. _persistent stays true from TryOpenFile, which BackupAs asks for.
    _writer = std::make_unique<SaveWriter>(file, _options.checkpointAfterSave, _mainFileUnsynced,
                                           _options.writerThread);
    _mainFileUnsynced = false;
    return true;
}

void Database::OpenMemory() {
    Close();
    _persistent = false;
    if (sqlite3_open_v2(":memory:", &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        std::string reason;
        if (Prepare(reason) == Attempt::Ok) return;
        Say(kError, "Cannot set up the in-memory store: " + reason);
    }
    Close(); // every operation then answers "nothing stored" / false
}

// The writer goes first because it works on the file's connection; then the statements, then the
// rollback of an open transaction, then _db. A second call in a row finds nothing left to do.
// _path and _lockFd are left alone, so the directory stays locked while Open tries again.
void Database::Close() {
    _writer.reset(); // finishes what it was given
    for (auto*& stmt : _stmts) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (_db) {
        if (_depth > 0) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(_db);
    }
    _db = nullptr;
    _depth = 0;
    _transactionFailed = false;
    _mainFileUnsynced = false;
    _persistent = false;
}

Database::~Database() {
    if (_depth > 0) {
        Say(kWarning, "The database was closed inside an unfinished save; that save was rolled back.");
        // RollbackTransaction undoes one level a call, so the depth is set to 1 to reach the real
        // ROLLBACK at once; from 3 it would only count down to 2.
        _depth = 1;
        RollbackTransaction();
    }
    if (_writer) {
        _writer->RetryNow(); // a save that failed gets one more try before the game ends
        WaitForWriter();
    }
    Close();
    if (_lockFd >= 0) close(_lockFd); // the lock goes with it
}

bool Database::MoveAside(const fs::path& path) {
    fs::path target = WithSuffix(path, ".corrupt-" + UtcStamp());
    // Counts on until neither the file nor its log has a namesake, because rename() would replace
    // an existing target without asking. The stamp is exact to the second, so a second move within
    // it ends in -2, the next in -3.
    for (int n = 2; FileExists(target) || FileExists(WithSuffix(target, "-wal")); ++n)
        target = WithSuffix(path, ".corrupt-" + UtcStamp() + "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Say(kError, "Cannot rename " + path.string() + " to " + target.string() + ": " + ec.message());
        return false;
    }
    _movedAside.push_back(target);
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path side = WithSuffix(path, suffix);
        if (!FileExists(side)) continue;
        const fs::path sideTarget = WithSuffix(target, suffix);
        fs::rename(side, sideTarget, ec);
        if (ec) {
            Say(kError,
                "Cannot rename " + side.string() + " to " + sideTarget.string() + ": " + ec.message());
            return false; // a stale log must never be replayed into the fresh file
        }
        _movedAside.push_back(sideTarget);
    }
    Say(kWarning, "The damaged save was moved aside to " + target.string() + "; nothing was deleted.");
    return true;
}

bool Database::RestoreNewestBackup() {
    for (const fs::path& backup : Backups()) {
        if (!IsUsableBackup(backup)) {
            Say(kWarning, "The backup " + backup.string() + " is damaged too; trying an older one.");
            continue;
        }
        // Copy under a temporary name, then rename, so a crash here never leaves half a file as save.db.
        const fs::path temp = WithSuffix(_path, ".restoring");
        std::error_code ec;
        fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temp, _path, ec);
        if (ec) {
            Say(kError, "Cannot restore the backup " + backup.string() + ": " + ec.message());
            fs::remove(temp, ec);
            continue;
        }
        Say(kWarning, "Restored the save from the backup " + backup.string() + ".");
        return true;
    }
    return false;
}

// [SECTION] settings and records
bool Database::RunWrite(Stmt which, std::string_view key, const std::int64_t* number,
                        const std::string_view* text) {
    // Runs one keyed write on the in-memory database. number and text carry the value for ?2; a
    // set passes one of them and a delete neither. The change is recorded only after SQLite took
    // it, so _changes does not name rows whose write failed.
    if (!_db || SaveAlreadyLost()) return false;
    StatementUse use(_stmts[which]);
    sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (number) sqlite3_bind_int64(*use, 2, *number);
    if (text) sqlite3_bind_text(*use, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_DONE) {
        const int code = sqlite3_extended_errcode(_db);
        // Inside a transaction one failed write spoils the whole save: CommitTransaction will roll
        // back rather than keep part of it.
        if (_depth > 0) _transactionFailed = true;
        ReportWriteFailure(code);
        return false;
    }
    Record(which, key, number, text);
    // Outside a transaction SQLite has already committed this write by itself, so it is a save of
    // its own and goes out now.
    if (_depth == 0) HandOver();
    return true;
}

bool Database::Exists(Stmt which, std::string_view key) {
    if (!_db) return false;
    StatementUse use(_stmts[which]);
    sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportReadFailure(sqlite3_extended_errcode(_db));
    return rc == SQLITE_ROW;
}

std::optional<std::int64_t> Database::GetSetting(std::string_view key) {
    if (!_db) return std::nullopt;
    StatementUse use(_stmts[GetSettingStmt]);
    sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*use);
    if (rc == SQLITE_ROW) {
        const std::optional<std::int64_t> value = SettingValue(*use);
        if (!value && sqlite3_column_type(*use, 0) != SQLITE_NULL) ReportUnreadableSetting(key);
        return value;
    }
    if (rc != SQLITE_DONE) ReportReadFailure(sqlite3_extended_errcode(_db));
    return std::nullopt;
}

bool Database::SetSetting(std::string_view key, std::int64_t value) {
    return RunWrite(SetSettingStmt, key, &value, nullptr);
}
bool Database::HasSetting(std::string_view key) {
    return Exists(HasSettingStmt, key);
}
bool Database::DeleteSetting(std::string_view key) {
    return RunWrite(DeleteSettingStmt, key, nullptr, nullptr);
}

bool Database::DeleteAllSettings() {
    if (!_db || SaveAlreadyLost()) return false;
    StatementUse use(_stmts[DeleteAllSettingsStmt]);
    if (sqlite3_step(*use) != SQLITE_DONE) {
        if (_depth > 0) _transactionFailed = true;
        ReportWriteFailure(sqlite3_extended_errcode(_db));
        return false;
    }
    Record(DeleteAllSettingsStmt, {}, nullptr, nullptr);
    if (_depth == 0) HandOver();
    return true;
}

std::optional<std::string> Database::GetRecord(std::string_view key) {
    if (!_db) return std::nullopt;
    StatementUse use(_stmts[GetRecordStmt]);
    sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(*use);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
        // The byte count gives the length, so a value with zero bytes inside comes back whole. The
        // text is asked for first because column_text may convert the value and so change its
        // size.
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*use, 0)));
    }
    if (rc != SQLITE_DONE) ReportReadFailure(sqlite3_extended_errcode(_db));
    return std::nullopt;
}

bool Database::SetRecord(std::string_view key, std::string_view value) {
    return RunWrite(SetRecordStmt, key, nullptr, &value);
}
bool Database::HasRecord(std::string_view key) {
    return Exists(HasRecordStmt, key);
}
bool Database::DeleteRecord(std::string_view key) {
    return RunWrite(DeleteRecordStmt, key, nullptr, nullptr);
}

// [SECTION] events and install values
void Database::FailedWrite() {
    const int code = sqlite3_extended_errcode(_db);
    if (_depth > 0) _transactionFailed = true;
    ReportWriteFailure(code);
}

bool Database::Written() {
    if (_depth == 0) HandOver();
    return true;
}

std::optional<std::int64_t> Database::AppendEvent(std::string_view line) {
    if (!_db || SaveAlreadyLost()) return std::nullopt;
    std::int64_t id = 0;
    {
        StatementUse use(_stmts[AppendEventStmt]);
        sqlite3_bind_text(*use, 1, line.data(), static_cast<int>(line.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(*use) != SQLITE_DONE) {
            FailedWrite();
            return std::nullopt;
        }
        // Read before anything else can insert on this connection. The id goes into _changes with
        // the line, so the caller and the writer know the row by the same number.
        id = sqlite3_last_insert_rowid(_db);
    }
    // Keyed by id, so the latest state of a row wins: an event appended and deleted within one
    // transaction leaves just the nullopt. SQLite may give out the number of a deleted last row
    // again, and then the new line replaces that nullopt.
    if (_writer) _changes.events.insert_or_assign(id, std::string(line));
    Written();
    return id;
}

bool Database::DeleteEvent(std::int64_t id) {
    if (!_db || SaveAlreadyLost()) return false;
    {
        StatementUse use(_stmts[DeleteEventStmt]);
        sqlite3_bind_int64(*use, 1, id);
        if (sqlite3_step(*use) != SQLITE_DONE) {
            FailedWrite();
            return false;
        }
    }
    if (_writer) _changes.events.insert_or_assign(id, std::nullopt);
    return Written();
}

std::vector<Database::QueuedEvent> Database::OldestEvents(std::size_t limit) {
    std::vector<QueuedEvent> events;
    sqlite3_stmt* stmt = nullptr;
    if (!_db || sqlite3_prepare_v2(_db, "SELECT id, line FROM events ORDER BY id LIMIT ?1", -1, &stmt,
                                   nullptr) != SQLITE_OK)
        return events;
    // Where std::size_t has 64 bits its largest value becomes -1 in the cast, and SQLite takes a
    // negative LIMIT as no limit.
    sqlite3_bind_int64(stmt, 1, static_cast<std::int64_t>(limit));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        events.push_back(
            {sqlite3_column_int64(stmt, 0),
             std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)))});
    }
    sqlite3_finalize(stmt);
    return events;
}

std::int64_t Database::EventCount() {
    sqlite3_stmt* stmt = nullptr;
    if (!_db || sqlite3_prepare_v2(_db, "SELECT count(*) FROM events", -1, &stmt, nullptr) != SQLITE_OK)
        return 0;
    const std::int64_t count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return count;
}

std::optional<std::string> Database::GetInstallValue(std::string_view key) {
    if (!_db) return std::nullopt;
    StatementUse use(_stmts[GetInstallStmt]);
    sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(*use) != SQLITE_ROW) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*use, 0)));
}

bool Database::SetInstallValue(std::string_view key, std::string_view value) {
    if (!_db || SaveAlreadyLost()) return false;
    {
        StatementUse use(_stmts[SetInstallStmt]);
        sqlite3_bind_text(*use, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(*use, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(*use) != SQLITE_DONE) {
            FailedWrite();
            return false;
        }
    }
    if (_writer) _changes.install.insert_or_assign(std::string(key), std::string(value));
    return Written();
}

// [SECTION] whole save
namespace {
// Runs a fixed query of (key, value) rows; the callback reads one row.
template <class Read> bool EachRow(sqlite3* db, const char* sql, Read read) {
    sqlite3_stmt* stmt = nullptr;
    // False means the callback may have seen only part of the rows, or none. AllSettings and
    // AllRecords then report a read failure and still return what they gathered.
    if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        read(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}
} // namespace

std::vector<std::pair<std::string, std::int64_t>> Database::AllSettings() {
    std::vector<std::pair<std::string, std::int64_t>> rows;
    if (!EachRow(_db, "SELECT key, value FROM settings ORDER BY key", [&](sqlite3_stmt* stmt) {
            rows.emplace_back(ColumnText(stmt, 0), sqlite3_column_int64(stmt, 1));
        }))
        ReportReadFailure(_db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN);
    return rows;
}

std::vector<std::pair<std::string, std::string>> Database::AllRecords() {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!EachRow(_db, "SELECT key, value FROM records ORDER BY key",
                 [&](sqlite3_stmt* stmt) { rows.emplace_back(ColumnText(stmt, 0), ColumnText(stmt, 1)); }))
        ReportReadFailure(_db ? sqlite3_extended_errcode(_db) : SQLITE_CANTOPEN);
    return rows;
}

// Waits for the writer: the caller is told whether the file now holds exactly these rows.
bool Database::ReplaceAll(const std::vector<std::pair<std::string, std::int64_t>>& settings,
                          const std::vector<std::pair<std::string, std::string>>& records) {
    WaitForWriter();
    if (_writer && _writer->HasRetry()) return false; // saves fail: the progress in memory stays
    if (!BeginTransaction()) return false;
    bool ok = DeleteAllSettings();
    // DeleteAllSettings records itself; for records there is no such method, so the delete runs
    // directly and the lines below enter it into _changes. The events and install tables are left
    // alone.
    if (ok && sqlite3_exec(_db, "DELETE FROM records", nullptr, nullptr, nullptr) != SQLITE_OK) {
        _transactionFailed = true;
        ReportWriteFailure(sqlite3_extended_errcode(_db));
        ok = false;
    }
    if (ok) {
        _changes.records.clear();
        _changes.clearRecords = true;
    }
    for (std::size_t i = 0; ok && i < settings.size(); ++i)
        ok = SetSetting(settings[i].first, settings[i].second);
    for (std::size_t i = 0; ok && i < records.size(); ++i)
        ok = SetRecord(records[i].first, records[i].second);
    if (!ok) {
        RollbackTransaction();
        return false;
    }
    if (!CommitTransaction()) return false;
    const std::uint64_t save = _lastSave;
    WaitForWriter();
    if (IsAcknowledged(save)) return true;
    // Nothing changed on disk: neither in memory.
    _writer->DropRetry();
    // The rows are already committed in memory, where no rollback reaches them, so the copy is
    // filled again from the file. The retry is dropped before that, as the refused rows must not
    // reach the file later.
    CopyDatabase(_writer->Handle(), _db);
    return false;
}

// [SECTION] transactions
// After a failed write SQLite may have ended the transaction itself; later writes of the same save
// would then commit one by one. Refuse them: the outer commit reports the save as failed.
bool Database::SaveAlreadyLost() {
    if (_depth == 0) return false;
    // Autocommit being on while _depth is above 0 means SQLite has ended the transaction itself,
    // as it may after SQLITE_FULL or SQLITE_NOMEM. Setting the flag makes the rest of this save
    // fail the same way.
    if (!_transactionFailed && !sqlite3_get_autocommit(_db)) return false;
    _transactionFailed = true;
    return true;
}

// SQLite's BEGIN does not nest, so inner calls only count and join the outer save. Each Begin that
// returned true needs one Commit or Rollback, and only the outermost pair reaches SQLite.
bool Database::BeginTransaction() {
    if (!_db) return false;
    if (_depth > 0) {
        ++_depth;
        return true;
    }
    StatementUse use(_stmts[BeginStmt]);
    // On failure _depth stays 0, so the caller must stop here: its writes would commit one by one.
    if (sqlite3_step(*use) != SQLITE_DONE) {
        ReportWriteFailure(sqlite3_extended_errcode(_db));
        return false;
    }
    _depth = 1;
    _transactionFailed = false;
    _changes = {};
    return true;
}

bool Database::CommitTransaction() {
    if (!_db || _depth == 0) return false;
    // An inner commit keeps nothing yet and only tells whether the save is still good. From _depth
    // 2 it drops to 1 and returns; from 1 it drops to 0 and goes on to the COMMIT or the rollback.
    if (--_depth > 0) return !_transactionFailed;

    const bool failedInside = _transactionFailed;
    _transactionFailed = false;
    if (failedInside) {
        _changes = {};
        // SQLite may already have ended the transaction itself after the failure.
        if (!sqlite3_get_autocommit(_db)) {
            StatementUse use(_stmts[RollbackStmt]);
            sqlite3_step(*use);
        }
        return false;
    }
    int rc;
    {
        StatementUse use(_stmts[CommitStmt]);
        rc = sqlite3_step(*use);
    }
    if (rc != SQLITE_DONE) {
        ReportWriteFailure(sqlite3_extended_errcode(_db));
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then fail,
        // so it is rolled back unless SQLite has done that already.
        if (!sqlite3_get_autocommit(_db)) {
            StatementUse use(_stmts[RollbackStmt]);
            sqlite3_step(*use);
        }
        _changes = {};
        return false;
    }
    // Only after the COMMIT do the changes leave, so the writer gets whole saves and nothing that
    // was rolled back. With a writer, true means kept in memory; whether the file has it shows
    // later through TakeNews.
    HandOver();
    return true;
}

void Database::RollbackTransaction() {
    if (!_db || _depth == 0) return;
    // An inner rollback cannot undo just its own part. The earlier writes stay in the transaction
    // until the outermost call rolls everything back, and until then SaveAlreadyLost refuses new
    // ones.
    if (--_depth > 0) {
        _transactionFailed = true; // the outer commit must not keep half of this save
        return;
    }
    _transactionFailed = false;
    _changes = {};
    if (!sqlite3_get_autocommit(_db)) {
        StatementUse use(_stmts[RollbackStmt]);
        sqlite3_step(*use);
    }
}

void Database::SetCommitObserver(CommitObserver observer) {
    commitObserver = observer;
}

void Database::Record(Stmt which, std::string_view key, const std::int64_t* number,
                      const std::string_view* text) {
    if (!_writer) return; // in memory there is no file to keep up to date
    switch (which) {
    case SetSettingStmt:
        // One entry for a key, the latest winning: a setting put to 1 and then 2 in one save
        // leaves only the 2. A deleted key stays in the map as nullopt, since without an entry
        // nothing would tell the writer to remove the row.
        _changes.settings.insert_or_assign(std::string(key), *number);
        break;
    case DeleteSettingStmt:
        _changes.settings.insert_or_assign(std::string(key), std::nullopt);
        break;
    case DeleteAllSettingsStmt:
        // Changes noted before the clear are void and go. Those noted after it stand in the map
        // beside the flag, so the clear counts as coming first: a clear followed by setting one
        // key means a table with that key alone.
        _changes.settings.clear();
        _changes.clearSettings = true;
        break;
    case SetRecordStmt:
        _changes.records.insert_or_assign(std::string(key), std::string(*text));
        break;
    case DeleteRecordStmt:
        _changes.records.insert_or_assign(std::string(key), std::nullopt);
        break;
    default:
        break;
    }
}

// A committed save: in memory it is done; with a file it goes to the writer.
void Database::HandOver() {
    if (!_writer) {
        _durableThrough = ++_lastSave;
        WorksAgain();
        return;
    }
    if (_changes.Empty()) return;
    _changes.lastSave = ++_lastSave;
    _writer->Hand(std::move(_changes));
    // A moved-from object is valid but not surely empty, so a fresh one takes its place before the
    // next save adds to it.
    _changes = {};
    AfterFrame();
}

void Database::AfterFrame() {
    if (!_writer) return;
    if (const std::optional<SaveWriter::News> news = _writer->TryTake()) TakeNews(*news);
}

void Database::TakeNews(const SaveWriter::News& news) {
    _durableThrough = news.durableThrough;
    // Failure before success: one batch of news may hold a failed try and a later good one, and in
    // this order the log says that saving fails and then that it works again. The other way round
    // _writeFailing would stay set after a good save.
    if (news.failure) {
        _lastFailedSave = news.failure->save;
        ReportWriteFailure(news.failure->code, news.failure->systemErrno);
    }
    if (news.commits > 0 && news.lastSucceeded) WorksAgain();
    if (news.commits > 0 && commitObserver) commitObserver();
}

void Database::WaitForWriter() {
    if (!_writer) return;
    _writer->WaitIdle();
    TakeNews(_writer->Take());
}

void Database::WaitForSave(std::uint64_t save) {
    if (!_writer) return;
    _writer->WaitFor(save);
    TakeNews(_writer->Take());
}

// Waits so that the writer has nothing left to do on the connection. That holds only until the
// next change is handed over, so the handle should be used before anything is written.
sqlite3* Database::FileHandle() {
    if (!_writer) return nullptr;
    WaitForWriter();
    return _writer->Handle();
}

void Database::WorksAgain() {
    if (!_writeFailing) return;
    _writeFailing = false;
    Say(kInfo, "Saving to " + (_path.empty() ? std::string("memory") : _path.string()) + " works again.");
}

// [SECTION] backups
std::vector<fs::path> Database::Backups() const {
    return BackupsNamed(kRollingPrefix);
}

std::vector<fs::path> Database::ImportBackups() const {
    return BackupsNamed(kImportPrefix);
}

std::vector<fs::path> Database::BackupsNamed(std::string_view prefix) const {
    std::vector<std::pair<long, fs::path>> found;
    std::error_code ec;
    const fs::path dir = _dataDir / kBackupDirName;
    if (_dataDir.empty() || !fs::is_directory(dir, ec)) return {};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const long n = BackupNumber(it->path(), prefix);
        if (n > 0 && it->is_regular_file(ec)) found.emplace_back(n, it->path());
    }
    // By number, not by name: as text, save-9.db would rank above save-10.db. BackupAs and
    // RestoreNewestBackup rely on the newest being in front.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> paths;
    for (auto& entry : found)
        paths.push_back(std::move(entry.second));
    return paths;
}

bool Database::Backup() {
    return !BackupAs(kRollingPrefix, _options.backupsKept).empty();
}

fs::path Database::BackupBeforeImport() {
    return BackupAs(kImportPrefix, kImportBackupsKept);
}

fs::path Database::BackupAs(std::string_view prefix, int kept) {
    // Needs a file with a writer and no open transaction, since the file does not yet have the
    // changes of an unfinished save.
    if (!_db || !_persistent || _depth > 0 || !_writer) return {};
    WaitForWriter(); // the backup is of the file as the writer left it
    std::error_code ec;
    const fs::path dir = _dataDir / kBackupDirName;
    fs::create_directories(dir, ec);
    if (ec) {
        Say(kWarning, "Cannot create the backup directory " + dir.string() + ": " + ec.message());
        return {};
    }
    const std::vector<fs::path> existing = BackupsNamed(prefix);
    // One above the highest number present, so numbers grow even as old files go: with save-7.db
    // and save-8.db left, the next is save-9.db.
    const long next = existing.empty() ? 1 : BackupNumber(existing.front(), prefix) + 1;
    const fs::path target = dir / (std::string(prefix) + std::to_string(next) + ".db");
    // BackupNumber does not accept this name, and the rename comes only after the check has
    // passed, so a half-written copy is not listed as a backup.
    const fs::path temp = WithSuffix(target, ".tmp");
    fs::remove(temp, ec); // our own leftover from a backup cut short

    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string reason;
    if (rc == SQLITE_OK) {
        sqlite3_backup* copy = sqlite3_backup_init(dest, "main", _writer->Handle(), "main");
        if (copy) {
            do {
                rc = sqlite3_backup_step(copy, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(10);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(copy);
        }
        // Errors of the copy, a failed start included, are left on the destination connection, so
        // this one question covers both cases.
        rc = sqlite3_errcode(dest);
        if (rc == SQLITE_OK)
            rc = QuickCheck(dest, reason);
        else
            reason = sqlite3_errmsg(dest);
    } else {
        reason = dest ? sqlite3_errmsg(dest) : "out of memory";
    }
    sqlite3_close(dest);

    if (rc == SQLITE_OK) fs::rename(temp, target, ec);
    if (rc != SQLITE_OK || ec) {
        Say(kWarning, "Could not back up the save to " + target.string() + ": " +
                          (ec ? ec.message() : reason + ": " + Hint(rc)));
        fs::remove(temp, ec);
        return {};
    }
    // Keep the newest few; the new one is at the front.
    const std::vector<fs::path> all = BackupsNamed(prefix);
    // Starts at max(kept, 1), so the backup just made survives even a kept of 0. With kept 3 and
    // five files, indexes 3 and 4, the two oldest, are removed.
    for (std::size_t i = static_cast<std::size_t>(std::max(kept, 1)); i < all.size(); ++i)
        fs::remove(all[i], ec);
    return target;
}

bool Database::CheckIntegrity() {
    // With a writer the file itself is checked, not the copy in memory; without one, the memory
    // store is.
    sqlite3* checked = _writer ? FileHandle() : _db;
    if (!checked) return false;
    std::string reason;
    const int rc = QuickCheck(checked, reason);
    if (rc != SQLITE_OK) Say(kError, "The save file failed its integrity check: " + reason);
    return rc == SQLITE_OK;
}

// [SECTION] messages
void Database::ReportWriteFailure(int code, int systemErrno) {
    if (_writeFailing) return;
    _writeFailing = true;
    // A negative value stands for not given, and the error is then read from _db. TakeNews passes
    // the writer's own, because that failure happened on the file's connection, of which _db knows
    // nothing.
    if (systemErrno < 0) systemErrno = _db ? sqlite3_system_errno(_db) : 0;
    Say(kError, "Could not save to " + (_path.empty() ? std::string("memory") : _path.string()) + " (" +
                    sqlite3_errstr(code) + ": " + Hint(code, systemErrno) +
                    "). The last good save is kept; later saves will try again.");
}

void Database::ReportReadFailure(int code) {
    if (_readFailing) return;
    _readFailing = true;
    Say(kError, "Could not read from " + (_path.empty() ? std::string("memory") : _path.string()) + " (" +
                    sqlite3_errstr(code) + ": " + Hint(code, _db ? sqlite3_system_errno(_db) : 0) +
                    "). Missing values take their defaults.");
}

void Database::ReportUnreadableSetting(std::string_view key) {
    if (_unreadable.count(key)) return;
    _unreadable.emplace(key);
    Say(kWarning, "The stored setting \"" + std::string(key) + "\" in " + _path.string() +
                      " is not a whole number; it takes its default.");
}

void Database::Say(int level, const std::string& message) {
    _messages.push_back(message);
    if (level == kError)
        LogError(message);
    else if (level == kWarning)
        LogWarning(message);
    else
        LogInfo(message);
}

} // namespace orbit::platform
