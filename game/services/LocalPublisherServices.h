#pragma once
// The publisher services on this machine: remote values come from a RemoteConfigFile
// (remote-config.json in the data directory, or --remote-config FILE).
#include <set>
#include <string>
#include <vector>

#include "game/services/IPublisherServices.h"
#include "platform/RemoteConfigFile.h"

class LocalPublisherServices : public IPublisherServices {
public:
    LocalPublisherServices() = default; // no remote data: every lookup gives its default
    explicit LocalPublisherServices(orbit::platform::RemoteConfigFile remoteConfig);

    // [Remote configuration] ---------------------------------------------------------------------
    std::string GetRemoteString(const std::string& key, const std::string& defaultValue) override;
    std::int32_t GetRemoteInt(const std::string& key, std::int32_t defaultValue) override;
    float GetRemoteFloat(const std::string& key, float defaultValue) override;
    bool GetRemoteBool(const std::string& key, bool defaultValue) override;
    void ReportBadRemoteValue(const std::string& key, const std::string& problem,
                              const std::string& defaultText) override;
    int WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) override;

    const orbit::platform::RemoteConfigFile& remoteConfig() const { return _remoteConfig; }
    // Every warning about remote values printed so far, oldest first (tests).
    const std::vector<std::string>& RemoteWarnings() const { return _remoteWarnings; }

private:
    // True when the key holds a value of the kind asked for; warns once about a wrong kind.
    bool Usable(const std::string& key, orbit::platform::RemoteKind kind, const std::string& defaultText);
    void Warn(const std::string& message);

    orbit::platform::RemoteConfigFile _remoteConfig;
    std::set<std::string> _warnedKeys;         // each bad key is reported once per run
    std::vector<std::string> _remoteWarnings;
};
