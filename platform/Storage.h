#pragma once
// The one database the stored settings and the save store go through, one per world: it lives as
// long as the game's world. Until Use() is called an in-memory database stands in, so headless code
// never meets a missing store.
#include <memory>

#include "engine/World.h"
#include "platform/Database.h"

namespace orbit::platform {

class Storage {
public:
    static void Use(std::unique_ptr<Database> database);
    static Database& Current();
    // Closes the database (a finished save is already on disk) and forgets it.
    static void Reset();
    // `borrower` reads and writes the current world's database from now on (a side run on the save).
    static void Lend(World& borrower);
};

} // namespace orbit::platform
