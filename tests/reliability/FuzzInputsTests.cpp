// The fuzz inputs name remote keys of their own; they must stay those of the one remote table, or
// a new switch would never be fuzzed and a renamed key would silently fuzz nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fuzz/FuzzInputs.h"
#include "game/core/RemoteValues.h"

namespace {

using orbit::fuzz::ScriptFastBit;
using orbit::fuzz::ScriptFastKeys;
using orbit::fuzz::ScriptSwitches;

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
    EXPECT_LE(1u << (ScriptSwitches().size() - 1), ScriptFastBit / 2)
        << "the switches reach the fast bit: the script input needs a wider mask";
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
