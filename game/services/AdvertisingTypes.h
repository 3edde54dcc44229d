#pragma once
#include <cstdint>

// The advert kinds the game asks for.
enum class AdvertisingTypes : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
