#include "platform/Database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "platform/SaveTransaction.h"
#include "platform/TempDir.h"
#include "platform/TinyDisk.h"

namespace orbit::platform {
namespace {
namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

bool AnyMessageContains(const Database& db, const std::string& fragment) {
    for (const auto& message : db.Messages())
        if (message.find(fragment) != std::string::npos) return true;
    return false;
}

// What the file's own connection answers (once the writer is idle).
std::string PragmaText(Database& db, const char* pragma) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db.FileHandle(), pragma, -1, &stmt, nullptr);
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return value;
}

// A setting as another program reading the file finds it.
std::optional<std::int64_t> SettingOnDisk(const fs::path& file, const char* key) {
    sqlite3* other = nullptr;
    std::optional<std::int64_t> value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(other);
    return value;
}

// A save with enough rows to span many pages, so damage inside it is realistic.
void WriteManyRows(Database& db, int rows) {
    SaveTransaction save(db);
    for (int i = 0; i < rows; ++i) {
        db.SetSetting("key" + std::to_string(i), i);
        db.SetRecord("record" + std::to_string(i), "{\"ballLevels\":[1,2,3,4,5,6,7,8,9,10,11,12]}");
    }
}

class FileDatabase : public ::testing::Test {
protected:
    std::unique_ptr<Database> Open(DatabaseOptions options = {}) {
        return Database::Open(dir.Path(), options);
    }
    fs::path SavePath() const { return dir / "save.db"; }
    TempDir dir;
};

TEST_F(FileDatabase, KeepsSettingsAndRecordsAcrossReopen) {
    {
        auto db = Open();
        ASSERT_TRUE(db->IsPersistent());
        EXPECT_EQ(db->Origin(), DatabaseOrigin::Created);
        EXPECT_TRUE(db->SetSetting("Currency", 1234));
        EXPECT_TRUE(db->SetRecord("BallStats0", "{\"ballLevels\":[1,2,0]}"));
        EXPECT_TRUE(db->SetSetting("Currency", 99)); // replaces
    }
    auto db = Open();
    EXPECT_EQ(db->Origin(), DatabaseOrigin::Opened);
    EXPECT_EQ(db->GetSetting("Currency"), 99);
    EXPECT_EQ(db->GetRecord("BallStats0"), "{\"ballLevels\":[1,2,0]}");
    EXPECT_FALSE(db->GetSetting("Missing").has_value());
    EXPECT_TRUE(db->Messages().empty());
}

