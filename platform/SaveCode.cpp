/*
 * Turns the rows of a save into one line of text and back again. On the way out, Encode checks
 * that the rows can be carried, builds the JSON and hands it to Seal. On the way in, Decode undoes
 * this from the outside in, so the frame and the checksum are settled before the JSON is parsed.
 * Import decodes first, then backs up, then replaces the rows, and stops at the first step that
 * fails. Refusals travel back as text in the returned struct.
 */
#include "platform/SaveCode.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/Database.h"

namespace orbit::platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes need n + 1 characters and the rest is '='. For the one byte 0x41, v is 0x410000,
        // the first two 6-bit pieces are 16 and 16, and the group reads QQ==.
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Strict: whole groups of four, padding only at the end, no other characters.
bool FromBase64(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) return false;
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = i;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int pad = 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding counts in the last two places of the last group; the shift keeps the other
            // bits in place, so QQ== gives 0x410000 again.
            if (c == '=' && last && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            if (pad > 0 || value[static_cast<unsigned char>(c)] < 0) return false;
            v = (v << 6) | static_cast<std::uint32_t>(value[static_cast<unsigned char>(c)]);
        }
        for (int k = 0; k < 3 - pad; ++k)
            out += static_cast<char>((v >> (16 - 8 * k)) & 0xff);
    }
    return true;
}

// Leading zeros are kept, so 0x2a becomes 0000002a; Decode compares this text as it stands, so
// width and lower case are part of the format.
std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos: JSON text carries nothing else.
std::size_t FirstNonUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned char low = 0x80, high = 0xbf; // the range of the first continuation byte
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            // The first continuation byte is narrowed for four leads: 0xe0 and 0xf0 would
            // otherwise allow overlong forms, 0xed the surrogates from U+D800, and 0xf4 code
            // points past U+10FFFF.
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte; this check also
        // keeps the loop below inside the text.
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xbf)) return i;
        }
        i += length;
    }
    return std::string_view::npos;
}

// A key as the player can read it: bytes that are not plain printable ASCII as \xNN.
std::string Printable(std::string_view key) {
    std::string out;
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '\\') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out;
}

// Why a row cannot go into a code, or empty when it can.
std::string Uncarried(const char* what, std::string_view key, std::string_view value) {
    // Encode relies on this check, since dump() throws on text that is not UTF-8. When both parts
    // are bad the key is named, and the offset is shown counting from 1.
    const std::size_t inKey = FirstNonUtf8(key);
    const std::size_t inValue = FirstNonUtf8(value);
    if (inKey == std::string_view::npos && inValue == std::string_view::npos) return {};
    const bool keyBad = inKey != std::string_view::npos;
    return std::string("the ") + what + " \"" + Printable(key) + "\" is damaged (byte " +
           std::to_string((keyBad ? inKey : inValue) + 1) + " of its " + (keyBad ? "key" : "value") +
           " is not text); playing the game once writes its own records anew";
}

SaveCode::Decoded Refuse(std::string error) {
    SaveCode::Decoded decoded;
    decoded.error = std::move(error);
    return decoded;
}

// The rows of one table: an array of [key, value] pairs with keys that are unique and sensible.
template <class Take>
bool ReadRows(const nlohmann::json& rows, const char* table, Take take, std::string& error) {
    // Stops at the first bad row, leaving its reason in error; rows already given to take stay
    // where take put them, so the caller must drop them on false.
    if (!rows.is_array()) {
        error = std::string("its \"") + table + "\" are not a list";
        return false;
    }
    std::set<std::string> seen;
    for (const nlohmann::json& row : rows) {
        if (!row.is_array() || row.size() != 2 || !row[0].is_string()) {
            error = std::string("a row of its \"") + table + "\" is not a [key, value] pair";
            return false;
        }
        const std::string key = row[0].get<std::string>();
        if (key.empty() || key.size() > SaveCode::kMaxKeyBytes) {
            error = std::string("a key of its \"") + table + "\" is empty or too long";
            return false;
        }
        if (!seen.insert(key).second) {
            error = std::string("the key \"") + key + "\" is twice in its \"" + table + "\"";
            return false;
        }
        if (!take(key, row[1], error)) return false;
    }
    return true;
}

} // namespace

std::uint32_t SaveCode::Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // The bitwise form of the reflected CRC-32: 0u - (crc & 1u) is all ones when the low bit
        // is set and 0 otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

SaveCode::Encoded SaveCode::Encode(const SaveRows& rows) {
    // Begun as an explicit array so that a table without rows is written as [], since ReadRows
    // refuses null.
    nlohmann::json settings = nlohmann::json::array();
    for (const auto& [key, value] : rows.settings) {
        // One bad row ends the whole export; a code that left rows out would wipe them on import,
        // which replaces everything.
        if (std::string error = Uncarried("setting", key, {}); !error.empty()) return {{}, error};
        settings.push_back({key, value});
    }
    nlohmann::json records = nlohmann::json::array();
    for (const auto& [key, value] : rows.records) {
        if (std::string error = Uncarried("record", key, value); !error.empty()) return {{}, error};
        records.push_back({key, value});
    }
    return {Seal(nlohmann::json{{"settings", settings}, {"records", records}}.dump()), {}};
}

