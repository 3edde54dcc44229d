#include "content/PublishedRemoteConfig.h"

std::string_view PublishedRemoteConfig::Text() {
    static constexpr std::string_view text =
#include "content/PublishedRemoteConfig.inc"
        ;
    return text;
}
