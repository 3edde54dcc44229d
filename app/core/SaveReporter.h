#pragma once
// The hidden option --save-every-frames N, used by the crash campaign (tests/reliability): the
// game's own save (GameManager::SaveGameState) runs every N frames, far more often than the game's
// interval, and every change of save.db - whatever made it - is committed as one transaction that
// is announced when it is handed to the save writer and confirmed when the writer has it on disk,
// one line each on `out`:
//
//   saving <n> <digest> <moment> <level> <money> <spent>
//                                  save n was handed to the writer; once on disk the file holds
//                                  <digest>; <moment> is "pause", "resume" or "quit" for the save
//                                  of that notification, "level" when the level changed in it,
//                                  "play" otherwise; <level> is the level index it holds, <money>
//                                  the money it holds under the key the game saves it to, <spent>
//                                  what this run has spent so far (every fall of the balance)
//   saved <n> <digest>             the writer says save n is on disk
//   failed <n>                     save n was not written (its changes go with a later save)
//   unkept                         this start could not use the file (a full disk, a folder in
//                                  its way): it plays in memory and announces no saves, since
//                                  none of them reaches the file
//
// At most one save is unconfirmed at a time; the next waits until it is confirmed. A process
// killed at any moment must therefore leave the file holding the digest of the last "saved" line
// or of the "saving" line after it. Since a transaction stays open between checkpoints, the game's
// own backups are refused meanwhile; the reporter takes one itself after every `backupEvery`
// confirmed saves, so kills land inside backups too.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/core/SaveObserver.h"

namespace orbit::platform {
class Database;
}

class SaveReporter : public SaveObserver {
public:
    SaveReporter(int everyFrames, std::ostream& out, int backupEvery = 8);
    ~SaveReporter() override;
    SaveReporter(const SaveReporter&) = delete;
    SaveReporter& operator=(const SaveReporter&) = delete;

    // Each start counts its saves from 1, watches the money afresh and opens the transaction that
    // collects the changes up to the next checkpoint; a start in memory says "unkept" instead.
    void Started() override;
    // After each frame: the forced save when it is due, then a checkpoint.
    void AfterFrame(orbit::Scene& scene) override;
    // Commits what changed since the last checkpoint (announced and confirmed) and begins anew.
    void Checkpoint(const char* moment) override;
    // The last checkpoint, without a new transaction (before the storage closes).
    void Ended() override;

    int commits() const { return _commits; }

    // FNV-1a (64 bits, hex) over every row of `settings` and `records` in key order; what the
    // open transaction sees when one is open.
    static std::string Digest(orbit::platform::Database& database);

private:
    struct Unconfirmed {
        int n;
        std::uint64_t save; // the database's number for it
        std::string digest;
    };

    void Begin();
    bool Commit(const char* moment);
    // Confirms (or reports failed) the save in flight once the writer has finished it.
    void Confirm();
    void OnCurrencyChanged(int balance);
    static std::int64_t StoredMoney();

    int _everyFrames;
    std::ostream& _out;
    int _backupEvery;
    int _frame = 0;
    int _commits = 0;   // confirmed
    int _announced = 0; // "saving" lines
    bool _backupDue = false;
    std::optional<Unconfirmed> _unconfirmed;
    bool _open = false;
    bool _kept = true; // this start's store is the file
    long long _changesAtBegin = 0;
    int _levelAtBegin = 0;
    int _balance = 0;        // as last seen: loads are silent, so it is taken again at each Begin
    std::int64_t _spent = 0; // every fall of the balance in this run
};
