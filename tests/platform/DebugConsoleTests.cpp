/*
 * Checks a console of named debug options, each either a number reached through a getter and
 * setter or an action run by name. Options can be registered early but respond only after
 * Initialize, and successful uses are logged in call order for Invoked to return.
 */
#include "platform/DebugConsole.h"

#include <gtest/gtest.h>

namespace orbit::platform {
namespace {

TEST(DebugConsole, OptionsWorkOnlyOnceInitialised) {
    DebugConsole console;
    int amount = 0;
    int granted = 0;
    ASSERT_TRUE(console.AddNumber(
        "AddCurrencyAmount", "Currency", [&] { return amount; }, [&](int v) { amount = v; }));
    ASSERT_TRUE(console.AddOption("AddCurrency", "Currency", [&] { granted += amount; }));
    EXPECT_FALSE(console.Invoke("AddCurrency"));
    EXPECT_FALSE(console.SetNumber("AddCurrencyAmount", 5));

    console.Initialize();
    // The number must be set before the action runs, since the action adds whatever amount holds
    // at that moment: 0 + -50 gives -50.
    EXPECT_TRUE(console.SetNumber("AddCurrencyAmount", -50));
    EXPECT_TRUE(console.Invoke("AddCurrency"));
    EXPECT_EQ(granted, -50);
    EXPECT_EQ(console.Invoked(), (std::vector<std::string>{"AddCurrencyAmount=-50", "AddCurrency"}));
    EXPECT_FALSE(console.Invoke("AddCurrencyAmount")); // a field, not an action
    EXPECT_FALSE(console.Invoke("Missing"));
}

TEST(DebugConsole, ListsOptionsInOrderAndRefusesDuplicates) {
    DebugConsole console;
    EXPECT_TRUE(console.AddOption("ResetSave", "Save", [] {}));
    EXPECT_FALSE(console.AddOption("ResetSave", "Other", [] {}));
    EXPECT_FALSE(console.AddOption("", "Save", [] {}));
    EXPECT_FALSE(console.AddOption("NoAction", "Save", nullptr));
    ASSERT_EQ(console.Options().size(), 1u);
    EXPECT_EQ(console.Options()[0].category, "Save");
}

TEST(DebugConsole, AnActionMayChangeTheOptions) {
    DebugConsole console;
    console.Initialize();
    // The action removes its own entry while Invoke is still running it, so Invoke can't rely on
    // that entry afterwards.
    console.AddOption("Clear", "Debug", [&] { console.RemoveAll(); });
    EXPECT_TRUE(console.Invoke("Clear"));
    EXPECT_TRUE(console.Options().empty());
}

} // namespace
} // namespace orbit::platform
