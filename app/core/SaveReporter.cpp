/*
 * Wraps the game's database changes in transactions and writes a line for each step of a save.
 * Started subscribes to the balance and opens the first transaction; each Checkpoint commits it,
 * confirms what the writer has finished, takes a backup when one is due and opens the next. Commit
 * and Confirm hand over through _unconfirmed, which holds the one save still in flight. Ended
 * commits for the last time and waits for the writer, so it has to run while the storage is still
 * open.
 */
#include "app/core/SaveReporter.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/Scene.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "platform/Database.h"
#include "platform/Storage.h"

using orbit::platform::Database;
using orbit::platform::Storage;

namespace {
constexpr std::uint64_t kFnvOffset = 1469598103934665603ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The hash is carried on from call to call and depends on byte order, so the tables and rows
    // must be fed in a fixed order.
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * kFnvPrime;
}

// Each row as table, key and value, each ended by a zero byte so no two rows can blur together.
bool MixTable(sqlite3* db, const char* table, const char* sql, std::uint64_t& hash) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // The + 1 takes in the name's own terminating zero byte.
        Mix(hash, table, std::char_traits<char>::length(table) + 1);
        for (int column = 0; column < 2; ++column) {
            // The text is fetched before its size, because the fetch may convert the value and the
            // size must be that of the converted text. A NULL adds only the zero byte, just like
            // an empty text.
            const auto* text = sqlite3_column_text(stmt, column);
            const int size = sqlite3_column_bytes(stmt, column);
            if (text) Mix(hash, text, static_cast<std::size_t>(size));
            Mix(hash, "", 1);
        }
    }
    sqlite3_finalize(stmt);
    // Any other code means the reading broke off early, so the partial hash must not be used.
    return rc == SQLITE_DONE;
}
} // namespace

// Zero or a negative interval becomes 1, since AfterFrame divides by it.
SaveReporter::SaveReporter(int everyFrames, std::ostream& out, int backupEvery)
    : _everyFrames(everyFrames > 0 ? everyFrames : 1), _out(out), _backupEvery(backupEvery) {}

SaveReporter::~SaveReporter() {
    // The event holds a pointer to this object, which must not outlive it.
    CurrencyManager::OnCurrencyChanged.Remove(this, &SaveReporter::OnCurrencyChanged);
}

void SaveReporter::OnCurrencyChanged(int balance) {
    // Going from 100 to 70 adds 30 to _spent; going from 70 up to 90 only moves _balance.
    if (balance < _balance) _spent += _balance - balance;
    _balance = balance;
}

std::int64_t SaveReporter::StoredMoney() {
    const std::string key = Helpers::IsLevelSystemSwitchOn() ? CurrencyManager::GetLevelCurrencyKey()
                                                             : CurrencyManager::CurrencyKey;
    return Storage::Current().GetSetting(key).value_or(0);
}

