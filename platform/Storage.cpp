/*
 * Keeps one database in a slot of the world and opens an in-memory one when Current() finds the
 * slot empty.
 */
#include "platform/Storage.h"

namespace orbit::platform {
namespace {
struct Opened {
    std::unique_ptr<Database> database;
};
std::unique_ptr<Database>& Held() {
    return World::Get<Opened>().database;
}
} // namespace

void Storage::Use(std::unique_ptr<Database> database) {
    // Replacing the pointer destroys the previous database, so references from Current() end here.
    Held() = std::move(database);
}

Database& Storage::Current() {
    auto& database = Held();
    if (!database) database = Database::OpenInMemory();
    return *database;
}

void Storage::Reset() {
    Held().reset();
}

void Storage::Lend(World& borrower) {
    Current(); // the borrower shares the stand-in too
    borrower.Borrow<Opened>(World::Current());
}

} // namespace orbit::platform
