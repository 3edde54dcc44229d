/*
 * Maps typed reads and writes by key onto whichever database Storage holds at that moment. Nothing
 * is cached here, so after Storage::Use or Reset the next call already sees the other database.
 */
#include "platform/StoredSettings.h"

#include <limits>

#include "platform/Storage.h"

namespace orbit::platform {

std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t defaultValue) {
    const auto value = Storage::Current().GetSetting(key);
    // Checked before the cast, which would otherwise turn 2147483648 into a different number
    // instead of giving the default. A value stored with SetLong can fall outside the range in
    // this way.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(*value);
}

bool StoredSettings::SetInt(std::string_view key, std::int32_t value) {
    return Storage::Current().SetSetting(key, value);
}
std::int64_t StoredSettings::GetLong(std::string_view key, std::int64_t defaultValue) {
    return Storage::Current().GetSetting(key).value_or(defaultValue);
}
bool StoredSettings::SetLong(std::string_view key, std::int64_t value) {
    return Storage::Current().SetSetting(key, value);
}
bool StoredSettings::HasKey(std::string_view key) {
    return Storage::Current().HasSetting(key);
}
bool StoredSettings::DeleteKey(std::string_view key) {
    return Storage::Current().DeleteSetting(key);
}
bool StoredSettings::DeleteAll() {
    return Storage::Current().DeleteAllSettings();
}

} // namespace orbit::platform
