#pragma once
// save.db: the stored settings and the save-store records of the game in one SQLite file.
//
//   settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)   integers by text key
//   records(key TEXT PRIMARY KEY, value TEXT NOT NULL)       JSON text by text key
//
// Durability. WAL journal with synchronous=FULL: a write (or a transaction) whose call returned true
// is on disk and survives a crash of the process. After every committed write the WAL is checkpointed
// passively, so the main file alone also holds every finished save and a lost WAL loses nothing
// that was committed. A fresh file is made without waiting for the disk: it holds no save, and the
// first commit syncs it before returning. One save of the game state is one transaction (BeginTransaction /
// CommitTransaction or SaveTransaction), so a crash never leaves half a save; writes outside a
// transaction commit on their own. Transactions nest: only the outermost pair touches the file, and
// a failure anywhere inside rolls the whole save back at the outer commit.
//
// Opening (Open):
//   1. The data directory is created and locked: an OS lock on save.lock beside save.db, held for
//      the life of the database and released by the kernel when the process dies, so two games
//      never share one folder. When that fails (another game holds the lock), when save.db is not a
//      plain file (a directory in the way; a symbolic link, which is never followed), or when the
//      file cannot be opened for a reason that is not damage (read-only, locked, disk error), the
//      database lives in memory and says clearly why progress will not be kept. Nothing on disk is
//      touched then.
//   2. A file that is empty, not a database, or fails `PRAGMA integrity_check`, or whose schema is not
//      ours (other tables, views or triggers; our tables with other columns) is damaged: it is
//      renamed to save.db.corrupt-<UTC time> (its -wal and -shm files with it) and never deleted.
//      Our tables declared with looser types are ours: a setting stored as the text of a whole
//      number reads as that number.
//   3. After a damaged file, the newest backup in backups/ that passes its own check is restored;
//      without one, a fresh database is made.
//
// Failures at run time. A write that fails (disk full, read-only, locked past the busy timeout)
// returns false and prints one message until writing works again; the transaction is rolled back,
// so the last good save stays as it was.
//
// Keys are outside input: every statement is prepared from fixed text and keys are bound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orbit::platform {

// How the database came to be, for messages and tests.
enum class DatabaseOrigin {
    InMemory,           // asked for (tests, headless runs without a data directory)
    Opened,             // an existing good file
    Created,            // no file yet: a fresh one
    RestoredFromBackup, // the file was damaged and moved aside; a backup took its place
    FreshAfterDamage,   // the file was damaged and moved aside; no usable backup
    InMemoryFallback,   // the data directory or file could not be used: progress is not kept
    HeldByAnotherGame,  // another process holds the data directory's lock: in memory, nothing written there
};

struct DatabaseOptions {
    int busyTimeoutMs = 2000;        // how long a write waits for another process holding the file
    int backupsKept = 3;             // rolling backups kept in backups/
    bool checkpointAfterSave = true; // copy each committed save into the main file at once
};

class Database {
public:
    static std::unique_ptr<Database> OpenInMemory();
    // Never returns null: falls back to memory (see the header comment).
    static std::unique_ptr<Database> Open(const std::filesystem::path& dataDir,
                                          const DatabaseOptions& options = {});

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static constexpr const char* FileName = "save.db";
    static constexpr const char* BackupDirName = "backups";
    static constexpr const char* LockFileName = "save.lock";

    bool IsPersistent() const { return _persistent; }
    DatabaseOrigin Origin() const { return _origin; }
    const std::filesystem::path& FilePath() const { return _path; } // empty in memory
    const std::filesystem::path& DataDir() const { return _dataDir; }
    // Every message this database printed, oldest first.
    const std::vector<std::string>& Messages() const { return _messages; }
    // Damaged files renamed at open (main file first, then its -wal and -shm).
    const std::vector<std::filesystem::path>& MovedAside() const { return _movedAside; }

