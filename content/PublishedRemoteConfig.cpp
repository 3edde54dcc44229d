/*
 * Embeds the .inc text at compile time, so returned views stay valid.
 */
#include "content/PublishedRemoteConfig.h"

std::string_view PublishedRemoteConfig::Text() {
    static constexpr std::string_view kText =
#include "content/PublishedRemoteConfig.inc"
        ;
    return kText;
}