TEST_F(FileDatabase, UsesTheDocumentedSchemaWalAndFullSync) {
    auto db = Open();
    EXPECT_EQ(PragmaText(*db, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(PragmaText(*db, "PRAGMA synchronous"), "2"); // FULL
    EXPECT_EQ(PragmaText(*db, "SELECT sql FROM sqlite_master WHERE name = 'settings'"),
              "CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    EXPECT_EQ(PragmaText(*db, "SELECT sql FROM sqlite_master WHERE name = 'records'"),
              "CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

// The default file system with every sync of the main file (save.db itself) counted.
class CountedSyncs {
public:
    CountedSyncs() {
        _base = sqlite3_vfs_find(nullptr);
        _vfs = *_base;
        _vfs.zName = "counted-syncs";
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _base->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        _methods = {};
        sqlite3_vfs_register(&_vfs, 1);
    }
    ~CountedSyncs() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_base, 1);
    }
    int mainFileSyncs = 0;
    int allSyncs = 0;

private:
    struct File {
        sqlite3_file header;
        CountedSyncs* owner;
        bool mainFile;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<CountedSyncs*>(vfs->pAppData);
        auto* counted = reinterpret_cast<File*>(file);
        const int rc = self->_base->xOpen(self->_base, name, counted->real(), flags, outFlags);
        if (rc != SQLITE_OK) {
            file->pMethods = nullptr;
            return rc;
        }
        if (!self->_methods.xClose) {
            const sqlite3_io_methods& real = *counted->real()->pMethods;
            self->_methods = real;
            self->_methods.iVersion = 2; // no memory-mapped pages: every call below reaches the real file
#define FORWARD(NAME, ...)                                                                                   \
    [](sqlite3_file* f, auto... args) {                                                                      \
        return reinterpret_cast<File*>(f)->real()->pMethods->NAME(reinterpret_cast<File*>(f)->real(),        \
                                                                  args...);                                  \
    }
            self->_methods.xClose = [](sqlite3_file* f) {
                return reinterpret_cast<File*>(f)->real()->pMethods->xClose(
                    reinterpret_cast<File*>(f)->real());
            };
            self->_methods.xRead = FORWARD(xRead);
            self->_methods.xWrite = FORWARD(xWrite);
            self->_methods.xTruncate = FORWARD(xTruncate);
            self->_methods.xSync = [](sqlite3_file* f, int flags) {
                auto* counted = reinterpret_cast<File*>(f);
                ++counted->owner->allSyncs;
                if (counted->mainFile) ++counted->owner->mainFileSyncs;
                return counted->real()->pMethods->xSync(counted->real(), flags);
            };
            self->_methods.xFileSize = FORWARD(xFileSize);
            self->_methods.xLock = FORWARD(xLock);
            self->_methods.xUnlock = FORWARD(xUnlock);
            self->_methods.xCheckReservedLock = FORWARD(xCheckReservedLock);
            self->_methods.xFileControl = FORWARD(xFileControl);
            self->_methods.xSectorSize = [](sqlite3_file* f) {
                return reinterpret_cast<File*>(f)->real()->pMethods->xSectorSize(
                    reinterpret_cast<File*>(f)->real());
            };
            self->_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
                return reinterpret_cast<File*>(f)->real()->pMethods->xDeviceCharacteristics(
                    reinterpret_cast<File*>(f)->real());
            };
            self->_methods.xShmMap = FORWARD(xShmMap);
            self->_methods.xShmLock = FORWARD(xShmLock);
            self->_methods.xShmBarrier = [](sqlite3_file* f) {
                reinterpret_cast<File*>(f)->real()->pMethods->xShmBarrier(reinterpret_cast<File*>(f)->real());
            };
            self->_methods.xShmUnmap = FORWARD(xShmUnmap);
#undef FORWARD
        }
        counted->owner = self;
        counted->mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        file->pMethods = &self->_methods;
        return SQLITE_OK;
    }
    sqlite3_vfs* _base = nullptr;
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
};

// Making a fresh file waits on the disk for nothing (it holds no save yet); the first save is then
// acknowledged only once the main file, schema and all, is synced.
TEST_F(FileDatabase, FreshFileSyncsNothingUntilItsFirstSave) {
    for (const bool checkpointAfterSave : {true, false}) {
        SCOPED_TRACE(checkpointAfterSave ? "checkpoint after each save" : "no checkpoint after saves");
        TempDir folder;
        CountedSyncs syncs;
        DatabaseOptions options;
        options.checkpointAfterSave = checkpointAfterSave;
        auto db = Database::Open(folder.Path(), options);
        ASSERT_EQ(db->Origin(), DatabaseOrigin::Created);
        EXPECT_EQ(syncs.allSyncs, 0);
        EXPECT_EQ(PragmaText(*db, "PRAGMA synchronous"), "2"); // FULL for every save from here
        ASSERT_TRUE(db->SetSetting("Currency", 5));
        db->WaitForWriter();
        ASSERT_TRUE(db->IsAcknowledged(db->LastSave()));
        EXPECT_GE(syncs.mainFileSyncs, 1);
        const int afterFirst = syncs.mainFileSyncs;
        ASSERT_TRUE(db->SetSetting("Currency", 6));
        db->WaitForWriter();
        EXPECT_EQ(syncs.mainFileSyncs > afterFirst, checkpointAfterSave);
    }
}

TEST_F(FileDatabase, KeysAreDataNeverSql) {
    auto db = Open();
    const std::string key = "x'); DROP TABLE settings; --\"";
    EXPECT_TRUE(db->SetSetting(key, 7));
    EXPECT_TRUE(db->SetRecord(key, "{}"));
    EXPECT_EQ(db->GetSetting(key), 7);
    EXPECT_TRUE(db->HasRecord(key));
    EXPECT_TRUE(db->SetSetting("other", 1)); // the table is still there
}

TEST_F(FileDatabase, TransactionIsAllOrNothing) {
    auto db = Open();
    db->SetSetting("a", 1);
    {
        SaveTransaction save(*db);
        db->SetSetting("a", 2);
        db->SetSetting("b", 2);
        save.Rollback();
    }
    EXPECT_EQ(db->GetSetting("a"), 1);
    EXPECT_FALSE(db->HasSetting("b"));

    // A nested save that gives up spoils the outer one: half a save is never kept.
    ASSERT_TRUE(db->BeginTransaction());
    db->SetSetting("a", 3);
    ASSERT_TRUE(db->BeginTransaction());
    db->SetSetting("b", 3);
    db->RollbackTransaction();
    EXPECT_FALSE(db->CommitTransaction());
    EXPECT_EQ(db->GetSetting("a"), 1);
    EXPECT_FALSE(db->InTransaction());

    {
        SaveTransaction save(*db); // commits at the end of the scope
        db->SetSetting("a", 4);
    }
    db.reset();
    auto reopened = Open();
    EXPECT_EQ(reopened->GetSetting("a"), 4);
}

// Damaged files: each is moved aside byte for byte, a fresh save takes its place.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* named = "damaged"; // what the message must name
};

