#pragma once
// For tests of what the game keeps across runs: a data directory whose save.db already says the
// first-play tutorial is done, so the first start neither grants its money nor saves it at once.
#include <filesystem>

// Writes the stored setting "TutorialPlayed" = 1 into <dataDir>/save.db (creating both when
// missing). Call it before the session starts; true when the value is on disk.
bool MarkTutorialPlayed(const std::filesystem::path& dataDir);
