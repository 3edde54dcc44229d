/*
 * Owns the one services object behind Instance, which creates a SilentPublisherServices on demand
 * when Use has supplied none.
 */
#include "game/core/PublisherServices.h"

#include "game/core/SilentPublisherServices.h"

namespace {
std::unique_ptr<IPublisherServices>& Held() {
    static std::unique_ptr<IPublisherServices> services;
    return services;
}
} // namespace

IPublisherServices& PublisherServices::Instance() {
    auto& services = Held();
    if (!services) services = std::make_unique<SilentPublisherServices>();
    return *services;
}

void PublisherServices::Use(std::unique_ptr<IPublisherServices> services) {
    // The previous object is destroyed here, ending references obtained from Instance.
    Held() = std::move(services);
}

void PublisherServices::ResetStatics() {
    Held().reset();
}
