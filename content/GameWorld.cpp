/*
 * Installs a new world's default services from its own constructor.
 */
#include "content/GameWorld.h"

#include <memory>

#include "content/balls/SceneBallServices.h"
#include "content/services/LocalPublisherServices.h"
#include "game/core/BallServices.h"
#include "game/core/PublisherServices.h"

GameWorld::GameWorld() {
    // Entered first, so both Use calls below reach this world.
    Scope inThis(*this);
    PublisherServices::Use(std::make_unique<LocalPublisherServices>());
    BallServices::Use(std::make_unique<SceneBallServices>());
}