// The checksum covers the payload itself, not its base64. An empty payload gives
// OMSAVE1::00000000, which Decode unpacks and then refuses, as empty text is not JSON.
std::string SaveCode::Seal(std::string_view payload) {
    return std::string(kPrefix) + std::to_string(kVersion) + ":" + Base64(payload) + ":" +
           Hex8(Crc32(payload));
}

SaveCode::Encoded SaveCode::Export(Database& database) {
    return Encode({database.AllSettings(), database.AllRecords()});
}

SaveCode::Decoded SaveCode::Decode(std::string_view code) {
    code = Trimmed(code);
    if (code.empty()) return Refuse("the code is empty");
    if (code.size() > kMaxCodeBytes)
        return Refuse("the code is too long (" + std::to_string(code.size()) +
                      " characters; a save code has at most " + std::to_string(kMaxCodeBytes) + ")");
    if (code.substr(0, kPrefix.size()) != kPrefix) return Refuse("it is not a save code of Orbit Merge");
    const std::size_t first = code.find(':');
    const std::size_t last = code.rfind(':');
    // The prefix holds no colon, so the subtraction below cannot wrap. A single colon means there
    // is no separate checksum part; further colons fall into the base64 part, where FromBase64
    // refuses them.
    if (first == std::string_view::npos || first == last) return Refuse("the code is cut short or damaged");
    const std::string_view version = code.substr(kPrefix.size(), first - kPrefix.size());
    if (version != std::to_string(kVersion))
        return Refuse("the code is of save format " + std::string(version) + "; this game reads format " +
                      std::to_string(kVersion));
    std::string payload;
    if (!FromBase64(code.substr(first + 1, last - first - 1), payload))
        return Refuse("the code is damaged (a character that does not belong, or cut short)");
    if (Hex8(Crc32(payload)) != code.substr(last + 1))
        return Refuse("the code is damaged (its checksum does not match)");

    const nlohmann::json json = nlohmann::json::parse(payload, nullptr, false);
    // operator[] on a const object requires the key to be there, hence contains() for both first.
    if (json.is_discarded() || !json.is_object() || !json.contains("settings") || !json.contains("records"))
        return Refuse("the code does not hold a save");
    Decoded decoded;
    // Records are read only when the settings were good, so decoded.error keeps the first reason.
    const bool read =
        ReadRows(
            json["settings"], "settings",
            [&](const std::string& key, const nlohmann::json& value, std::string& error) {
                // 120 passes; 120.0 is a floating-point number to the parser and does not.
                if (!value.is_number_integer()) {
                    error = "the setting \"" + key + "\" is not a whole number";
                    return false;
                }
                decoded.rows.settings.emplace_back(key, value.get<std::int64_t>());
                return true;
            },
            decoded.error) &&
        ReadRows(
            json["records"], "records",
            [&](const std::string& key, const nlohmann::json& value, std::string& error) {
                // is_string() comes first because get<std::string>() throws on another type. The
                // parse is a test alone: the text is stored as it came.
                if (!value.is_string() ||
                    nlohmann::json::parse(value.get<std::string>(), nullptr, false).is_discarded()) {
                    error = "the record \"" + key + "\" is not JSON text";
                    return false;
                }
                decoded.rows.records.emplace_back(key, value.get<std::string>());
                return true;
            },
            decoded.error);
    // Refuse builds a new result, so the rows collected before the failure are not handed on.
    if (!read) return Refuse("the code holds a damaged save: " + decoded.error);
    decoded.ok = true;
    return decoded;
}

SaveCode::Outcome SaveCode::Import(Database& database, std::string_view code) {
    const Decoded decoded = Decode(code);
    if (!decoded.ok) return {false, "The save code was refused: " + decoded.error + ". Nothing was changed."};
    std::filesystem::path backup;
    // For a database that is not persistent the call is skipped and backup stays empty, so the
    // final message names none. An empty path from a persistent one means failure and ends the
    // import before ReplaceAll.
    if (database.IsPersistent() && (backup = database.BackupBeforeImport()).empty())
        return {
            false,
            "The present save could not be backed up, so the code was not imported. Nothing was changed."};
    if (!database.ReplaceAll(decoded.rows.settings, decoded.rows.records))
        return {false, "The save code could not be written. Nothing was changed."};
    return {true,
            "The save code was imported: " + std::to_string(decoded.rows.settings.size()) + " settings and " +
                std::to_string(decoded.rows.records.size()) + " records" +
                (backup.empty() ? std::string() : "; the save before it is kept in " + backup.string()) +
                "."};
}

} // namespace orbit::platform