    // [settings]
    std::optional<std::int64_t> GetSetting(std::string_view key);
    bool SetSetting(std::string_view key, std::int64_t value);
    bool HasSetting(std::string_view key);
    bool DeleteSetting(std::string_view key);
    bool DeleteAllSettings();

    // [records]
    std::optional<std::string> GetRecord(std::string_view key);
    bool SetRecord(std::string_view key, std::string_view value);
    bool HasRecord(std::string_view key);
    bool DeleteRecord(std::string_view key);

    // [whole save] every row, sorted by key (export), and a replacement of every row in one
    // transaction (import): false, with nothing changed, when any write fails.
    std::vector<std::pair<std::string, std::int64_t>> AllSettings();
    std::vector<std::pair<std::string, std::string>> AllRecords();
    bool ReplaceAll(const std::vector<std::pair<std::string, std::int64_t>>& settings,
                    const std::vector<std::pair<std::string, std::string>>& records);

    // [transactions]
    bool BeginTransaction();
    // True only when the whole transaction is on disk. A write that failed inside it makes the outer
    // commit roll everything back and return false.
    bool CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const { return _depth > 0; }

    // Called after each write or transaction that reached a file (not in memory). The web build
    // copies the data folder to IndexedDB from it. One observer for the process; null: none.
    using CommitObserver = void (*)();
    static void SetCommitObserver(CommitObserver observer);

    // [backups] backups/save-N.db through SQLite's backup interface; the newest `backupsKept` stay.
    bool Backup();
    std::vector<std::filesystem::path> Backups() const; // newest first
    bool CheckIntegrity();

    // The raw handle, for tests and tools that need to reach below this interface.
    sqlite3* NativeHandle() { return _db; }

private:
    enum Stmt {
        GetSettingStmt,
        SetSettingStmt,
        HasSettingStmt,
        DeleteSettingStmt,
        DeleteAllSettingsStmt,
        GetRecordStmt,
        SetRecordStmt,
        HasRecordStmt,
        DeleteRecordStmt,
        BeginStmt,
        CommitStmt,
        RollbackStmt,
        StmtCount
    };
    enum class Attempt { Ok, Damaged, Unavailable };

    Database() = default;
    bool LockDataDir(std::string& reason);
    Attempt TryOpenFile(const std::filesystem::path& path, std::string& reason);
    Attempt Prepare(std::string& reason);
    void OpenMemory();
    void Close();
    bool MoveAside(const std::filesystem::path& path);
    bool RestoreNewestBackup();
    bool RunWrite(Stmt stmt, std::string_view key, const std::int64_t* number, const std::string_view* text);
    bool Exists(Stmt stmt, std::string_view key);
    bool SaveAlreadyLost();
    void AfterCommit();
    void ReportWriteFailure(int code);
    void ReportReadFailure(int code);
    void ReportUnreadableSetting(std::string_view key);
    void Say(int level, const std::string& message);

    sqlite3* _db = nullptr;               // the connection
    int _lockFd = -1;                     // save.lock, flock()ed while the database lives
    sqlite3_stmt* _stmts[StmtCount] = {}; // prepared once per connection
    DatabaseOptions _options;             //
    std::filesystem::path _dataDir;       // empty in memory
    std::filesystem::path _path;          // <dataDir>/save.db, empty in memory
    bool _persistent = false;             // false: nothing survives this run
    DatabaseOrigin _origin = DatabaseOrigin::InMemory;
    int _depth = 0;                                 // nesting of BeginTransaction
    bool _transactionFailed = false;                // a write inside the open transaction failed
    bool _mainFileUnsynced = false;                 // made unsynced; the next checkpoint syncs it
    bool _writeFailing = false;                     // reported; quiet until a write works again
    bool _readFailing = false;                      //
    std::set<std::string, std::less<>> _unreadable; // settings already reported as not numbers
    std::vector<std::string> _messages;             //
    std::vector<std::filesystem::path> _movedAside; //
};

} // namespace orbit::platform
