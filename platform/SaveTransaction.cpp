/*
 * Two flags see that an opened transaction is ended once and that one which never began is left
 * alone.
 */
#include "platform/SaveTransaction.h"

#include "platform/Storage.h"

namespace orbit::platform {

SaveTransaction::SaveTransaction() : SaveTransaction(Storage::Current()) {}

SaveTransaction::SaveTransaction(Database& database) : _database(database) {
    _began = _database.BeginTransaction();
}

SaveTransaction::~SaveTransaction() {
    if (!_done) Commit();
}

bool SaveTransaction::Commit() {
    if (_done) return false;
    // Set before committing, so the destructor does not try a failed commit again.
    _done = true;
    return _began && _database.CommitTransaction();
}

void SaveTransaction::Rollback() {
    if (_done) return;
    _done = true;
    if (_began) _database.RollbackTransaction();
}

} // namespace orbit::platform
