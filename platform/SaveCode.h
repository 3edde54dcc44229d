#pragma once
// The whole save as one text code the player can carry to another device or browser:
//
//   OMSAVE<version>:<base64 of the rows as JSON>:<CRC-32 of that JSON, 8 hex digits>
//
// The JSON holds every row of both tables, sorted by key: {"settings":[["Currency",120],...],
// "records":[["BallStats0","{\"ballLevels\":[1]}"],...]}; record values are kept as their exact
// text, so an export, a wipe and an import give the very same rows.
//
// Reading a code is defensive: surrounding blanks are dropped; then a code that is empty, longer
// than MaxCodeBytes, of another game or version, not base64, whose checksum does not match, or
// whose rows are not of the shape above (keys empty or longer than MaxKeyBytes, a key twice, a
// setting that is not a whole number, a record that is not JSON) is refused with a message saying
// what is wrong. Writing a code refuses a save with a row that no code can carry (a key or record
// that is not valid UTF-8, as a flipped byte on disk leaves it) and names the row. Import keeps a backup of
// the present save first (a file save only) and replaces every row in one transaction, so a refused or failed
// import changes nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/World.h"

namespace orbit::platform {

class Database;

struct SaveRows {
    std::vector<std::pair<std::string, std::int64_t>> settings;
    std::vector<std::pair<std::string, std::string>> records;
};

class SaveCode {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kPrefix = "OMSAVE";
    static constexpr std::size_t kMaxCodeBytes = 4u << 20; // far above any save of this game
    static constexpr std::size_t kMaxKeyBytes = 256;

    struct Encoded {
        std::string code;  // empty when refused
        std::string error; // the row that cannot be carried, and why
        bool ok() const { return error.empty(); }
    };
    static Encoded Encode(const SaveRows& rows);
    // The code's frame around a payload: prefix, version, base64 and checksum.
    static std::string Seal(std::string_view payload);
    static Encoded Export(Database& database);

    struct Decoded {
        bool ok = false;
        SaveRows rows;
        std::string error; // set when !ok
    };
    static Decoded Decode(std::string_view code);
    // No setting and no record: importing it leaves a fresh game, so it is done only when asked twice.
    static bool HoldsNoProgress(const SaveRows& rows) {
        return rows.settings.empty() && rows.records.empty();
    }

    struct Outcome {
        bool ok = false;
        std::string message; // what happened, for the player
    };
    static Outcome Import(Database& database, std::string_view code);

    static std::uint32_t Crc32(std::string_view bytes);

    // An import asked for inside the running game: the driver takes it after the frame, quits the
    // game (which saves), imports into the data directory's save and starts afresh on it.
    static void RequestImport(std::string code) { _requested.get() = std::move(code); }
    static std::optional<std::string> TakeRequestedImport() {
        return std::exchange(_requested.get(), std::nullopt);
    }

private:
    static inline orbit::HeldValue<std::optional<std::string>> _requested;
};

} // namespace orbit::platform
