#pragma once
// The narrow door through which the game calls the publisher services layer.
//
// Sections:
//   [Remote configuration]  lookups of the four kinds, each with its built-in default
//   (advert and analytics calls are added beside these)
#include <cstdint>
#include <string>
#include <vector>

class IPublisherServices {
public:
    virtual ~IPublisherServices() = default;

    // [Remote configuration] ---------------------------------------------------------------------
    // Each lookup returns the value delivered for the key, or `defaultValue` when there is none or
    // it is of another kind (which the layer reports once, naming the key).
    virtual std::string GetRemoteString(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::int32_t GetRemoteInt(const std::string& key, std::int32_t defaultValue) = 0;
    virtual float GetRemoteFloat(const std::string& key, float defaultValue) = 0;
    virtual bool GetRemoteBool(const std::string& key, bool defaultValue) = 0;

    // The game could not use the value delivered for `key` (a list entry that is not a number, ...)
    // and takes `defaultText` instead: one warning naming the key, at most once per key.
    virtual void ReportBadRemoteValue(const std::string& key, const std::string& problem,
                                      const std::string& defaultText) = 0;
    // One warning for each delivered key that no lookup asked for and that is not in
    // `readElsewhere` (keys other components look up later); returns how many.
    virtual int WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) = 0;
};
