/*
 * Drives the debug options through a real console, as a user of it would: the fixture registers
 * the start-up hook, and Initialize then creates the DebugOptions container and its options. The
 * container lives in the current world, so a fresh world starts without one. The currency tests
 * compare balances and announcements, while the reset test runs a two-scene build list to follow a
 * wipe through the scene reload.
 */
#include "tools/DebugOptions.h"

#include <gtest/gtest.h>

#include "engine/Object.h"
#include "engine/Scene.h"
#include "game/core/CurrencyManager.h"
#include "platform/DebugConsole.h"
#include "platform/SaveStore.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::DebugConsole;
using orbit::platform::SaveStore;
using orbit::platform::StoredSettings;

namespace {

// Saves on the way out, as the upgrade buttons do when their scene is replaced.
struct SavesWhenDisabled : Component {
    // Runs while the old scene is being replaced, after ResetSave's first wipe, so the second wipe
    // in FinishPendingReset is what removes this key.
    void OnDisable() override { StoredSettings::SetInt("ButtonLevel0", 7); }
};

class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        // Registers the hook without running it; each test decides when Initialize creates the
        // options.
        console.SetStartupHook(&DebugOptions::OnConsoleStarted);
    }
    // Replacing the world drops the container held in it, so the next test finds Current null
    // again.
    void TearDown() override { UseFreshWorld(); }
    DebugConsole console;
};

TEST_F(DebugOptionsTest, NothingExistsOrRunsUntilTheConsoleStarts) {
    EXPECT_EQ(DebugOptions::Current(), nullptr);
    EXPECT_FALSE(console.Invoke(DebugOptions::kAddCurrencyOption));
    console.Initialize();
    ASSERT_NE(DebugOptions::Current(), nullptr);
    DebugOptions* first = DebugOptions::Current();
    for (const char* name :
         {DebugOptions::kAmountOption, DebugOptions::kAddCurrencyOption, DebugOptions::kResetSaveOption})
        EXPECT_NE(console.Find(name), nullptr) << name;
    // A second run of the hook would build its new container before freeing the old one, so the
    // address would differ and the check below would catch it.
    console.Initialize(); // the hook runs once
    EXPECT_EQ(DebugOptions::Current(), first);
}

TEST_F(DebugOptionsTest, AddCurrencyGrantsTheAmountAndAnnouncesIt) {
    console.Initialize();
    std::vector<int> announced;
    CurrencyManager::OnCurrencyChanged.AddListener([&](int balance) { announced.push_back(balance); });
    CurrencyManager::AddCurrency(100);
    int changes = 0;
    DebugOptions::Current()->PropertyChanged.AddListener([&](std::string) { ++changes; });
    ASSERT_TRUE(console.SetNumber(DebugOptions::kAmountOption, 250));
    EXPECT_EQ(DebugOptions::Current()->AddCurrencyAmount(), 250);
    EXPECT_EQ(changes, 0) << "setting the amount raises nothing";
    ASSERT_TRUE(console.Invoke(DebugOptions::kAddCurrencyOption));
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 350);
    // The balance goes 0 + 100 = 100, then + 250 = 350, then + 0 = 350 again, which is why 350 is
    // announced twice.
    console.SetNumber(DebugOptions::kAmountOption, 0);
    console.Invoke(DebugOptions::kAddCurrencyOption); // zero still goes through the same call
    EXPECT_EQ(announced, (std::vector<int>{100, 350, 350}));
}

// The expected balance comes from calling CurrencyManager directly, so the test holds whatever
// rule that class has for negative amounts.
TEST_F(DebugOptionsTest, ANegativeAmountIsPassedThroughUnchanged) {
    CurrencyManager::AddCurrency(100);
    CurrencyManager::AddCurrency(-30);
    const int direct = CurrencyManager::CurrentCurrency();
    UseFreshWorld(); // the same start for the option

    // Must follow the world swap, since a container made earlier would have gone with the old
    // world. The hook is kept by the console, so it survives the swap.
    console.Initialize();
    CurrencyManager::AddCurrency(100);
    DebugOptions::Current()->SetAddCurrencyAmount(-30);
    DebugOptions::Current()->AddCurrency();
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), direct);
}

TEST_F(DebugOptionsTest, ResetSaveWipesTheStoredSettingsReloadsTheGameSceneAndKeepsTheSaveStore) {
    // Declared before the scene, because the build function below holds a reference to it.
    int gameBuilds = 0;
    Scene scene;
    scene.SetBuildList({{"Loading", [](Scene& s) { s.CreateGameObject("LoadingScreen"); }},
                        {"Game", [&](Scene& s) {
                             ++gameBuilds;
                             // Does nothing on the first build, as no reset is pending. On the
                             // second it runs before the new GameRoot exists.
                             DebugOptions::FinishPendingReset(); // as the game scene's builder does
                             s.CreateGameObject("GameRoot")->AddComponent<SavesWhenDisabled>();
                         }}});
    scene.LoadScene(1);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> before = scene.Find("GameRoot");
    ASSERT_TRUE(before);
    StoredSettings::SetInt("Currency", 5000);
    StoredSettings::SetInt("TutorialPlayed", 1);
    StoredSettings::SetInt("Sound", 0);
    SaveStore::SetInt("BallSystemCount", 2);
    SaveStore::SetRecord("BallStats0", R"({"ballLevels":[1,2,0]})");
    CurrencyManager::AddCurrency(700);

    console.Initialize();
    // The whole chain runs inside this call, with no tick: first wipe, pending flag, scene load,
    // the old object's save of 7, second wipe, balance reloaded.
    ASSERT_TRUE(console.Invoke(DebugOptions::kResetSaveOption));

    // HasKey tells a wiped key from a stored zero; reading Sound, stored as 0, could not.
    EXPECT_FALSE(StoredSettings::HasKey("Currency"));
    EXPECT_FALSE(StoredSettings::HasKey("TutorialPlayed"));
    EXPECT_FALSE(StoredSettings::HasKey("Sound"));
    EXPECT_FALSE(StoredSettings::HasKey("ButtonLevel0"))
        << "what the old scene saved on its way out is wiped too";
    EXPECT_EQ(CurrencyManager::CurrentCurrency(), 0) << "the money in memory follows the wipe";
    EXPECT_EQ(SaveStore::GetInt("BallSystemCount", 0), 2);
    EXPECT_EQ(SaveStore::GetRecord("BallStats0").value_or(""), R"({"ballLevels":[1,2,0]})");
    // One build from LoadScene(1) above and one from the reset.
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(scene.activeSceneIndex(), 1);
    EXPECT_NE(scene.Find("GameRoot"), nullptr);
    // The old copy is gone (its address may well be reused by the new one).
    EXPECT_FALSE(before) << "a fresh copy of the game scene, not an additive load";
    EXPECT_EQ(scene.Find("LoadingScreen"), nullptr);
}

} // namespace
