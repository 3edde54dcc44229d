#pragma once
#include "platform/Database.h"

namespace orbit::platform {

// One save of the game state: begins on construction, commits at the end of its scope unless
// Commit() or Rollback() was called. Holds the database by reference: keep it inside one call.
class SaveTransaction {
public:
    SaveTransaction(); // on Storage::Current()
    explicit SaveTransaction(Database& database);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    bool Commit();
    void Rollback();

private:
    Database& _database;
    bool _began = false;
    bool _done = false;
};

} // namespace orbit::platform
