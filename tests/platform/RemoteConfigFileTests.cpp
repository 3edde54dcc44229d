/*
 * Feeds small JSON texts to RemoteConfigFile and checks what its lookups return and which warnings
 * pile up. A file is built by FromText or FromFile, may then be dealt a variant by ChooseVariant,
 * and is read by the Find calls and State. Lookups also leave a trace: a key that was asked for is
 * no longer unknown to WarnUnknownKeys, so the order of calls matters in these tests. Bad input
 * shows up as empty results and warning texts.
 */
#include "platform/RemoteConfigFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/TempDir.h"
#include "support/CommaLocale.h"

namespace orbit::platform {
namespace {

// One value, seen through each of the four lookups.
struct KindCase {
    // Pasted raw after "k":, so a text value has to bring its own quotes.
    const char* json;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<bool> asBool;
    std::optional<std::string> asText;
};

TEST(RemoteConfigFile, EachValueHasTheKindsItCanBeReadAs) {
    // Whole numbers are judged by value, not spelling: 90.0 and 9e1 both read as the int 90, while
    // 2.5 is only a float. Large integers are rounded by the float lookup, and the expected
    // literals round the same way.
    const KindCase cases[] = {
        {"90", 90, 90.0f, {}, {}},
        {"-7", -7, -7.0f, {}, {}},
        {"90.0", 90, 90.0f, {}, {}},
        {"9e1", 90, 90.0f, {}, {}},
        {"2.5", {}, 2.5f, {}, {}},
        {"2147483647", 2147483647, 2147483647.0f, {}, {}},
        {"2147483648", {}, 2147483648.0f, {}, {}}, // too big for a whole number
        {"-2147483649", {}, -2147483649.0f, {}, {}},
        {"1e300", {}, {}, {}, {}}, // beyond a float
        {"18446744073709551615", {}, 18446744073709551615.0f, {}, {}},
        {"true", {}, {}, true, {}},
        {"false", {}, {}, false, {}},
        {"\"10*10*15.1\"", {}, {}, {}, "10*10*15.1"},
        {"\"30\"", {}, {}, {}, "30"}, // text stays text
        {"null", {}, {}, {}, {}},
        {"[1,2]", {}, {}, {}, {}},
        {"{\"a\":1}", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto file = RemoteConfigFile::FromText(std::string("{\"k\":") + c.json + "}");
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.FindInt("k"), c.asInt);
        EXPECT_EQ(file.FindFloat("k"), c.asFloat);
        EXPECT_EQ(file.FindBool("k"), c.asBool);
        EXPECT_EQ(file.FindString("k"), c.asText);
        // State answers for the one kind it is given, so 2.5 and true are WrongKind here even
        // though another lookup reads them.
        EXPECT_EQ(file.State("k", RemoteKind::WholeNumber),
                  c.asInt ? RemoteValueState::Present : RemoteValueState::WrongKind);
        // A lookup that finds another kind just returns empty; the warning is a separate call,
        // WarnWrongKind.
        EXPECT_TRUE(file.Warnings().empty());
    }
}

TEST(RemoteConfigFile, AbsentKeysAreAbsentNotWrong) {
    const auto file = RemoteConfigFile::FromText("{}");
    EXPECT_FALSE(file.FindInt("rate_us_level").has_value());
    EXPECT_EQ(file.State("rate_us_level", RemoteKind::WholeNumber), RemoteValueState::Absent);
}

TEST(RemoteConfigFile, AnythingButAnObjectGivesOneWarningAndNoValues) {
    // "[1,2,3]" and "42" are valid JSON but have no keys; the others are not valid JSON at all,
    // the last because its bytes are not UTF-8.
    for (const char* text : {"", "not json", "{\"a\":1,}", "[1,2,3]", "42", "{\"a\": NaN}",
                             "{\"a\": Infinity}", "{\"a\":1} trailing", "{\"s\":\"\xff\xfe\"}"}) {
        SCOPED_TRACE(text);
        const auto file = RemoteConfigFile::FromText(text);
        EXPECT_FALSE(file.IsLoaded());
        EXPECT_EQ(file.Warnings().size(), 1u);
        EXPECT_NE(file.Warnings()[0].find("every remote value takes its default"), std::string::npos);
        // Several of the texts hold a readable "a" before the point where they break, and none of
        // it may be kept.
        EXPECT_FALSE(file.FindInt("a").has_value());
        EXPECT_EQ(file.WarnUnknownKeys(), 0);
    }
}

TEST(RemoteConfigFile, WarnsOncePerKeyNobodyAskedFor) {
    const auto file =
        RemoteConfigFile::FromText(R"({"rate_us_level": 3, "rate_us_levle": 4, "extra": true})");
    // Called only for its side effect: it marks the key as asked for, which leaves two of the
    // three keys unknown.
    file.FindInt("rate_us_level");
    EXPECT_EQ(file.WarnUnknownKeys(), 2);
    EXPECT_EQ(file.WarnUnknownKeys(), 0); // already named
    ASSERT_EQ(file.Warnings().size(), 2u);
    // The warnings come in key order, not file order: "extra" is first, so the misspelt key is at
    // index 1.
    EXPECT_NE(file.Warnings()[1].find("\"rate_us_levle\""), std::string::npos);
}

// A number beyond what its kind holds is out of range, not of the wrong kind; one beyond even a
// double is refused alone, the rest of the file is read.
TEST(RemoteConfigFile, ANumberBeyondItsKindIsOutOfRangeAndRefusedAlone) {
    struct Case {
        const char* json;
        RemoteKind kind;
        // The number as the warning prints it. 3.5e38 fits a double and is printed back from it as
        // 3.5e+38, while 1e999 and -1E+999 fit none and keep the spelling of the file.
        const char* shown;
    };
    const Case cases[] = {
        {"9223372036854775807", RemoteKind::WholeNumber, "9223372036854775807"},
        {"-2147483649", RemoteKind::WholeNumber, "-2147483649"},
        {"1e999", RemoteKind::WholeNumber, "1e999"},
        {"3.5e38", RemoteKind::Number, "3.5e+38"},
        {"-1E+999", RemoteKind::Number, "-1E+999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The number stands between a text that contains 1e999 and escaped quotes and a key that
        // follows, so damage on either side of the refused value would show.
        const auto file = RemoteConfigFile::FromText(std::string(R"({"t":"1e999 \"x\"","k":)") + c.json +
                                                     R"(,"after":0.25})");
        ASSERT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.FindFloat("after"), 0.25f);
        EXPECT_EQ(file.FindString("t"), "1e999 \"x\""); // a text holding such a number is left alone
        // The state has no value of its own for out of range; only the warning text tells the two
        // apart.
        EXPECT_EQ(file.State("k", c.kind), RemoteValueState::WrongKind);
        file.WarnWrongKind("k", c.kind, "7");
        ASSERT_EQ(file.Warnings().size(), 1u);
        EXPECT_NE(file.Warnings()[0].find(std::string("is ") + c.shown + ", out of range"), std::string::npos)
            << file.Warnings()[0];
    }
}

TEST(RemoteConfigFile, WrongKindWarningNamesKeyValueAndDefault) {
    const auto file = RemoteConfigFile::FromText(R"({"save_time_interval": "soon"})");
    EXPECT_EQ(file.State("save_time_interval", RemoteKind::WholeNumber), RemoteValueState::WrongKind);
    // The last argument is the default, already written as text, and is only quoted in the
    // message.
    file.WarnWrongKind("save_time_interval", RemoteKind::WholeNumber, "30");
    ASSERT_EQ(file.Warnings().size(), 1u);
    const std::string& warning = file.Warnings()[0];
    for (const char* part : {"\"save_time_interval\"", "a whole number", "\"soon\"", "default 30"})
        EXPECT_NE(warning.find(part), std::string::npos) << warning;
    EXPECT_EQ(file.WarnUnknownKeys(), 0); // asked for, just wrong
}

TEST(RemoteConfigFile, ReadsNumbersWithADotWhateverTheLocale) {
    // Must come before FromText, so that parsing runs under the decimal comma. A parser that
    // followed the locale would stop at the dot and read 0.5 as 0.
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    const auto file = RemoteConfigFile::FromText(R"({"ball_min_pace": 0.5, "phase": 20.25})");
    EXPECT_EQ(file.FindFloat("ball_min_pace"), 0.5f);
    EXPECT_EQ(file.FindFloat("phase"), 20.25f);
}

TEST(RemoteConfigFile, MissingFileIsQuietUnlessItWasNamed) {
    testing::TempDir dir;
    EXPECT_TRUE(RemoteConfigFile::FromFile(dir / "remote-config.json").Warnings().empty());
    // The true says that somebody asked for this very path, so its absence is worth a warning that
    // names it.
    const auto named = RemoteConfigFile::FromFile(dir / "mine.json", true);
    ASSERT_EQ(named.Warnings().size(), 1u);
    EXPECT_NE(named.Warnings()[0].find("mine.json"), std::string::npos);

    // Written only now, since the first check above needs the same path to be missing.
    testing::WriteFile(dir / "remote-config.json", R"({"inter_min_time": 12.5})");
    const auto file = RemoteConfigFile::FromFile(dir / "remote-config.json");
    EXPECT_TRUE(file.IsLoaded());
    EXPECT_EQ(file.FindFloat("inter_min_time"), 12.5f);
}

constexpr const char* kTwoVariants = R"({"ball_max_pace": 1.7, "rw_cooldown": 15, "experiment": "pace-1",
    "variants": [{"id": "A", "weight": 50, "values": {}},
                 {"id": "B", "weight": 50, "values": {"ball_max_pace": 2.5, "rw_cooldown": "soon"}}]})";

