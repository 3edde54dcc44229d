/*
 * Checks that a save survives being turned into a text code and read back, and that a refused code
 * leaves the store as it was. FillSave puts awkward rows into a database, Read takes a snapshot of
 * its settings and records, and the tests compare snapshots from before and after
 * SaveCode::Import. Codes broken from outside are made by editing an exported one. Codes with a
 * fitting checksum but bad contents come from WellSealed, which builds the base64 and the checksum
 * itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Database.h"
#include "platform/SaveCode.h"
#include "tests/platform/TempDir.h"

using orbit::platform::Database;
using orbit::platform::SaveCode;
using orbit::platform::SaveRows;

namespace {

// A save with the awkward parts: a 64-bit moment, a negative value, quotes, non-ASCII text and
// a key that reads like SQL.
void FillSave(Database& db) {
    db.SetSetting("Currency", 2147483647);
    // 4102444800 is above 2147483647, so a path that narrows settings to a signed 32-bit integer
    // would change it and fail the comparison.
    db.SetSetting("LastSaveTime", 4102444800LL);
    db.SetSetting("3ButtonLevel2", -1);
    // The quote and bracket would end a statement built by pasting keys into SQL; the row comes
    // back whole when the key is handled as plain data.
    db.SetSetting("x'); DROP TABLE settings;--", 7);
    db.SetRecord("BallStats0", R"({"ballLevels":[1,2,0]})");
    db.SetRecord("BallCircleStats0", R"({"ballCircleLevel":5,"ballCircleCount":2})");
    db.SetRecord("Statistics", "{\"name\":\"Zo\xC3\xAB \\\"quoted\\\"\"}");
    db.SetRecord("BallSystemCount", "42");
}

struct Rows {
    std::vector<std::pair<std::string, std::int64_t>> settings;
    std::vector<std::pair<std::string, std::string>> records;
    // Compares settings, then records, each in the order the database lists them, so a changed
    // order counts as a difference too.
    bool operator==(const Rows&) const = default;
};
Rows Read(Database& db) {
    return {db.AllSettings(), db.AllRecords()};
}

// A code whose checksum fits its (crafted) payload, to reach the checks behind the checksum.
std::string WellSealed(const std::string& payload) {
    std::string b64;
    const std::string frame = SaveCode::Encode(SaveRows{}).code; // for the prefix and version
    static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < payload.size(); i += 3) {
        std::uint32_t v = 0;
        // In the last group n can be 1 or 2; the missing bytes count as zero in v.
        const std::size_t n = std::min<std::size_t>(3, payload.size() - i);
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(payload[i + k]) : 0u);
        // n bytes fill n + 1 letters and the rest is padding. For the payload "settings" the last
        // group is "gs": v is 0x677300, its first three six-bit parts are 25, 55 and 12, which
        // gives "Z3M" and one '='.
        for (std::size_t k = 0; k < 4; ++k)
            b64 += k <= n ? A[(v >> (18 - 6 * k)) & 63] : '=';
    }
    // Eight hex digits and the closing zero; %08x keeps leading zeros, so the checksum part has a
    // fixed width.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", SaveCode::Crc32(payload));
    return frame.substr(0, frame.find(':') + 1) + b64 + ":" + crc;
}

} // namespace

TEST(SaveCode, ExportWipeImportGivesTheSameRowsByteForByte) {
    orbit::platform::testing::TempDir dir;
    std::string code;
    Rows before;
    {
        // The inner scope ends before the directory is deleted, so db is gone by the time the same
        // path is opened again.
        auto db = Database::Open(dir.Path());
        FillSave(*db);
        before = Read(*db);
        code = SaveCode::Export(*db).code;
    }
    std::filesystem::remove_all(dir.Path()); // the browser cleared its storage
    auto fresh = Database::Open(dir.Path());
    ASSERT_TRUE(Read(*fresh).settings.empty());
    const SaveCode::Outcome outcome = SaveCode::Import(*fresh, code);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(Read(*fresh), before);
    // The same rows must give the same code, so nothing that varies between two exports, such as a
    // time, may go into it.
    EXPECT_EQ(SaveCode::Export(*fresh).code, code);
}

TEST(SaveCode, ImportReplacesEveryRowAndKeepsABackupOfTheSaveBefore) {
    orbit::platform::testing::TempDir dir;
    auto db = Database::Open(dir.Path());
    db->SetSetting("Currency", 5);
    // FillSave writes no BallStats9, so this key marks the old save: it must be gone from the
    // tables and present in the backup file.
    db->SetRecord("BallStats9", R"({"ballLevels":[5]})");
    auto other = Database::OpenInMemory();
    FillSave(*other);
    const SaveCode::Outcome outcome = SaveCode::Import(*db, SaveCode::Export(*other).code);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(Read(*db), Read(*other)); // nothing of the old save is left over
    ASSERT_EQ(db->ImportBackups().size(), 1u);
    EXPECT_NE(orbit::platform::testing::ReadFile(db->ImportBackups().front()).find("BallStats9"),
              std::string::npos);
    // The message names the very file, which the rolling backups of play never replace.
    EXPECT_NE(outcome.message.find(db->ImportBackups().front().string()), std::string::npos)
        << outcome.message;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(db->Backup());
    EXPECT_NE(orbit::platform::testing::ReadFile(db->ImportBackups().front()).find("BallStats9"),
              std::string::npos);
    // Only the last few imports keep theirs.
    for (int i = 0; i < Database::kImportBackupsKept + 2; ++i)
        ASSERT_TRUE(SaveCode::Import(*db, SaveCode::Export(*other).code).ok);
    // Together with the first import, kImportBackupsKept + 3 imports have run by now, so the three
    // oldest backups must have been dropped.
    EXPECT_EQ(db->ImportBackups().size(), static_cast<std::size_t>(Database::kImportBackupsKept));
}

// A flipped byte on disk can leave a row that is no text at all (SQLite's check still passes):
// the export says which row, and writes nothing, rather than abort.
TEST(SaveCode, ExportRefusesARowThatIsNotTextAndNamesIt) {
    struct Case {
        const char* name;
        std::function<void(Database&)> damage;
        const char* names; // in the message
    };
    // Each row breaks UTF-8 in its own way: b2 is a continuation byte with no lead, c3 is a lead
    // followed by a quote, c0 af spells '/' in two bytes, and ed a0 80 encodes the surrogate
    // U+D800. The message must show a bad byte in a key as the four characters \xe9, so that it
    // stays readable text itself.
    const Case cases[] = {
        {"a record with a flipped byte",
         [](Database& db) { db.SetRecord("BallStats0", "{\"ballLevels\":[1,\xb2]}"); },
         "record \"BallStats0\""},
        {"a record cut inside a character",
         [](Database& db) { db.SetRecord("Statistics", "{\"n\":\"Zo\xc3\"}"); }, "record \"Statistics\""},
        {"an overlong form", [](Database& db) { db.SetRecord("R", "\"\xc0\xaf\""); }, "record \"R\""},
        {"a surrogate", [](Database& db) { db.SetRecord("R", "\"\xed\xa0\x80\""); }, "record \"R\""},
        {"a setting's key", [](Database& db) { db.SetSetting("Curr\xe9ncy", 5); },
         "setting \"Curr\\xe9ncy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = Database::OpenInMemory();
        FillSave(*db);
        c.damage(*db);
        const SaveCode::Encoded encoded = SaveCode::Export(*db);
        EXPECT_FALSE(encoded.ok());
        EXPECT_TRUE(encoded.code.empty());
        EXPECT_NE(encoded.error.find(c.names), std::string::npos) << encoded.error;
    }
}

TEST(SaveCode, DamagedOrForeignCodesAreRefusedAndNothingChanges) {
    auto source = Database::OpenInMemory();
    FillSave(*source);
    const std::string good = SaveCode::Export(*source).code;
    std::string flipped = good;
    // Swapping in 'A', or 'B' where an 'A' already stands, makes sure the character really
    // differs.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string badSum = good;
    badSum.back() = badSum.back() == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string code;
        const char* says; // a part of the message
    };
    // The rows down to "huge" break the frame: cutting 20 characters, for example, takes the
    // checksum and part of the payload with it. The WellSealed rows pass the checksum, so their
    // messages must come from the checks on the contents.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"blanks only", " \n\t", "empty"},
        {"truncated", good.substr(0, good.size() - 20), "damaged"},
        {"cut at the first separator", good.substr(0, good.find(':') + 1), "cut short"},
        {"one character changed", flipped, "damaged"},
        {"checksum changed", badSum, "checksum"},
        {"a newer version", "OMSAVE2" + good.substr(good.find(':')), "format 2"},
        {"another game", "XYSAVE1" + good.substr(good.find(':')), "not a save code"},
        {"huge", std::string(SaveCode::kMaxCodeBytes + 1, 'A'), "too long"},
        {"not JSON inside", WellSealed("settings"), "does not hold a save"},
        {"a key twice", WellSealed(R"({"settings":[["A",1],["A",2]],"records":[]})"), "twice"},
        {"a setting that is not whole", WellSealed(R"({"settings":[["A",1.5]],"records":[]})"),
         "not a whole number"},
        {"a record that is not JSON", WellSealed(R"({"settings":[],"records":[["R","{oops"]]})"), "not JSON"},
        {"an empty key", WellSealed(R"({"settings":[["",1]],"records":[]})"), "empty or too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Database::OpenInMemory();
        // The target holds rows of its own, so a refused import that had already cleared or
        // written something would show in the comparison.
        target->SetSetting("Currency", 99);
        target->SetRecord("BallStats0", R"({"ballLevels":[4]})");
        const Rows before = Read(*target);
        const SaveCode::Outcome outcome = SaveCode::Import(*target, c.code);
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.message.find(c.says), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find("Nothing was changed"), std::string::npos) << outcome.message;
        EXPECT_EQ(Read(*target), before);
    }
    // The well-sealed frame itself is sound: the same payload with good rows imports.
    auto target = Database::OpenInMemory();
    EXPECT_TRUE(SaveCode::Import(*target, WellSealed(R"({"settings":[["A",1]],"records":[]})")).ok);
}