std::string SaveReporter::Digest(Database& database) {
    std::uint64_t hash = kFnvOffset;
    sqlite3* db = database.NativeHandle();
    if (!db ||
        !MixTable(db, "settings", "SELECT key, CAST(value AS TEXT) FROM settings ORDER BY key", hash) ||
        !MixTable(db, "records", "SELECT key, value FROM records ORDER BY key", hash))
        return "unreadable";
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A start resets the game's events, so the money is watched again at each one.
void SaveReporter::Started() {
    _frame = 0;
    _commits = 0;
    _announced = 0;
    _backupDue = false;
    _unconfirmed.reset();
    _spent = 0;
    _kept = Storage::Current().IsPersistent();
    if (!_kept) _out << "unkept" << std::endl;
    // Removed first so that a second start does not leave two subscriptions, which would call the
    // handler twice for each change.
    CurrencyManager::OnCurrencyChanged.Remove(this, &SaveReporter::OnCurrencyChanged);
    CurrencyManager::OnCurrencyChanged.Add(this, &SaveReporter::OnCurrencyChanged);
    Begin();
}

void SaveReporter::Begin() {
    Database& database = Storage::Current();
    _open = database.BeginTransaction();
    // SQLite's running count of changed rows on this connection; Commit compares against it to see
    // whether the transaction changed anything.
    _changesAtBegin = database.NativeHandle() ? sqlite3_total_changes64(database.NativeHandle()) : 0;
    _levelAtBegin = LevelState::LevelIndex();
    _balance = CurrencyManager::CurrentCurrency();
}

bool SaveReporter::Commit(const char* moment) {
    if (!_open) return false;
    _open = false;
    Database& database = Storage::Current();
    const bool changed =
        database.NativeHandle() && sqlite3_total_changes64(database.NativeHandle()) != _changesAtBegin;
    if (!changed || !_kept) {
        // The transaction must be ended even so, because Begin is about to open another.
        database.CommitTransaction(); // nothing to write, or nothing that reaches the file
        return false;
    }
    // One save in flight at a time: the writer would merge a second into a batch queued behind the
    // first, and a kill could then leave a file two saves past the last "saved" line.
    if (_unconfirmed) {
        database.WaitForSave(_unconfirmed->save);
        Confirm();
    }
    const int n = _announced + 1;
    // Taken while the transaction is still open, so it covers the very changes about to be
    // committed. The line below is flushed before the commit, so no save can reach the disk
    // unannounced.
    const std::string digest = Digest(database);
    // Moving from level 3 to 4 turns "play" into "level", but a "pause" or "quit" keeps its own
    // name.
    const bool levelChanged = LevelState::LevelIndex() != _levelAtBegin && std::string(moment) == "play";
    _out << "saving " << n << ' ' << digest << ' ' << (levelChanged ? "level" : moment) << ' '
         << LevelState::LevelIndex() << ' ' << StoredMoney() << ' ' << _spent << std::endl;
    _announced = n;
    // A failed commit uses up its number: after "failed 5" the next save is 6.
    if (!database.CommitTransaction()) {
        _out << "failed " << n << std::endl;
        return false;
    }
    _unconfirmed = Unconfirmed{n, database.LastSave(), digest};
    return true;
}

void SaveReporter::Confirm() {
    if (!_unconfirmed) return;
    Database& database = Storage::Current();
    // Acknowledged and failed both settle the save and clear it; if neither holds, the writer is
    // still busy and a later call asks again. With _backupEvery at 8, the 8th and 16th confirmed
    // saves each make a backup due, and 0 or less turns backups off.
    if (database.IsAcknowledged(_unconfirmed->save)) {
        _out << "saved " << _unconfirmed->n << ' ' << _unconfirmed->digest << std::endl;
        ++_commits;
        if (_backupEvery > 0 && _commits % _backupEvery == 0) _backupDue = true;
    } else if (database.LastFailedSave() >= _unconfirmed->save) {
        _out << "failed " << _unconfirmed->n << std::endl;
    } else {
        return;
    }
    _unconfirmed.reset();
}

void SaveReporter::AfterFrame(orbit::Scene& /*scene*/) {
    Confirm();
    // The count goes up first, so an interval of 3 saves on frames 3, 6 and 9. The save runs
    // inside the open transaction, and the checkpoint after it commits its changes.
    if (++_frame % _everyFrames == 0)
        ManagerLocator::Tell(&ManagerLocator::gameManager, &GameManager::SaveGameState);
    Checkpoint("play");
}

void SaveReporter::Checkpoint(const char* moment) {
    Commit(moment);
    Confirm();
    if (_backupDue) {
        // Cleared before the backup, because the Confirm after it may settle another save and make
        // the next backup due. The backup sits between Commit and Begin, where this class has no
        // transaction open.
        _backupDue = false;
        Storage::Current().Backup(); // waits for the writer
        Confirm();
    }
    Begin();
}

// No Begin follows, so _open stays false and a further Commit does nothing until the next start.
void SaveReporter::Ended() {
    Commit("quit");
    Storage::Current().WaitForWriter();
    Confirm();
}
