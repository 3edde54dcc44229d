/*
 * Checks that UseFreshWorld puts process-wide game state back to its start. Each row of a table
 * pairs a change that a run could make with a question that tells whether the start value holds.
 * The test resets, walks the table to change the holders one by one, resets again and walks the
 * table a second time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Screen.h"
#include "engine/effects/AudioListener.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/LevelState.h"
#include "platform/DebugConsole.h"
#include "tests/support/FreshWorld.h"
#include "tools/DebugOptions.h"

namespace {

// One holder of a game's state: how a run leaves it changed, and whether it is at its start.
struct Holder {
    const char* name;
    std::function<void()> change;
    std::function<bool()> atStart;
};

} // namespace

TEST(GameWorld, AFreshOneHasEveryHolderAtItsStart) {
    // Declared before the table because the debug options row captures it by reference.
    orbit::platform::DebugConsole console;
    const Holder holders[] = {
        {"audio listener",
         [] { orbit::AudioListener::SetPause(true), orbit::AudioListener::SetVolume(0.2f); },
         [] { return !orbit::AudioListener::pause() && orbit::AudioListener::volume() == 1.0f; }},
        {"screen", [] { orbit::Screen::SetSize(390, 844), orbit::Screen::SetDpi(96.0f); },
         [] {
             return orbit::Screen::width() == orbit::Screen::kDefaultWidth &&
                    orbit::Screen::height() == orbit::Screen::kDefaultHeight &&
                    orbit::Screen::dpi() == orbit::Screen::kDefaultDpi;
         }},
        {"debug options", [&] { DebugOptions::OnConsoleStarted(console); },
         [] { return DebugOptions::Current() == nullptr; }},
        {"level flag", [] { LevelState::isLevelStarted = true; }, [] { return !LevelState::isLevelStarted; }},
        {"events", [] { EventManager::OnLevelWin.AddListener([] {}); },
         [] { return !EventManager::OnLevelWin.HasSubscribers(); }},
        {"money", [] { CurrencyManager::AddCurrency(50); },
         [] { return CurrencyManager::CurrentCurrency() == 0; }},
    };
    UseFreshWorld();
    for (const Holder& holder : holders) {
        // Asked after the earlier rows have made their changes, so it also shows that those did
        // not spill into this holder.
        EXPECT_TRUE(holder.atStart()) << holder.name << " before the change";
        holder.change();
        // Without this a change that atStart cannot see would let the last loop pass while proving
        // nothing.
        EXPECT_FALSE(holder.atStart()) << holder.name << " did not change";
    }
    UseFreshWorld();
    for (const Holder& holder : holders)
        EXPECT_TRUE(holder.atStart()) << holder.name;
}
