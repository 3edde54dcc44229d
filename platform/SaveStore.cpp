/*
 * Gives static access to the records of Storage::Current(), which is asked for on each call, so
 * nothing here holds on to a database. The calls pass through unchanged except for the integer
 * pair, which converts to and from JSON text.
 */
#include "platform/SaveStore.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/Storage.h"

namespace orbit::platform {

std::int32_t SaveStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto text = Storage::Current().GetRecord(key);
    if (!text) return defaultValue;
    // Text that does not parse becomes a discarded value, which fails the integer test and so
    // yields the default.
    const auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            // Compared at full width: 4294967297 gives the default, where narrowing it first would
            // give 1.
            const auto n = value.get<std::uint64_t>();
            return n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                       ? static_cast<std::int32_t>(n)
                       : defaultValue;
        }
        const auto n = value.get<std::int64_t>();
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(n);
    }
    return defaultValue;
}

bool SaveStore::SetInt(std::string_view key, std::int32_t value) {
    return Storage::Current().SetRecord(key, std::to_string(value));
}
std::optional<std::string> SaveStore::GetRecord(std::string_view key) {
    return Storage::Current().GetRecord(key);
}
bool SaveStore::SetRecord(std::string_view key, std::string_view json) {
    return Storage::Current().SetRecord(key, json);
}
bool SaveStore::HasKey(std::string_view key) {
    return Storage::Current().HasRecord(key);
}
bool SaveStore::DeleteKey(std::string_view key) {
    return Storage::Current().DeleteRecord(key);
}

} // namespace orbit::platform
