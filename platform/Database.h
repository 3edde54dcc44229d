#pragma once
// save.db: the stored settings and the save-store records of the game in one SQLite file.
//
//   settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)   integers by text key
//   records(key TEXT PRIMARY KEY, value TEXT NOT NULL)       JSON text by text key
//   events(id INTEGER PRIMARY KEY, line TEXT NOT NULL)       analytics events waiting to be sent
//   install(key TEXT PRIMARY KEY, value TEXT NOT NULL)       this installation's own values
//
// events and install belong to the device, not to the game's progress: a level change, a reset of
// the save and a save code (export and import) leave them alone. Files of older versions gain the
// two tables at open.
//
// Durability. The frame thread never waits on the disk for a save: every row lives in an in-memory
// copy of the file, which every read answers from and every write changes at once, and each
// committed save (a write outside a transaction, or a whole transaction) is handed to the save
// writer (SaveWriter.h) as a numbered batch that it commits to the file on its own thread - WAL,
// synchronous=FULL, then a passive checkpoint, so the main file alone also holds every finished
// save and a lost WAL loses nothing. A save is acknowledged (IsAcknowledged) only once the writer
// says it is on disk; AfterFrame() collects that news once a frame. A fresh file is made without
// waiting for the disk: it holds no save, and the first commit syncs it before it is acknowledged.
// One save of the game state is one transaction (BeginTransaction / CommitTransaction or
// SaveTransaction), so a kill never leaves half a save: the file holds the last acknowledged
// save or a later one the writer was given, whole. Transactions nest: only the outermost pair
// makes a save, and a failure anywhere inside rolls the whole save back at the outer commit.
// Quitting (the destructor), Backup(), CheckIntegrity() and ReplaceAll() wait for the writer.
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
// Failures at run time. A save the writer cannot commit (disk full, read-only, locked past the
// busy timeout) prints one message until saving works again; the file keeps the last good save,
// the in-memory copy keeps the progress, and the failed batch is retried with every later save.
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

#include "platform/SaveWriter.h"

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
    bool writerThread = SaveWriter::kThreadsAvailable; // false: each save commits inside its call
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

    static constexpr const char* kFileName = "save.db";
    static constexpr const char* kBackupDirName = "backups";
    static constexpr const char* kLockFileName = "save.lock";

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

    // [events] The queue of analytics lines, oldest first. Appended and deleted like any other
    // write (inside a transaction, part of that save).
    struct QueuedEvent {
        std::int64_t id = 0;
        std::string line;
    };
    std::optional<std::int64_t> AppendEvent(std::string_view line); // the new row's id
    std::vector<QueuedEvent> OldestEvents(std::size_t limit);
    std::int64_t EventCount();
    bool DeleteEvent(std::int64_t id);

    // [install]
    std::optional<std::string> GetInstallValue(std::string_view key);
    bool SetInstallValue(std::string_view key, std::string_view value);

    // [whole save] every row, sorted by key (export), and a replacement of every row in one
    // transaction (import): false, with nothing changed, when any write fails.
    std::vector<std::pair<std::string, std::int64_t>> AllSettings();
    std::vector<std::pair<std::string, std::string>> AllRecords();
    bool ReplaceAll(const std::vector<std::pair<std::string, std::int64_t>>& settings,
                    const std::vector<std::pair<std::string, std::string>>& records);

    // [transactions]
    bool BeginTransaction();
    // True when the whole transaction was kept and handed to the writer as save LastSave(); it is
    // on disk once IsAcknowledged(LastSave()). A write that failed inside it makes the outer commit
    // roll everything back and return false.
    bool CommitTransaction();
    void RollbackTransaction();
    bool InTransaction() const { return _depth > 0; }

    // [acknowledgement] Saves are numbered from 1 as they are handed to the writer.
    std::uint64_t LastSave() const { return _lastSave; }
    // True once save `save` and every one before it are on disk (in memory: once committed).
    bool IsAcknowledged(std::uint64_t save) const { return save <= _durableThrough; }
    // The newest save whose batch the writer could not commit (0: none); it is retried.
    std::uint64_t LastFailedSave() const { return _lastFailedSave; }
    // Takes the writer's news: acknowledgements, failures (reported once), the commit observer.
    // Called once a frame; every commit and wait calls it too.
    void AfterFrame();
    // Blocks until the writer has finished everything handed to it.
    void WaitForWriter();
    // Blocks until save `save` is on disk, or the writer gave up on it for now.
    void WaitForSave(std::uint64_t save);

    // Called after each save that reached a file (not in memory), on the frame thread. The web build
    // copies the data folder to IndexedDB from it. One observer for the process; null: none.
    using CommitObserver = void (*)();
    static void SetCommitObserver(CommitObserver observer);

    // [backups] backups/save-N.db through SQLite's backup interface; the newest `backupsKept` stay.
    // They are what a damaged file is restored from.
    bool Backup();
    std::vector<std::filesystem::path> Backups() const; // newest first
    // The save as it was before an import, backups/before-import-N.db, outside the rolling ones so
    // play never rotates it away; the newest ImportBackupsKept stay. Empty when it failed.
    static constexpr int kImportBackupsKept = 5;
    std::filesystem::path BackupBeforeImport();
    std::vector<std::filesystem::path> ImportBackups() const; // newest first
    bool CheckIntegrity();

    // The raw handle of the in-memory copy every read and write goes through, for tests and tools
    // that need to reach below this interface.
    sqlite3* NativeHandle() { return _db; }
    // The file's own connection (null in memory), for tests: the writer is idle when this returns
    // and stays so until the next save is handed over.
    sqlite3* FileHandle();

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
        AppendEventStmt,
        DeleteEventStmt,
        GetInstallStmt,
        SetInstallStmt,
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
    bool StartWriter(std::string& reason);
    void Record(Stmt stmt, std::string_view key, const std::int64_t* number, const std::string_view* text);
    bool Written(); // the bookkeeping after a write that succeeded
    void FailedWrite();
    void HandOver();
    bool MoveAside(const std::filesystem::path& path);
    bool RestoreNewestBackup();
    std::vector<std::filesystem::path> BackupsNamed(std::string_view prefix) const;
    std::filesystem::path BackupAs(std::string_view prefix, int kept);
    bool RunWrite(Stmt stmt, std::string_view key, const std::int64_t* number, const std::string_view* text);
    bool Exists(Stmt stmt, std::string_view key);
    bool SaveAlreadyLost();
    void TakeNews(const SaveWriter::News& news);
    void WorksAgain();
    void ReportWriteFailure(int code, int systemErrno = -1); // -1: ask the in-memory copy
    void ReportReadFailure(int code);
    void ReportUnreadableSetting(std::string_view key);
    void Say(int level, const std::string& message);

    sqlite3* _db = nullptr;               // the in-memory copy (the file's connection while opening)
    std::unique_ptr<SaveWriter> _writer;  // with a file: commits the saves to it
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
    SaveBatch _changes;                             // of the open transaction, or of a lone write
    std::uint64_t _lastSave = 0;                    // the newest save handed to the writer
    std::uint64_t _durableThrough = 0;              // every save up to this one is on disk
    std::uint64_t _lastFailedSave = 0;              //
    bool _writeFailing = false;                     // reported; quiet until a write works again
    bool _readFailing = false;                      //
    std::set<std::string, std::less<>> _unreadable; // settings already reported as not numbers
    std::vector<std::string> _messages;             //
    std::vector<std::filesystem::path> _movedAside; //
};

} // namespace orbit::platform
