/*
 * Writes money and time texts, keeps progress flags in stored settings, and caches the main camera
 * and the timed waits. The money text takes its separator from an override or, failing that, from
 * the locale, which is looked up once and then kept. The level-system questions combine the remote
 * switch with a flag in the save; the two can disagree, and separate methods report each kind of
 * mismatch.
 */
#include "game/core/Helpers.h"

#include <algorithm>

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <string_view>

#include "engine/Camera.h"
#include "game/core/LevelState.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "platform/StoredSettings.h"

using orbit::platform::StoredSettings;

// [Money text] -----------------------------------------------------------------------------------

namespace {
std::string SeparatorOfUserLocale() {
    std::string separator;
#if !defined(__EMSCRIPTEN__)
    // The user's LC_NUMERIC (LC_ALL, LC_NUMERIC, LANG), without changing the process's own locale,
    // so every other number the program writes keeps its ".".
    if (locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr))) {
        // Copied into the string before freelocale, because the text belongs to the locale object.
        if (const char* radix = nl_langinfo_l(RADIXCHAR, user)) separator = radix;
        freelocale(user);
    }
#endif
    // Still empty when the user's locale could not be opened or this is an Emscripten build. The
    // process's current locale is then the second choice and "." the last.
    if (separator.empty()) {
        const lconv* current = localeconv();
        if (current && current->decimal_point && *current->decimal_point) separator = current->decimal_point;
    }
    return separator.empty() ? std::string(".") : separator;
}

std::size_t Length(const char* begin, const char* end) {
    return static_cast<std::size_t>(end - begin);
}
} // namespace

const std::string& Helpers::DecimalSeparator() {
    if (!_decimalSeparatorOverride.get().empty()) return _decimalSeparatorOverride;
    if (_localeDecimalSeparator.get().empty()) _localeDecimalSeparator.get() = SeparatorOfUserLocale();
    return _localeDecimalSeparator;
}

void Helpers::SetDecimalSeparator(const std::string& separator) {
    _decimalSeparatorOverride.get() = separator;
    // Counted even when the same separator is set again.
    ++_separatorChanges;
}

std::string Helpers::GetTimeText(std::int64_t seconds) {
    // Negative spans count as 0 and leftover seconds are dropped: 7500 seconds are 125 minutes,
    // shown as "2 h 05 min".
    const std::int64_t minutes = std::max<std::int64_t>(0, seconds) / 60;
    if (minutes < 60) return std::to_string(minutes) + " min";
    const std::int64_t rest = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) + " min";
}

std::string Helpers::GetTextFromInt(int value) {
    std::string text;
    SetTextFromInt(text, value);
    return text;
}

void Helpers::SetTextFromInt(std::string& text, int value) {
    char whole[16]; // any int's digits and sign
    // Negative values take this branch too, so the digit arithmetic below sees only positive
    // numbers.
    if (value < 10000) {
        const std::string_view digits(whole,
                                      Length(whole, std::to_chars(whole, whole + sizeof whole, value).ptr));
        if (text != digits) text.assign(digits);
        return;
    }
    // Whole hundredths of the unit, cut, never rounded: a shortened sum never shows more money
    // than there is ("1.99M" for 1999060, beside a price of "2.00M").
    int hundredth = 10;
    std::string_view suffix = "K";
    // The largest unit is tested first, since a value in billions would also pass the test for
    // millions.
    if (value >= 1000000000) {
        hundredth = 10000000;
        suffix = "B";
    } else if (value >= 1000000) {
        hundredth = 10000;
        suffix = "M";
    }
    // 1050000 / 10000 is 105: whole part 1, then the digits 0 and 5, giving "1.05M". Taking the
    // two digits separately keeps the leading zero.
    const int hundredths = value / hundredth;
    const char cents[2] = {static_cast<char>('0' + hundredths % 100 / 10),
                           static_cast<char>('0' + hundredths % 10)};
    const std::string_view pieces[] = {
        std::string_view(whole,
                         Length(whole, std::to_chars(whole, whole + sizeof whole, hundredths / 100).ptr)),
        DecimalSeparator(), std::string_view(cents, 2), suffix};
    // Summed before any copying, so that the fixed buffer is used only when all four pieces fit.
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    char shown[64];
    if (size <= sizeof shown) {
        char* at = shown;
        for (const std::string_view piece : pieces)
            at = std::copy(piece.begin(), piece.end(), at);
        // Most changes of money leave the shown hundredths as they were: then nothing is written.
        const std::string_view now(shown, size);
        if (text != now) text.assign(now); // keeps its room: a text of its usual length allocates nothing
        return;
    }
    text.clear(); // a separator longer than any locale's
    for (const std::string_view piece : pieces)
        text.append(piece);
}