// Runs SQL on the file as another program would.
std::function<void(const fs::path&)> Sql(const char* sql) {
    return [sql](const fs::path& path) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
}

void Truncate(const fs::path& path) {
    fs::resize_file(path, 3 * 4096);
}
void Zeros(const fs::path& path) {
    WriteFile(path, std::string(fs::file_size(path), '\0'));
}
void FlipPageBytes(const fs::path& path) {
    std::string bytes = ReadFile(path);
    for (std::size_t page = 1; page * 4096 < bytes.size(); page += 2)
        for (std::size_t i = 0; i < 24; ++i)
            bytes[page * 4096 + i] = static_cast<char>(bytes[page * 4096 + i] ^ 0x5a);
    WriteFile(path, bytes);
}

// The header's schema format number beyond any SQLite knows: "unsupported file format".
void SchemaFormat99(const fs::path& path) {
    std::string bytes = ReadFile(path);
    bytes[47] = 99;
    WriteFile(path, bytes);
}

// Write and read versions 3: SQLite opens such a file read-only.
void FileFormat3(const fs::path& path) {
    std::string bytes = ReadFile(path);
    bytes[18] = bytes[19] = 3;
    WriteFile(path, bytes);
}

TEST_F(FileDatabase, DamagedFileIsMovedAsideAndAFreshSaveStarts) {
    const Damage cases[] = {
        {"empty file", [](const fs::path& p) { WriteFile(p, ""); }},
        {"truncated file", Truncate},
        {"file of zeros", Zeros},
        {"bytes flipped in pages", FlipPageBytes},
        {"not a database", [](const fs::path& p) { WriteFile(p, "{\"money\": 12}\n"); }},
        {"a header of an unknown format", SchemaFormat99},
        {"a header of a newer file format", FileFormat3, "file format versions 3 and 3"},
        // Files that are fine SQLite but not ours: writing into them would fail or mix our save
        // with someone else's data.
        {"another program's file",
         Sql("DROP TABLE settings; DROP TABLE records; CREATE TABLE photos(id INTEGER, name TEXT)"),
         "another program's data (table photos)"},
        {"our tables beside another program's",
         Sql("CREATE TABLE photos(id INTEGER); CREATE VIEW recent AS SELECT id FROM photos"),
         "another program's data (table photos, view recent)"},
        {"a trigger on our table",
         Sql("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM records; END"), "trigger wipe"},
        {"records with a column we never write",
         Sql("DROP TABLE records; CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT NOT NULL, owner TEXT "
             "NOT NULL)"),
         "records has the columns key value owner"},
        {"settings without a key",
         Sql("DROP TABLE settings; CREATE TABLE settings(key TEXT, value INTEGER NOT NULL)"),
         "does not key its rows"},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.name);
        TempDir caseDir;
        {
            auto db = Database::Open(caseDir.Path());
            WriteManyRows(*db, 400);
        }
        const fs::path save = caseDir / "save.db";
        damage.apply(save);
        const std::string damagedBytes = ReadFile(save);

        auto db = Database::Open(caseDir.Path());
        EXPECT_EQ(db->Origin(), DatabaseOrigin::FreshAfterDamage);
        ASSERT_TRUE(db->IsPersistent());
        ASSERT_FALSE(db->MovedAside().empty());
        EXPECT_NE(db->MovedAside()[0].filename().string().find("save.db.corrupt-"), std::string::npos);
        EXPECT_EQ(ReadFile(db->MovedAside()[0]), damagedBytes); // nothing is lost
        EXPECT_TRUE(AnyMessageContains(*db, "damaged"));
        EXPECT_TRUE(AnyMessageContains(*db, damage.named));
        EXPECT_FALSE(db->HasSetting("key1"));
        EXPECT_TRUE(db->SetSetting("Currency", 5));
        EXPECT_TRUE(db->CheckIntegrity());
    }
}

