/*
 * Holds the current world's services object and creates the silent one on first use.
 */
#include "game/core/PublisherServices.h"

#include "engine/World.h"
#include "game/core/SilentPublisherServices.h"

namespace {
struct Installed {
    std::unique_ptr<IPublisherServices> services;
};
std::unique_ptr<IPublisherServices>& Held() {
    return orbit::World::Get<Installed>().services;
}
} // namespace

IPublisherServices& PublisherServices::Instance() {
    auto& services = Held();
    if (!services) services = std::make_unique<SilentPublisherServices>();
    return *services;
}

// The previous object is destroyed here, so references obtained from Instance must not be used
// afterwards.
void PublisherServices::Use(std::unique_ptr<IPublisherServices> services) {
    Held() = std::move(services);
}