// [Progress flags] -------------------------------------------------------------------------------

bool Helpers::IsShowedRateUs() {
    return StoredSettings::GetInt(RateUsString, 0) == 1;
}

void Helpers::SetRateUsShowed() {
    StoredSettings::SetInt(RateUsString, 1);
}

bool Helpers::IsTutorialPlayed() {
    return StoredSettings::GetInt(kTutorialPlayedKey, 0) == 1;
}

void Helpers::SetTutorialPlayed() {
    StoredSettings::SetInt(kTutorialPlayedKey, 1);
}

bool Helpers::IsLevelSystemSaveActivated() {
    return StoredSettings::GetInt(LevelSystemActivatedKey, 0) == 1;
}

void Helpers::SetLevelSystemActivated() {
    // Reads first so that a flag already set is not written again.
    if (!IsLevelSystemSaveActivated()) StoredSettings::SetInt(LevelSystemActivatedKey, 1);
}

void Helpers::SetLevelSystemDeactivated() {
    StoredSettings::SetInt(LevelSystemActivatedKey, 0);
}

bool Helpers::IsLevelSystemSwitchOn() {
    return ManagerLocator::Ask(&ManagerLocator::remoteConfigManager, &RemoteConfigManager::levelSystemActive,
                               false);
}

bool Helpers::IsLevelSystemLoadActive() {
    return IsLevelSystemSwitchOn() && IsLevelSystemSaveActivated();
}

// True while the switch is on but the save is not yet marked; IsSaveNormalSystemsForLoad tests the
// opposite mismatch.
bool Helpers::IsSaveLevelSystemsForLoad() {
    return IsLevelSystemSwitchOn() && !IsLevelSystemSaveActivated();
}

bool Helpers::IsSaveNormalSystemsForLoad() {
    return !IsLevelSystemSwitchOn() && IsLevelSystemSaveActivated();
}

void Helpers::SetLastLoadedLevel(int level) {
    // Loading level 3 after level 7 leaves 7 stored, and NextLevelFreeAvailable compares against
    // that highest level.
    if (level > GetLastLoadedLevel()) StoredSettings::SetInt(LastLoadedLevelKey, level);
}

int Helpers::GetLastLoadedLevel() {
    return StoredSettings::GetInt(LastLoadedLevelKey, 0);
}

bool Helpers::NextLevelFreeAvailable() {
    return LevelState::GetCurrentLevel() < GetLastLoadedLevel();
}

// [Level-scoped keys] ----------------------------------------------------------------------------

std::string Helpers::GetLevelScopedKey(const std::string& globalKey) {
    return std::to_string(LevelState::GetCurrentLevel()) + globalKey;
}

// [Shared services] ------------------------------------------------------------------------------

orbit::Camera* Helpers::Camera() {
    // With no main camera the cache stays null and the search is repeated at the next call.
    if (!_camera.get()) _camera.get() = orbit::Camera::main();
    return _camera.get().Get();
}

Helpers::WaitInstruction& Helpers::GetWait(float time) {
    // The key is the exact float, so slightly different times get separate entries. A std::map
    // keeps its entries in place, so references handed out earlier stay valid as others are added.
    auto it = WaitDictionary.get().find(time);
    if (it == WaitDictionary.get().end())
        it = WaitDictionary.get().emplace(time, orbit::WaitForSeconds(time)).first;
    return it->second;
}
