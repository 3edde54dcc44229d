#pragma once
// Static access to the publisher services the game uses. Never empty: until Use() is called a
// silent stand-in answers, so every lookup gives its default and no advert is available. The game
// on this machine uses LocalPublisherServices (content), which every fresh GameWorld starts with.
#include <memory>

#include "game/core/IPublisherServices.h"

class PublisherServices {
public:
    static IPublisherServices& Instance();
    static void Use(std::unique_ptr<IPublisherServices> services);

    PublisherServices() = delete;
};
