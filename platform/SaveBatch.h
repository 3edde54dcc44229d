#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orbit::platform {

// The rows one or more saves changed, as the save writer applies them to save.db in one
// transaction. A later save merged in wins over an earlier one, key by key.
struct SaveBatch {
    bool clearSettings = false; // every setting deleted before the rows below are written
    bool clearRecords = false;  // the same for records
    std::map<std::string, std::optional<std::int64_t>, std::less<>> settings; // empty: deleted
    std::map<std::string, std::optional<std::string>, std::less<>> records;   // empty: deleted
    std::map<std::int64_t, std::optional<std::string>> events;                // empty: deleted
    std::map<std::string, std::string, std::less<>> install;                  //
    std::uint64_t lastSave = 0; // the number of the newest save it holds

    bool Empty() const {
        return !clearSettings && !clearRecords && settings.empty() && records.empty() && events.empty() &&
               install.empty();
    }
    // Takes `later` on top of this batch.
    void Merge(SaveBatch&& later);
};

} // namespace orbit::platform