// Our two tables declared with looser types (as an older tool or a hand edit may leave them) are
// still our save: numbers stored as text read as numbers, and nothing is moved aside.
TEST_F(FileDatabase, LooselyTypedFileIsOursAndReadsItsNumbers) {
    Sql("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT); CREATE TABLE records(key PRIMARY KEY, "
        "value);"
        "INSERT INTO settings VALUES('Currency', '56'), ('Level', -3), ('Whole', 7.0), ('Word', 'many');"
        "INSERT INTO records VALUES('BallSystemCount', '2')")(SavePath());
    {
        auto db = Open();
        EXPECT_EQ(db->Origin(), DatabaseOrigin::Opened);
        EXPECT_EQ(db->GetSetting("Currency"), 56);
        EXPECT_EQ(db->GetSetting("Level"), -3);
        EXPECT_FALSE(db->GetSetting("Word").has_value());
        EXPECT_FALSE(db->GetSetting("Word").has_value());
        EXPECT_EQ(db->Messages().size(), 1u); // the one value that is not a number, named once
        EXPECT_TRUE(AnyMessageContains(*db, "\"Word\""));
        EXPECT_EQ(db->GetRecord("BallSystemCount"), "2");
        EXPECT_TRUE(db->SetSetting("Currency", 57));
    }
    EXPECT_EQ(Open()->GetSetting("Currency"), 57);
}

