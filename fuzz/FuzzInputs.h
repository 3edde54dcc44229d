#pragma once
// What each fuzz target does with one input, shared by the libFuzzer programs in fuzz/ and by the
// regression table (tests/reliability/FuzzRegressionTests.cpp), so a crash found by the fuzzer
// replays through exactly the same code. Each function returns an empty text when the game held
// up, or a description of the broken promise; the fuzzers abort on it, the tests fail on it.
//
// Inputs:
//   RemoteConfigInput  a first byte below 0x10 picks one list-valued remote key and the rest of
//                      the input becomes its text; any other input is the whole remote-config.json
//   SaveRecordInput    the first line is the stored number of ball systems, then one line per
//                      record: ball record 0, ring record 0, ball record 1, ... (also parsed alone)
//   ScriptInput        a `script` file, run against an in-memory game with a bounded frame count;
//                      a first byte 0x00 makes the next two bytes a mask of remote switches (see
//                      ScriptSwitches), 0x01 the next three, and the script follows them
//   SaveFileInput      the bytes of a whole save.db, opened by the real storage and then played on
//   SaveCodeInput      an input that starts with "OMSAVE" is a whole save code; any other is the
//                      JSON inside one, sealed with a good checksum so the row checks are reached
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/core/GameSession.h"
#include "app/core/SaveReporter.h"
#include "app/core/ScriptRunner.h"
#include "content/services/LocalPublisherServices.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "game/balls/BallCircleStats.h"
#include "game/balls/BallStats.h"
#include "game/core/PublisherServices.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/RemoteValues.h"
#include "platform/Database.h"
#include "platform/RemoteConfigFile.h"
#include "platform/SaveCode.h"
#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"
#include "platform/WallClock.h"
#include "tests/support/FreshWorld.h"