// The comparison of two experiments packs the picks of three installs into one number from 0 to 7,
// one bit each. A single install may well get the same variant in both, so it is enough that one
// of the three moves.
TEST(RemoteVariants, AnInstallPlaysOneVariantByAStableWeightedHash) {
    int inB = 0;
    for (int i = 0; i < 2000; ++i) {
        RemoteConfigFile file = RemoteConfigFile::FromText(kTwoVariants);
        const std::string install = "install" + std::to_string(i);
        file.ChooseVariant(install);
        // Built anew from the text, so equal picks cannot come from anything the first object
        // remembers.
        RemoteConfigFile again = RemoteConfigFile::FromText(kTwoVariants);
        again.ChooseVariant(install);
        ASSERT_EQ(file.Variant(), again.Variant()); // the same on every device, every start
        if (file.Variant() == "B") {
            ++inB;
            EXPECT_EQ(file.FindFloat("ball_max_pace"), 2.5f);
        } else {
            EXPECT_EQ(file.FindFloat("ball_max_pace"), 1.7f);
        }
    }
    // Equal weights should put about 1000 of the 2000 installs in B. The names are fixed and the
    // pick is a pure hash, so the count is the same on each run and the margin of 100 only allows
    // for an uneven hash.
    EXPECT_GT(inB, 900);
    EXPECT_LT(inB, 1100);
    // Another experiment deals the same installs anew; a weight of 0 gets none of them.
    EXPECT_NE(RemoteConfigFile::VariantIndex("install7", "pace-1", {50, 50}) +
                  RemoteConfigFile::VariantIndex("install8", "pace-1", {50, 50}) * 2 +
                  RemoteConfigFile::VariantIndex("install9", "pace-1", {50, 50}) * 4,
              RemoteConfigFile::VariantIndex("install7", "pace-2", {50, 50}) +
                  RemoteConfigFile::VariantIndex("install8", "pace-2", {50, 50}) * 2 +
                  RemoteConfigFile::VariantIndex("install9", "pace-2", {50, 50}) * 4);
    // With weights 0, 1, 0 the whole share belongs to index 1, which covers a zero both before and
    // after it.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(RemoteConfigFile::VariantIndex("i" + std::to_string(i), "x", {0, 1, 0}), 1u);
}