TEST_F(FileDatabase, DamagedFileIsReplacedByTheNewestGoodBackup) {
    {
        auto db = Open();
        db->SetSetting("Currency", 1);
        ASSERT_TRUE(db->Backup());
        db->SetSetting("Currency", 2);
        ASSERT_TRUE(db->Backup());
        db->SetSetting("Currency", 3);
        ASSERT_TRUE(db->Backup());
        WriteManyRows(*db, 400);
        db->SetSetting("Currency", 4);
        ASSERT_EQ(db->Backups().size(), 3u);
        // The newest backup is damaged as well: the one before it must be used.
        Zeros(db->Backups().front());
    }
    Truncate(SavePath());

    auto db = Open();
    EXPECT_EQ(db->Origin(), DatabaseOrigin::RestoredFromBackup);
    EXPECT_EQ(db->GetSetting("Currency"), 2);
    EXPECT_TRUE(AnyMessageContains(*db, "Restored the save from the backup"));
    EXPECT_EQ(PragmaText(*db, "PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(db->SetSetting("Currency", 10));
}

TEST_F(FileDatabase, BackupsRollKeepingTheNewestThree) {
    auto db = Open();
    for (int i = 1; i <= 5; ++i) {
        db->SetSetting("n", i);
        ASSERT_TRUE(db->Backup());
    }
    const auto backups = db->Backups();
    ASSERT_EQ(backups.size(), 3u);
    EXPECT_EQ(backups[0].filename(), "save-5.db");
    EXPECT_EQ(backups[2].filename(), "save-3.db");

    ASSERT_TRUE(db->BeginTransaction());
    EXPECT_FALSE(db->Backup()); // never a copy of half a save
    db->RollbackTransaction();
}

TEST_F(FileDatabase, LostWriteAheadLogLosesNoFinishedSave) {
    auto db = Open();
    {
        SaveTransaction save(*db);
        db->SetSetting("Currency", 500);
        db->SetRecord("BallSystemCount", "2");
    }
    db->WaitForWriter(); // acknowledged
    // The process dies and its log goes missing: only the main file and the shared-memory index stay.
    TempDir other;
    fs::copy_file(SavePath(), other / "save.db");
    fs::copy_file(dir / "save.db-shm", other / "save.db-shm");

    auto survivor = Database::Open(other.Path());
    EXPECT_EQ(survivor->Origin(), DatabaseOrigin::Opened);
    EXPECT_EQ(survivor->GetSetting("Currency"), 500);
    EXPECT_EQ(survivor->GetRecord("BallSystemCount"), "2");
    EXPECT_TRUE(AnyMessageContains(*survivor, "write-ahead log"));
}

TEST_F(FileDatabase, KilledProcessKeepsItsLastAcknowledgedSave) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DatabaseOptions options;
        options.checkpointAfterSave = false; // the finished save lives only in the log
        auto db = Database::Open(dir.Path(), options);
        {
            SaveTransaction save(*db);
            for (int i = 0; i < 10; ++i)
                db->SetSetting("k" + std::to_string(i), 1);
        }
        db->WaitForSave(db->LastSave());
        if (!db->IsAcknowledged(db->LastSave())) _exit(1);
        db->BeginTransaction();
        for (int i = 0; i < 10; ++i)
            db->SetSetting("k" + std::to_string(i), 2);
        raise(SIGKILL); // in the middle of the second save
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto db = Open();
    EXPECT_EQ(db->Origin(), DatabaseOrigin::Opened);
    EXPECT_TRUE(db->CheckIntegrity());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(db->GetSetting("k" + std::to_string(i)), 1);
}

// Places the game cannot save to: it plays in memory, says what is in the way, and leaves what
// is there as it was.
TEST_F(FileDatabase, UnusablePlaceFallsBackToMemoryAndSaysWhy) {
    struct Place {
        const char* name;
        std::function<fs::path(const TempDir&)> make; // returns the data directory
        std::string said;
    };
    const Place places[] = {
        {"a file where the directory should be",
         [](const TempDir& d) {
             WriteFile(d / "file", "x");
             return d / "file" / "orbitmerge";
         },
         "Cannot create the data directory"},
        {"a directory named save.db",
         [](const TempDir& d) {
             fs::create_directories(d / "save.db" / "inside");
             return d.Path();
         },
         "A directory is in the way of the save file"},
        {"save.db a link to a file elsewhere",
         [](const TempDir& d) {
             fs::create_directories(d / "elsewhere");
             WriteFile(d / "elsewhere" / "target.db", "precious");
             fs::create_symlink(d / "elsewhere" / "target.db", d / "save.db");
             return d.Path();
         },
         "is a symbolic link to "},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        TempDir caseDir;
        const fs::path data = place.make(caseDir);
        auto db = Database::Open(data);
        EXPECT_FALSE(db->IsPersistent());
        EXPECT_EQ(db->Origin(), DatabaseOrigin::InMemoryFallback);
        EXPECT_TRUE(AnyMessageContains(*db, place.said));
        EXPECT_TRUE(AnyMessageContains(*db, "progress will not be kept"));
        EXPECT_FALSE(AnyMessageContains(*db, "not writable"));
        EXPECT_TRUE(db->SetSetting("Currency", 3)); // the game still plays
        EXPECT_EQ(db->GetSetting("Currency"), 3);
        EXPECT_FALSE(db->Backup());
        EXPECT_TRUE(db->MovedAside().empty());
    }
    TempDir linked;
    fs::create_directories(linked / "elsewhere");
    WriteFile(linked / "elsewhere" / "target.db", "precious");
    fs::create_symlink(linked / "elsewhere" / "target.db", linked / "save.db");
    auto db = Database::Open(linked.Path());
    EXPECT_TRUE(AnyMessageContains(*db, (linked / "elsewhere" / "target.db").string())); // where it points
    EXPECT_EQ(ReadFile(linked / "elsewhere" / "target.db"), "precious");
    EXPECT_TRUE(fs::is_symlink(linked / "save.db"));
}

// Two games on one folder: the second plays in memory and writes nothing there; the lock goes
// with the first game's process, however it ends.
TEST_F(FileDatabase, OneGamePerDataDirectory) {
    {
        auto db = Open();
        db->SetSetting("Currency", 10);
    }
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        auto db = Open();
        const char state = db->IsPersistent() ? 'y' : 'n';
        (void)!write(ready[1], &state, 1);
        char byte;
        (void)!read(release[0], &byte, 1); // plays until killed
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');
    const std::string before = ReadFile(SavePath());
    {
        auto second = Open();
        EXPECT_EQ(second->Origin(), DatabaseOrigin::HeldByAnotherGame);
        EXPECT_FALSE(second->IsPersistent());
        EXPECT_TRUE(AnyMessageContains(*second, "Another game holds the data directory"));
        EXPECT_TRUE(second->SetSetting("Currency", 99)); // plays on in memory
        EXPECT_FALSE(second->Backup());
    }
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_FALSE(fs::exists(dir / "backups"));

    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    auto after = Open();
    EXPECT_EQ(after->Origin(), DatabaseOrigin::Opened);
    EXPECT_EQ(after->GetSetting("Currency"), 10);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

// Root ignores permission bits, so the check runs in a child that gives its privileges up.
TEST_F(FileDatabase, ReadOnlyDataDirectoryKeepsTheFileUntouched) {
    {
        auto db = Open();
        db->SetSetting("Currency", 77);
    }
    const std::string before = ReadFile(SavePath());
    chmod(SavePath().c_str(), 0444);
    chmod(dir.Path().c_str(), 0555);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        auto db = Open();
        const bool ok = !db->IsPersistent() && db->Origin() == DatabaseOrigin::InMemoryFallback &&
                        db->MovedAside().empty() && !AnyMessageContains(*db, "damaged") &&
                        AnyMessageContains(*db, "progress will not be kept");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong outcome, 2: could not drop privileges";
    chmod(dir.Path().c_str(), 0700);
    EXPECT_EQ(ReadFile(SavePath()), before); // not damage: never moved aside or rewritten
}

// A save the writer cannot commit is reported once, leaves the last good save on disk, keeps its
// progress in memory, and lands with the next save that works - with and without the writer's
// thread (the browser build has none).
TEST_F(FileDatabase, LockedByAnotherProgramSavesFailOnceKeepTheLastGoodSaveAndLandLater) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "writer thread" : "writer in the call");
        TempDir folder;
        const fs::path file = folder / "save.db";
        DatabaseOptions options;
        options.busyTimeoutMs = 20;
        options.writerThread = threaded;
        auto db = Database::Open(folder.Path(), options);
        ASSERT_TRUE(db->SetSetting("Currency", 1));
        db->WaitForWriter();

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(db->SetSetting("Currency", 2)); // kept in memory, handed to the writer
        db->WaitForWriter();
        EXPECT_TRUE(db->SetSetting("Bonus", 5));
        db->WaitForWriter();
        EXPECT_FALSE(db->IsAcknowledged(db->LastSave()));
        EXPECT_EQ(db->LastFailedSave(), db->LastSave());
        EXPECT_EQ(db->Messages().size(), 1u); // reported once, not per save
        EXPECT_TRUE(AnyMessageContains(*db, "another program holds the save file"));
        EXPECT_EQ(db->GetSetting("Currency"), 2);
        EXPECT_EQ(SettingOnDisk(file, "Currency"), 1);

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_TRUE(db->SetSetting("Other", 3));
        db->WaitForWriter();
        EXPECT_TRUE(db->IsAcknowledged(db->LastSave()));
        EXPECT_TRUE(AnyMessageContains(*db, "works again"));
        for (const auto& [key, value] : {std::pair{"Currency", 2}, {"Bonus", 5}, {"Other", 3}})
            EXPECT_EQ(SettingOnDisk(file, key), value) << key;
    }
}

