#include "tools/DebugOptions.h"

#include <memory>

#include "engine/Scene.h"
#include "engine/World.h"
#include "game/core/CurrencyManager.h"
#include "game/core/LevelState.h"
#include "platform/DebugConsole.h"
#include "platform/StoredSettings.h"

namespace {
struct Installed {
    std::unique_ptr<DebugOptions> options;
};
std::unique_ptr<DebugOptions>& Held() {
    return orbit::World::Get<Installed>().options;
}
} // namespace

DebugOptions* DebugOptions::Current() {
    return Held().get();
}

void DebugOptions::AddCurrency() {
    CurrencyManager::AddCurrency(_addCurrencyAmount);
}

void DebugOptions::ResetSave() {
    // Stored settings only: the save store's records are kept.
    orbit::platform::StoredSettings::DeleteAll();
    LevelState::ForgetUnsaved();
    _resetPending.get() = true;
    if (orbit::Scene* scene = orbit::Scene::Current()) scene->LoadScene(kGameSceneIndex);
}

void DebugOptions::FinishPendingReset() {
    if (!_resetPending.get()) return;
    _resetPending.get() = false;
    orbit::platform::StoredSettings::DeleteAll();
    // The balance in memory follows the wipe, so nothing of the new scene saves the old money back.
    CurrencyManager::LoadCurrency();
}

void DebugOptions::OnConsoleStarted(orbit::platform::DebugConsole& console) {
    Held() = std::make_unique<DebugOptions>();
    // The options reach the container through Current, so a later start-up never leaves them
    // pointing at a container that is gone.
    console.AddNumber(
        kAmountOption, kCategory, [] { return Current() ? Current()->AddCurrencyAmount() : 0; },
        [](int value) {
            if (Current()) Current()->SetAddCurrencyAmount(value);
        });
    console.AddOption(kAddCurrencyOption, kCategory, [] {
        if (Current()) Current()->AddCurrency();
    });
    console.AddOption(kResetSaveOption, kCategory, [] {
        if (Current()) Current()->ResetSave();
    });
}
