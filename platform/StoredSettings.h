#pragma once
// The game's stored settings: 32-bit integers by text key, in table `settings` of the current
// database. Missing keys read as the given default. A value outside the 32-bit range (a file edited
// by hand) reads as the default too.
#include <cstdint>
#include <string_view>

namespace orbit::platform {

class StoredSettings {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool SetInt(std::string_view key, std::int32_t value);
    // The whole 64-bit column, for a moment in UTC seconds that must outlive 2038.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static bool SetLong(std::string_view key, std::int64_t value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    // Empties the stored settings only; the save store's records stay.
    static bool DeleteAll();
};

} // namespace orbit::platform
