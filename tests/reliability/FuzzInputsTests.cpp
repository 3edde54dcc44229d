// The fuzz inputs name remote keys of their own; they must stay those of the one remote table, or
// a new switch would never be fuzzed and a renamed key would silently fuzz nothing.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzInputs.h"
#include "game/core/RemoteValues.h"

namespace {

using orbit::fuzz::ScriptFastKeys;
using orbit::fuzz::ScriptRemoteJson;
using orbit::fuzz::ScriptSwitchBit;
using orbit::fuzz::ScriptSwitches;
using orbit::fuzz::TakeScriptMask;

TEST(FuzzInputs, ScriptSwitchesAreEverySwitchOfTheTableOnce) {
    std::set<std::string> table;
    for (const RemoteValue& value : RemoteValues::All())
        if (value.kind == RemoteValueKind::Switch) table.insert(value.key);
    const std::set<std::string> fuzzed(ScriptSwitches().begin(), ScriptSwitches().end());

    EXPECT_EQ(fuzzed.size(), ScriptSwitches().size()) << "a switch is listed twice";
    for (const std::string& key : table)
        EXPECT_TRUE(fuzzed.count(key))
            << key << ": append it to ScriptSwitches (stored inputs keep their bits)";
    for (const std::string& key : fuzzed)
        EXPECT_TRUE(table.count(key)) << key << " is no switch of the remote table";
    EXPECT_LT(ScriptSwitchBit(ScriptSwitches().size() - 1), 1u << 24)
        << "the switches outgrow the three-byte mask: the script input needs a wider one";
}

// Stored inputs keep their meaning: a two-byte mask turns on what it always did, and the longer mask
// reaches the switches past the fast bit.
TEST(FuzzInputs, AScriptMaskTurnsOnTheSwitchesOfItsBits) {
    struct Case {
        const char* name;
        std::string input;
        std::set<std::string> on;
        bool fast;
        std::string script; // what is left to run
    };
    const std::vector<Case> cases = {
        {"two bytes",
         std::string("\x00\x03\x80tap X", 8),
         {"sr_debugger_on", "free_rw_upgrade_available"},
         true,
         "tap X"},
        {"the last of two bytes", std::string("\x00\x00\x40", 3), {"offline_income_active"}, false, ""},
        {"three bytes",
         std::string("\x01\x01\x00\x01\n", 5),
         {"sr_debugger_on", "show_native_android_rate_us"},
         false,
         "\n"},
        {"too short for its mask", std::string("\x01\x01\x00", 3), {}, false, std::string("\x01\x01\x00", 3)},
        {"no mask", "frames 1", {}, false, "frames 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string_view data = c.input;
        const std::optional<unsigned> mask = TakeScriptMask(data);
        EXPECT_EQ(std::string(data), c.script);
        if (!mask) {
            EXPECT_TRUE(c.on.empty() && !c.fast);
            continue;
        }
        const nlohmann::json remote = nlohmann::json::parse(ScriptRemoteJson(*mask));
        for (const std::string& key : ScriptSwitches())
            EXPECT_EQ(remote.at(key).get<bool>(), c.on.count(key) > 0) << key;
        EXPECT_EQ(remote.contains(ScriptFastKeys().front()), c.fast);
    }
}

TEST(FuzzInputs, ScriptFastKeysAreNumbersOfTheTableThatTakeOne) {
    for (const std::string& key : ScriptFastKeys()) {
        const RemoteValue* row = RemoteValues::Find(key);
        ASSERT_NE(row, nullptr) << key << " is no key of the remote table";
        EXPECT_TRUE(row->kind == RemoteValueKind::WholeNumber || row->kind == RemoteValueKind::Number) << key;
        EXPECT_TRUE(row->Accepts(1.0)) << key << " would refuse 1 and keep its default";
    }
}

} // namespace