TEST(RemoteVariants, AVariantValueOfTheWrongKindIsRefusedForItsKeyAlone) {
    // Which install gets B is up to the hash, so names are tried until one does. The loop has no
    // other end and relies on B having a weight.
    for (int i = 0;; ++i) {
        RemoteConfigFile file = RemoteConfigFile::FromText(kTwoVariants);
        file.ChooseVariant("install" + std::to_string(i));
        if (file.Variant() != "B") continue;
        // The variant's "soon" hides the base value 15 instead of falling back to it. This State
        // call alone also counts as asking for the key, as the check for unknown keys below shows.
        EXPECT_EQ(file.State("rw_cooldown", RemoteKind::WholeNumber), RemoteValueState::WrongKind);
        EXPECT_EQ(file.FindFloat("ball_max_pace"), 2.5f);
        EXPECT_EQ(file.WarnUnknownKeys(), 0); // "variants" and "experiment" are no unknown keys
        break;
    }
}

TEST(RemoteVariants, VariantsThatAreNotAListOfVariantsAreRefusedWhole) {
    // Each list breaks one rule, and the name says which in a failure. A lone weight of 0 is
    // refused because the sum leaves nothing to deal.
    const struct {
        const char* name;
        const char* variants;
    } cases[] = {
        {"not a list", R"({"id":"A"})"},
        {"an empty list", "[]"},
        {"no id", R"([{"weight":1,"values":{}}])"},
        {"an id with a space", R"([{"id":"A B","weight":1,"values":{}}])"},
        {"an id twice", R"([{"id":"A","weight":1,"values":{}},{"id":"A","weight":1,"values":{}}])"},
        {"a fractional weight", R"([{"id":"A","weight":0.5,"values":{}}])"},
        {"a negative weight", R"([{"id":"A","weight":-1,"values":{}}])"},
        {"weights of nothing", R"([{"id":"A","weight":0,"values":{}}])"},
        {"values not an object", R"([{"id":"A","weight":1,"values":[1]}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteConfigFile file = RemoteConfigFile::FromText(
            std::string(R"({"ball_max_pace": 1.7, "variants": )") + c.variants + "}");
        file.ChooseVariant("someone");
        // No variant is chosen, but the file itself stays usable: the base value 1.7 is still
        // read.
        EXPECT_EQ(file.Variant(), "");
        EXPECT_EQ(file.FindFloat("ball_max_pace"), 1.7f);
        // One warning for the whole list, whichever entry is at fault.
        ASSERT_EQ(file.Warnings().size(), 1u);
        EXPECT_NE(file.Warnings()[0].find("variants"), std::string::npos) << file.Warnings()[0];
    }
}
} // namespace
} // namespace orbit::platform
