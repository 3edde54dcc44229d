/*
 * Resets the shared state of the whole game in one call. The statics of the game classes go first,
 * then the engine's time and random source, and the storage last, after the game-side resets have
 * run.
 */
#include "game/core/GameStatics.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/core/CurrencyManager.h"
#include "game/core/DebugConsoleHost.h"
#include "game/core/EventManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/level/LevelManager.h"
#include "game/services/PublisherServices.h"
#include "platform/Storage.h"

void GameStatics::ResetAll() {
    EventManager::ResetStatics();
    CurrencyManager::ResetStatics();
    ManagerLocator::ResetStatics();
    LevelManager::ResetStatics();
    Helpers::ResetStatics();
    PublisherServices::ResetStatics();
    DebugConsoleHost::ResetStatics();

    orbit::Time::Reset();
    orbit::Random::Reset();
    orbit::platform::Storage::Reset();
}