namespace orbit::fuzz {

// The fuzzers run millions of inputs; the log would drown the report. ORBIT_FUZZ_LOG=1 keeps it,
// to replay a finding with what the game said.
inline void QuietLog() {
    if (const char* keep = std::getenv("ORBIT_FUZZ_LOG"); keep && *keep == '1') return;
    Debug::SetSink([](LogLevel, const std::string&) {});
}

// The remote keys whose text the game splits and parses itself, in the table's order (a stored
// input's first byte picks by position).
inline const std::vector<std::string>& ListKeys() {
    static const std::vector<std::string> kKeys = [] {
        std::vector<std::string> found;
        for (const RemoteValue& value : RemoteValues::All())
            if (value.kind == RemoteValueKind::Text || value.kind == RemoteValueKind::WholeNumberList ||
                value.kind == RemoteValueKind::Economy)
                found.emplace_back(value.key);
        return found;
    }();
    return kKeys;
}

// [Remote configuration] -------------------------------------------------------------------------

inline std::string RemoteConfigText(std::string_view data) {
    if (data.empty() || static_cast<unsigned char>(data[0]) >= 0x10) return std::string(data);
    const std::string& key = ListKeys()[static_cast<unsigned char>(data[0]) % ListKeys().size()];
    nlohmann::json object;
    object[key] = std::string(data.substr(1));
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline std::string CheckRemoteFile(const platform::RemoteConfigFile& file) {
    using platform::RemoteKind;
    for (const std::string& key : file.Keys()) {
        for (RemoteKind kind :
             {RemoteKind::WholeNumber, RemoteKind::Number, RemoteKind::Switch, RemoteKind::Text}) {
            const platform::RemoteValueState state = file.State(key, kind);
            if (state == platform::RemoteValueState::Absent)
                return "key \"" + key + "\" is listed but reads as absent";
        }
        if (auto f = file.FindFloat(key); f && !std::isfinite(*f))
            return "key \"" + key + "\" reads as a number that is not finite";
        file.FindInt(key);
        file.FindBool(key);
        file.FindString(key);
    }
    return {};
}

inline std::string RemoteConfigInput(std::string_view data) {
    const std::string text = RemoteConfigText(data);
    {
        const platform::RemoteConfigFile file = platform::RemoteConfigFile::FromText(text);
        if (std::string problem = CheckRemoteFile(file); !problem.empty()) return problem;
        file.WarnUnknownKeys();
    }

    UseFreshWorld();
    PublisherServices::Use(
        std::make_unique<LocalPublisherServices>(platform::RemoteConfigFile::FromText(text)));
    std::string problem;
    {
        Scene scene;
        RemoteConfigManager* remote =
            scene.CreateGameObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        if (remote->levelPrices.empty()) problem = "levelPrices is empty";
        if (remote->ballPrices.empty()) problem = "ballPrices is empty";
        // The economy slot follows the stored level index, whatever it holds.
        for (int levelIndex : {0, 1, 7, 1000000, -3}) {
            platform::StoredSettings::SetInt("LevelIndexKey", levelIndex);
            for (const auto& [key, defaultText] : RemoteConfigManager::EconDefaults()) {
                const std::vector<float> values = remote->GetEconValues(key);
                if (values.size() < 3) problem = key + " gives fewer than three economy values";
                for (float v : values)
                    if (!std::isfinite(v)) problem = key + " gives an economy value that is not finite";
            }
        }
        if (remote->GetEconValues("not_an_economy_key") != std::vector<float>{0.0f, 0.0f, 0.0f})
            problem = "an unknown economy key does not give three zeros";
    }
    UseFreshWorld();
    return problem;
}

// [Save records] ---------------------------------------------------------------------------------

inline std::vector<std::string> Lines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= data.size()) {
        const std::size_t end = data.find('\n', start);
        lines.emplace_back(
            data.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// A record that parses must come back the same through its own text.
inline std::string CheckRecordRoundTrip(std::string_view text) {
    if (const std::optional<BallStats> ball = BallStats::FromJson(text)) {
        const std::optional<BallStats> again = BallStats::FromJson(ball->ToJson());
        if (!again || again->ballLevels != ball->ballLevels)
            return "a ball record does not survive its own text";
    }
    if (const std::optional<BallCircleStats> ring = BallCircleStats::FromJson(text)) {
        const std::optional<BallCircleStats> again = BallCircleStats::FromJson(ring->ToJson());
        if (!again || again->ballCircleLevel != ring->ballCircleLevel ||
            again->ballCircleCount != ring->ballCircleCount)
            return "a ring record does not survive its own text";
    }
    return {};
}

// The game on an in-memory store holding `records`, played for a few frames: a start that loads
// every record, the play control, and a purchase of each kind when one can be made.
inline std::string PlayGameOnRecords(const std::vector<std::pair<std::string, std::string>>& records,
                                     int frames) {
    GameSessionOptions options;
    options.inMemory = true;
    GameSession session(options);
    session.Start();
    for (const auto& [key, value] : records)
        platform::SaveStore::SetRecord(key, value);
    std::ostringstream out, err;
    ScriptRunner runner(session, out, err);
    std::string error;
    // The loading scene hands over to the game scene, which reads the store on its first frames.
    for (const char* line :
         {"frames 3", "tap? PlayButton", "frames 30", "tap? AddBallButton", "tap? MergeButton",
          "tap? AddRingButton", "tap? IncomeButton", "tap? AddSystemButton"}) {
        if (!runner.RunLine(line, error))
            return std::string("the game stopped at \"") + line + "\": " + error;
    }
    session.Frames(frames);
    session.Shutdown();
    return {};
}

inline std::string SaveRecordInput(std::string_view data) {
    if (std::string problem = CheckRecordRoundTrip(data); !problem.empty()) return problem;
    const std::vector<std::string> lines = Lines(data);
    for (const std::string& line : lines)
        if (std::string problem = CheckRecordRoundTrip(line); !problem.empty()) return problem;

    // Line 0: the number of systems as stored text; then ball and ring records in turn.
    std::vector<std::pair<std::string, std::string>> records;
    records.emplace_back("BallSystemCount", lines[0]);
    for (std::size_t i = 1; i < lines.size() && i < 64; ++i) {
        const std::size_t system = (i - 1) / 2;
        records.emplace_back(((i - 1) % 2 == 0 ? "BallStats" : "BallCircleStats") + std::to_string(system),
                             lines[i]);
    }
    platform::SaveStore::GetInt("BallSystemCount");
    return PlayGameOnRecords(records, 10);
}

// [Scripts] --------------------------------------------------------------------------------------

// A generous guess at the frames a `frames` or `seconds` line asks for; NaN or huge when unsure.
inline double FramesAskedFor(const std::string& rawLine) {
    std::string line = rawLine;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string command, argument;
    in >> command >> argument;
    if (command != "frames" && command != "seconds") return 0.0;
    const double value = std::strtod(argument.c_str(), nullptr);
    return command == "seconds" ? value * 60.0 : value;
}

// The remote switches a script input may turn on, one bit each, in the order stored inputs rely on:
// every switch of the remote table, a new one appended (tests/reliability/FuzzInputsTests.cpp checks).
// ScriptFastBit brings ScriptFastKeys down to 1, so every offer, booster and cooldown comes up inside
// the frame budget. It was the last bit of the two-byte mask and keeps its place: the switches take
// the bits in order around it, the sixteenth and later ones in the third byte of the longer mask.
constexpr unsigned kScriptFastBit = 0x8000u;
inline const std::vector<std::string>& ScriptSwitches() {
    static const std::vector<std::string> kKeys = {
        "sr_debugger_on",         "free_rw_upgrade_available",
        "auto_boost_active",      "last_merged_active",
        "double_income_active",   "special_ball_active",
        "level_system_active",    "rate_us_active",
        "is_interstitial_active", "inter_per_level_active",
        "banner_active",          "target_text_on",
        "ring_animation_on",      "ball_merge_animation_on",
        "offline_income_active",  "show_native_android_rate_us",
        "offline_double_active",
    };
    return kKeys;
}

// The bit of ScriptSwitches()[i] in the mask.
constexpr unsigned ScriptSwitchBit(std::size_t i) {
    const unsigned bit = 1u << i;
    return bit < kScriptFastBit ? bit : bit << 1;
}

// The mask a script input starts with, taken off `data`: after a byte 0x00 two bytes of it, after
// 0x01 three, least significant first. Nothing when the input has no mask.
inline std::optional<unsigned> TakeScriptMask(std::string_view& data) {
    if (data.empty() || static_cast<unsigned char>(data[0]) > 1) return std::nullopt;
    const std::size_t bytes = 2 + static_cast<std::size_t>(data[0]);
    if (data.size() < 1 + bytes) return std::nullopt;
    unsigned mask = 0;
    for (std::size_t k = 0; k < bytes; ++k)
        mask |= static_cast<unsigned>(static_cast<unsigned char>(data[1 + k])) << (8 * k);
    data.remove_prefix(1 + bytes);
    return mask;
}

inline const std::vector<std::string>& ScriptFastKeys() {
    static const std::vector<std::string> kKeys = {
        "auto_boost_start_time",  "special_ball_start_time",    "rw_cooldown",
        "rate_us_level",          "auto_boost_button_freq",     "double_income_offer_time",
        "double_income_freq",     "special_ball_freq_time",     "inter_min_time",
        "inter_max_time",         "new_user_interstitial_time", "auto_boost_duration",
        "double_income_duration", "special_ball_impact_time",
    };
    return kKeys;
}

inline std::string ScriptRemoteJson(unsigned mask) {
    nlohmann::json object = nlohmann::json::object();
    for (std::size_t i = 0; i < ScriptSwitches().size(); ++i)
        object[ScriptSwitches()[i]] = (mask & ScriptSwitchBit(i)) != 0;
    if (mask & kScriptFastBit) {
        // a whole-number key takes 1, a decimal one 1.0, as the table reads them
        for (const std::string& key : ScriptFastKeys()) {
            const RemoteValue* row = RemoteValues::Find(key);
            object[key] =
                row && row->kind == RemoteValueKind::WholeNumber ? nlohmann::json(1) : nlohmann::json(1.0);
        }
    }
    return object.dump();
}

// A file of this process's own for the remote values of one input (the fuzzers run several jobs).
inline std::filesystem::path ScratchPath(const std::string& name) {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    return base / ("orbit-fuzz-" + std::to_string(getpid()) + "-" + name);
}

inline std::string ScriptInput(std::string_view data, int frameBudget = 600) {
    GameSessionOptions options;
    options.inMemory = true;
    if (const std::optional<unsigned> mask = TakeScriptMask(data)) {
        options.remoteConfig = ScratchPath("remote-config.json").string();
        std::ofstream(options.remoteConfig, std::ios::trunc) << ScriptRemoteJson(*mask);
    }
    platform::WallClock::Reset(); // `clock` lines of the input before must not reach this one
    GameSession session(options);
    std::ostringstream out, err;
    ScriptRunner runner(session, out, err);
    session.Start();
    double framesLeft = frameBudget;
    for (const std::string& line : Lines(data)) {
        // `frames` and `seconds` beyond the budget are skipped before the runner sees them, so one
        // input cannot ask for days of play; everything else goes to the real parser.
        const double asked = FramesAskedFor(line);
        if (!(asked <= framesLeft)) continue;
        if (asked > 0) framesLeft -= asked;
        std::string error;
        if (!runner.RunLine(line, error) && error.empty())
            return "line \"" + line + "\" failed without a reason";
    }
    session.Shutdown();
    return {};
}

// [Save files] -----------------------------------------------------------------------------------

// Whatever the file held, the store that opens it must keep a save: a write commits, and the file
// it leaves opens again as it is and holds that write. Then the game plays on it for a moment.
inline std::string SaveFileInput(std::string_view data) {
    namespace fs = std::filesystem;
    using platform::Database;
    using platform::DatabaseOrigin;
    const fs::path dir = ScratchPath("data");
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    std::ofstream(dir / Database::kFileName, std::ios::binary | std::ios::trunc)
        .write(data.data(), static_cast<std::streamsize>(data.size()));

    std::string problem;
    {
        const std::unique_ptr<Database> db = Database::Open(dir);
        if (!db->IsPersistent()) return "the file was not kept and no fresh save took its place";
        if (db->Origin() == DatabaseOrigin::Opened) SaveReporter::Digest(*db); // reads every row
        if (!db->SetSetting("FuzzProbe", 7) || !db->SetRecord("FuzzProbe", "[7]"))
            return "a write to the opened save failed";
    }
    {
        const std::unique_ptr<Database> db = Database::Open(dir);
        if (db->Origin() != DatabaseOrigin::Opened)
            return "the file the store left behind did not open as it was";
        if (db->GetSetting("FuzzProbe") != 7 || db->GetRecord("FuzzProbe") != "[7]")
            return "a committed write was lost";
    }
    // The game on what is left: a start that reads every value, the play control and a purchase.
    {
        GameSessionOptions options;
        options.dataDir = dir.string();
        GameSession session(options);
        session.Start();
        std::ostringstream out, err;
        ScriptRunner runner(session, out, err);
        std::string error;
        for (const char* line :
             {"frames 3", "tap? PlayButton", "frames 20", "tap? AddBallButton", "pause", "resume"})
            if (!runner.RunLine(line, error))
                problem = std::string("the game stopped at \"") + line + "\": " + error;
        session.Shutdown();
    }
    fs::remove_all(dir, ec);
    return problem;
}

// [Save codes] -----------------------------------------------------------------------------------

// A code is imported into a fresh store, or refused with a reason and the store left as it was;
// an imported save exports again, and that code holds exactly the rows the store took.
inline std::string SaveCodeInput(std::string_view data) {
    using platform::Database;
    using platform::SaveCode;
    using Settings = std::map<std::string, std::int64_t>;
    using Records = std::map<std::string, std::string>;
    const std::string code = data.substr(0, SaveCode::kPrefix.size()) == SaveCode::kPrefix
                                 ? std::string(data)
                                 : SaveCode::Seal(data);
    const auto settingsOf = [](const auto& rows) { return Settings(rows.begin(), rows.end()); };
    const auto recordsOf = [](const auto& rows) { return Records(rows.begin(), rows.end()); };

    const std::unique_ptr<Database> db = Database::OpenInMemory();
    db->SetSetting("Currency", 115);
    db->SetRecord("BallStats0", R"({"ballLevels":[1]})");
    const auto settingsBefore = db->AllSettings();
    const auto recordsBefore = db->AllRecords();
    const SaveCode::Decoded decoded = SaveCode::Decode(code);
    const SaveCode::Outcome outcome = SaveCode::Import(*db, code);
    if (outcome.ok != decoded.ok) return "the import and the decoding disagree: " + outcome.message;
    if (!outcome.ok) {
        if (decoded.error.empty()) return "a code was refused without a reason";
        if (db->AllSettings() != settingsBefore || db->AllRecords() != recordsBefore)
            return "a refused code changed the save";
        return {};
    }
    const auto settings = db->AllSettings();
    const auto records = db->AllRecords();
    if (settingsOf(settings) != settingsOf(decoded.rows.settings) ||
        recordsOf(records) != recordsOf(decoded.rows.records))
        return "the store does not hold the rows of the code";

    const SaveCode::Encoded again = SaveCode::Export(*db);
    if (!again.ok()) return "an imported save does not export: " + again.error;
    const SaveCode::Decoded redecoded = SaveCode::Decode(again.code);
    if (!redecoded.ok) return "an exported code does not decode: " + redecoded.error;
    if (redecoded.rows.settings != settings || redecoded.rows.records != records)
        return "the exported code does not hold the rows of the store";
    return {};
}

} // namespace orbit::fuzz