TEST_F(FileDatabase, FullDiskFailsTheWholeSaveAndRetriesItBeforeTheGameEnds) {
    {
        auto db = Open();
        {
            SaveTransaction save(*db);
            for (int i = 0; i < 10; ++i)
                db->SetSetting("k" + std::to_string(i), 1);
        }
        // No room for a single new page: the same failure as a full disk.
        const std::string pages = PragmaText(*db, "PRAGMA page_count");
        sqlite3_exec(db->FileHandle(), ("PRAGMA max_page_count = " + pages).c_str(), nullptr, nullptr,
                     nullptr);

        SaveTransaction save(*db);
        for (int i = 0; i < 10; ++i)
            db->SetSetting("k" + std::to_string(i), 2);
        EXPECT_TRUE(db->SetRecord("BallStats0", std::string(200000, 'x')));
        EXPECT_TRUE(save.Commit());
        db->WaitForWriter();
        EXPECT_FALSE(db->IsAcknowledged(db->LastSave()));
        EXPECT_TRUE(AnyMessageContains(*db, "disk is full"));
        for (int i = 0; i < 10; ++i) {
            const std::string key = "k" + std::to_string(i);
            EXPECT_EQ(SettingOnDisk(SavePath(), key.c_str()), 1) << "never half a save";
            EXPECT_EQ(db->GetSetting(key), 2);
        }
        // Room again: closing gives the failed save its last try.
        sqlite3_exec(db->FileHandle(), "PRAGMA max_page_count = 1000000", nullptr, nullptr, nullptr);
    }
    auto db = Open();
    EXPECT_EQ(db->GetSetting("k9"), 2);
    EXPECT_EQ(db->GetRecord("BallStats0"), std::string(200000, 'x'));
}

