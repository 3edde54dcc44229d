#pragma once
// Static access to the publisher services the game uses. Never empty: until Use() is called a
// local implementation without remote data stands in, so every lookup gives its default.
#include <memory>

#include "game/core/IPublisherServices.h"

class PublisherServices {
public:
    static IPublisherServices& Instance();
    static void Use(std::unique_ptr<IPublisherServices> services);
    static void ResetStatics();

    PublisherServices() = delete;
};
