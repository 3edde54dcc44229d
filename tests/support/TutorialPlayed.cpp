/*
 * Opens the directory's database and stores the played flag as 1, giving false without writing
 * when it is not persistent.
 */
#include "support/TutorialPlayed.h"

#include "game/ui/tutorial/TutorialController.h"
#include "platform/Database.h"

bool MarkTutorialPlayed(const std::filesystem::path& dataDir) {
    auto database = orbit::platform::Database::Open(dataDir);
    return database->IsPersistent() && database->SetSetting(TutorialController::TutorialPlayed, 1);
}
