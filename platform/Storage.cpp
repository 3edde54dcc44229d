/*
 * Keeps the database in a function-local static that Use replaces, Reset empties and Current fills
 * on demand.
 */
#include "platform/Storage.h"

namespace orbit::platform {
namespace {
std::unique_ptr<Database>& Held() {
    static std::unique_ptr<Database> database;
    return database;
}
} // namespace

void Storage::Use(std::unique_ptr<Database> database) {
    Held() = std::move(database);
}

// The reference is good only until the next Use or Reset.
Database& Storage::Current() {
    auto& database = Held();
    if (!database) database = Database::OpenInMemory();
    return *database;
}

bool Storage::HasDatabase() {
    return Held() != nullptr;
}

void Storage::Reset() {
    Held().reset();
}

} // namespace orbit::platform