// Saves handed over while one is in flight wait merged into one batch behind it; reads see them at
// once, and the frame never waits for the disk.
TEST_F(FileDatabase, SavesHandedOverDuringACommitWaitAsOneBatchBehindIt) {
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        int commits = 0;
        bool open = false;
    } gate;
    auto db = Open();
    ASSERT_TRUE(db->SetSetting("a", 0));
    // Runs on the writer's thread inside each commit: the first one waits at the gate.
    sqlite3_commit_hook(
        db->FileHandle(),
        [](void* data) {
            auto& g = *static_cast<Gate*>(data);
            std::unique_lock lock(g.mutex);
            ++g.commits;
            g.changed.notify_all();
            g.changed.wait(lock, [&] { return g.open; });
            return 0;
        },
        &gate);

    ASSERT_TRUE(db->SetSetting("a", 1));
    {
        std::unique_lock lock(gate.mutex);
        gate.changed.wait(lock, [&] { return gate.commits == 1; });
    }
    ASSERT_TRUE(db->SetSetting("a", 2));
    {
        SaveTransaction save(*db);
        db->SetSetting("b", 3);
        db->DeleteSetting("a");
    }
    EXPECT_FALSE(db->IsAcknowledged(db->LastSave() - 2)); // the first is still in its commit
    EXPECT_FALSE(db->HasSetting("a"));
    EXPECT_EQ(db->GetSetting("b"), 3);
    {
        std::lock_guard lock(gate.mutex);
        gate.open = true;
    }
    gate.changed.notify_all();
    db->WaitForWriter();
    EXPECT_TRUE(db->IsAcknowledged(db->LastSave()));
    EXPECT_EQ(gate.commits, 2); // three saves, two transactions
    EXPECT_EQ(SettingOnDisk(SavePath(), "a"), std::nullopt);
    EXPECT_EQ(SettingOnDisk(SavePath(), "b"), 3);
    sqlite3_commit_hook(db->FileHandle(), nullptr, nullptr);
}

// SQLite reports a full disk under its shared-memory index only as an I/O error; the player is
// told the disk is full.
TEST_F(FileDatabase, NoRoomForTheSharedMemoryIndexSaysTheDiskIsFull) {
    const int result = testing::TinyDisk::Run(dir.Path(), "256k", [this] {
        {
            auto db = Open();
            if (!db->SetSetting("Currency", 5)) return 2;
        }
        fs::remove(dir / "save.db-shm");
        fs::remove(dir / "save.db-wal");
        testing::TinyDisk::Fill(dir.Path());
        auto db = Open();
        if (db->IsPersistent()) return 3;
        if (!AnyMessageContains(*db, "the disk is full")) return 4;
        if (AnyMessageContains(*db, "damaged")) return 5;
        return 0;
    });
    if (result == testing::TinyDisk::kUnavailable) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(result, 0)
        << "2: no first save, 3: opened anyway, 4: not said the disk is full, 5: called damaged";
}

TEST(MemoryDatabase, StoresWithoutAFileAndNeverBacksUp) {
    auto db = Database::OpenInMemory();
    EXPECT_FALSE(db->IsPersistent());
    EXPECT_EQ(db->Origin(), DatabaseOrigin::InMemory);
    EXPECT_TRUE(db->SetSetting("Sound", 0));
    EXPECT_EQ(db->GetSetting("Sound"), 0);
    EXPECT_TRUE(db->DeleteSetting("Sound"));
    EXPECT_FALSE(db->HasSetting("Sound"));
    EXPECT_FALSE(db->Backup());
    EXPECT_TRUE(db->Messages().empty());
}

} // namespace
} // namespace orbit::platform
