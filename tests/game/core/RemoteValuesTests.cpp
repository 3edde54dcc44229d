/*
 * Checks the table of remote values against itself, against the manager that reads it and against
 * the two files written from it. The table tests walk RemoteValues::All() without a game. The read
 * tests feed JSON through ReadRemote, which returns the warnings, and then look at the fixture's
 * `remote` manager. FieldText turns a row's field into text, so that one loop can compare rows of
 * different types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/RemoteValueParsers.h"
#include "game/core/RemoteValues.h"
#include "tests/game/core/CoreFixture.h"

using R = RemoteConfigManager;
using F = RemoteConfigFields; // the fields the table points at

namespace {

// A row's field and its kind must agree, or the read would take the wrong branch.
bool FieldFitsKind(const RemoteValue& value) {
    // The field is a variant of member pointers, so only the type it holds is tested here. A whole
    // number may be kept in an int or a float field, while a Number needs a float.
    switch (value.kind) {
    case RemoteValueKind::Switch: // without a field: its component reads it
        return std::holds_alternative<bool F::*>(value.field) ||
               std::holds_alternative<std::monostate>(value.field);
    case RemoteValueKind::WholeNumber:
        return std::holds_alternative<int F::*>(value.field) ||
               std::holds_alternative<float F::*>(value.field);
    case RemoteValueKind::Number:
        return std::holds_alternative<float F::*>(value.field);
    case RemoteValueKind::Text: // without a field: the publisher layer's own
        return std::holds_alternative<std::string F::*>(value.field) ||
               std::holds_alternative<std::monostate>(value.field);
    case RemoteValueKind::WholeNumberList:
        return std::holds_alternative<std::vector<int> F::*>(value.field);
    case RemoteValueKind::Economy:
        return std::holds_alternative<std::monostate>(value.field);
    }
    // Reached only by a kind that no case names; such a row counts as badly formed.
    return false;
}

// The field's value as text, to compare two managers row by row.
std::string FieldText(const R& remote, const RemoteValue& value) {
    std::ostringstream out;
    // The visitor is compiled once for each type the variant can hold, hence the constexpr
    // branches: a vector cannot be streamed and a monostate is no member pointer. A row without a
    // field gives empty text.
    std::visit(
        [&](auto field) {
            using Field = decltype(field);
            // A '*' follows each number, so {1, 2} gives "1*2*" and cannot be mistaken for {12},
            // which gives "12*".
            if constexpr (std::is_same_v<Field, std::vector<int> F::*>) {
                for (int v : remote.*field)
                    out << v << '*';
            } else if constexpr (!std::is_same_v<Field, std::monostate>) {
                out << remote.*field;
            }
        },
        value.field);
    return out.str();
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives empty text, not an error, so callers see it as a failed
    // comparison or search.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(RemoteValuesTable, EveryRowIsWellFormed) {
    std::set<std::string> keys;
    for (const RemoteValue& value : RemoteValues::All()) {
        SCOPED_TRACE(value.key);
        // insert() reports false in `second` when the key is already there.
        EXPECT_TRUE(keys.insert(value.key).second) << "key written twice";
        EXPECT_TRUE(FieldFitsKind(value));
        EXPECT_LE(value.min, value.max);
        // Compares addresses: looking up the key must lead back to this very row, not to another
        // one with an equal key.
        EXPECT_EQ(RemoteValues::Find(value.key), &value);
        switch (value.kind) {
        case RemoteValueKind::WholeNumber:
            EXPECT_TRUE(value.Accepts(value.DefaultWholeNumber()));
            break;
        case RemoteValueKind::Number:
            EXPECT_TRUE(value.Accepts(value.DefaultNumber()));
            break;
        case RemoteValueKind::Switch:
            // As std::string the texts are compared by their characters. Only these two spellings
            // pass; "True" or "1" would fail.
            EXPECT_TRUE(std::string(value.defaultText) == "true" ||
                        std::string(value.defaultText) == "false");
            break;
        case RemoteValueKind::WholeNumberList:
            EXPECT_FALSE(value.DefaultList().empty());
            break;
        case RemoteValueKind::Economy: {
            std::vector<std::vector<float>> entries;
            std::string problem;
            // The default must get through the parser itself. The entries are not looked at;
            // `problem` is printed if parsing fails.
            EXPECT_TRUE(RemoteValueParsers::ParseEconString(value.defaultText, entries, problem)) << problem;
            break;
        }
        case RemoteValueKind::Text:
            break;
        }
    }
    EXPECT_EQ(RemoteValues::Find("no_such_key"), nullptr);
}

class RemoteValuesRead : public CoreTest {};

TEST_F(RemoteValuesRead, AnUnreadManagerHoldsWhatAReadWithoutDataGives) {
    // An empty object is valid data and must give no warning. It leaves `remote` as the read
    // manager that the second one is compared with.
    ASSERT_TRUE(ReadRemote("{}").empty());
    orbit::Scene holder;
    orbit::GameObject* object = holder.CreateGameObject("Unread");
    // Switched off before AddComponent, so the manager joins an object that is already inactive.
    // The test relies on it staying unread.
    object->SetActive(false);
    const R* unread = object->AddComponent<R>();
    for (const RemoteValue& value : RemoteValues::All()) {
        // An Economy row has no field, so both texts would be empty and the comparison would prove
        // nothing. Lists are left out too, so this test says nothing about them.
        if (value.kind == RemoteValueKind::WholeNumberList || value.kind == RemoteValueKind::Economy)
            continue;
        EXPECT_EQ(FieldText(*unread, value), FieldText(*remote, value)) << value.key;
    }
}

// Every bound in the table is enforced: just outside it, the key keeps its default and one warning
// names it.
TEST_F(RemoteValuesRead, AValueOutsideItsRangeKeepsTheDefaultWithOneWarning) {
    // What the read left for `value`: its field, or its economy values of slot 0.
    auto readValue = [&](const RemoteValue& value) {
        // Economy rows have no field to print, so their numbers are fetched by key.
        if (value.kind != RemoteValueKind::Economy) return FieldText(*remote, value);
        std::ostringstream out;
        for (float v : remote->GetEconValues(value.key, 0))
            out << v << '*';
        return out.str();
    };
    int checked = 0;
    for (const RemoteValue& value : RemoteValues::All()) {
        for (double bound : {value.min, value.max}) {
            // An infinite bound means that side is open, and there is no value beyond it to try.
            if (!std::isfinite(bound)) continue;
            SCOPED_TRACE(std::string(value.key) + " beyond " + std::to_string(bound));
            std::ostringstream outside;
            // For a range of 1 to 10 the two rounds try 0 and 11. The stream writes 11 where
            // to_string would write 11.000000.
            outside << (bound == value.min ? bound - 1 : bound + 1);
            std::string json = outside.str();
            // Lists and economy values travel as quoted text with '*' between the numbers. An 11
            // that is out of range becomes "1*11" in a list and "1*1*11" in an economy value, so
            // the bad number comes last.
            if (value.kind == RemoteValueKind::WholeNumberList) json = "\"1*" + json + "\"";
            if (value.kind == RemoteValueKind::Economy) json = "\"1*1*" + json + "\"";

            const auto warnings = ReadRemote(std::string("{\"") + value.key + "\": " + json + "}");
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(value.key), std::string::npos) << warnings[0];
            // Kept as text before the world is rebuilt, since the next read happens in a new one.
            // That read of "{}" supplies the default to compare with.
            const std::string afterBadValue = readValue(value);
            // Restarting the fixture by hand gives each read a fresh world. Every TearDown here is
            // followed by a SetUp, because the test framework calls TearDown once more when the
            // test ends.
            TearDown();
            SetUp();
            ReadRemote("{}");
            EXPECT_EQ(afterBadValue, readValue(value));
            TearDown();
            SetUp();
            ++checked;
        }
    }
    // Without this the test would pass if every bound were skipped.
    EXPECT_GT(checked, 0) << "the table has no bounds to check";
}

// The README's list of remote values and the fuzzer's dictionary are written from the table. When
// the table changes, run this test with ORBIT_REFRESH=1 to rewrite both, and review the diff.
TEST(RemoteValuesTable, TheReadmeListAndTheFuzzDictionaryFollowTheTable) {
    const std::string readmePath = std::string(ORBIT_SOURCE_DIR) + "/README.md";
    const std::string dictPath = std::string(ORBIT_SOURCE_DIR) + "/fuzz/remote_config.dict";
    const std::string begin = "<!-- remote values: from RemoteValues::MarkdownTable() -->\n";
    const std::string end = "<!-- end of remote values -->\n";
    std::string readme = ReadFile(readmePath);
    const std::size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos) << "README.md has no list of remote values";
    ASSERT_NE(to, std::string::npos);
    // Both markers include their line break, so this is exactly the lines between them. The end
    // marker has to come after the begin marker for the length to be right.
    const std::string listed = readme.substr(from + begin.size(), to - from - begin.size());
    // Only the presence of the variable counts, so ORBIT_REFRESH=0 refreshes as well.
    const bool refresh = std::getenv("ORBIT_REFRESH") != nullptr;
    if (refresh) {
        // The markers themselves stay, so the next run finds the list again.
        readme.replace(from + begin.size(), to - from - begin.size(), RemoteValues::MarkdownTable());
        // Each temporary stream is closed at the end of its statement, which writes the file out.
        // A refreshing run then returns without comparing anything.
        std::ofstream(readmePath) << readme;
        std::ofstream(dictPath) << RemoteValues::FuzzDictionary();
        return;
    }
    EXPECT_EQ(listed, RemoteValues::MarkdownTable()) << "refresh with ORBIT_REFRESH=1";
    EXPECT_EQ(ReadFile(dictPath), RemoteValues::FuzzDictionary()) << "refresh with ORBIT_REFRESH=1";
}
