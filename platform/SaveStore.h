#pragma once
// The key-value save store: records (JSON text, stored as given) and integers by text key, in table
// `records` of the current database. An integer is stored as its JSON number text ("42"), so every
// row of `records` is JSON. GetInt of a key that holds anything but a whole number in the 32-bit
// range reads as the default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbit::platform {

class SaveStore {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool SetInt(std::string_view key, std::int32_t value);
    static std::optional<std::string> GetRecord(std::string_view key);
    static bool SetRecord(std::string_view key, std::string_view json);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
};

} // namespace orbit::platform
