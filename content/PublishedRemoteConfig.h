#pragma once
// The remote values the game's operator publishes: content/remote-config.json, made by
// `make tune-published`. The desktop window plays them when neither --remote-config nor the data
// directory gives a file; the page fetches the same file; the headless commands keep the built-in
// values, so scenarios and the sim's baselines stay as they are.
#include <string_view>

class PublishedRemoteConfig {
public:
    static constexpr const char* kSource = "the published remote values";
    static std::string_view Text();
};
