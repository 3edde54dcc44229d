#pragma once
// The one database the stored settings and the save store go through. Static: it lives for the run
// of the application. Reset() drops it, which tests and `restart` use; until Use() is called again
// an in-memory database stands in, so headless code never meets a missing store.
#include <memory>

#include "platform/Database.h"

namespace orbit::platform {

class Storage {
public:
    static void Use(std::unique_ptr<Database> database);
    static Database& Current();
    static bool HasDatabase();
    // Closes the database (a finished save is already on disk) and forgets it.
    static void Reset();
};

} // namespace orbit::platform
