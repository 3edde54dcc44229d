#pragma once
// Every remote tuning value of the game, read once from the publisher services when the game scene
// is created, before any other component's enable handler. Other components read these fields
// through the locator. Values that do not parse take the key's built-in default with one warning
// naming the key, so no list the game indexes is ever empty.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/LevelState.h"
#include "game/core/RemoteConfigFields.h"
#include "game/core/RemoteValue.h"

class RemoteConfigManager : public orbit::Component, public RemoteConfigFields {
public:
    RemoteConfigManager(); // the defaults

    int ExecutionOrder() const override { return ExecutionOrder::kRemoteConfigManager; }
    void Awake() override; // the read

    // The economy values of `econ` for level slot `slot`: base price, increment, ratio, ... A slot
    // below 0 takes the first entry, one beyond the list the last. Three zeros for a key outside the
    // five economy keys. The level manager knows the slot (the stored index modulo its record
    // count); without one the stored index serves.
    std::vector<float> GetEconValues(const std::string& econ, int slot = LevelState::LevelIndex()) const;

    // The five economy keys with their built-in strings, in reading order (from the table).
    static const std::vector<std::pair<std::string, std::string>>& EconDefaults();
    // Remote keys looked up by other components, so the unknown-key check knows them.
    static const std::vector<std::string>& RemoteKeysReadElsewhere();

private:
    void Read(const RemoteValue& value);
    std::vector<int> ReadWholeNumberList(const RemoteValue& value);
    std::string ReadEconString(const RemoteValue& value);

    std::vector<std::pair<std::string, std::string>> econKeyValuePairs; // empty before the read
};
