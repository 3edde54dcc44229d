#pragma once
// A small local debug console: named options grouped by category, each an action or a number
// field. Options can be added at any time; they can be used only once the console is initialised.
// The record of invoked options serves tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orbit::platform {

struct DebugOption {
    std::string name;
    std::string category;
    std::function<void()> action;   // set for an action
    std::function<int()> getNumber; // set for a number field
    std::function<void(int)> setNumber;
    bool IsNumber() const { return static_cast<bool>(getNumber); }
};

class DebugConsole {
public:
    // The first call initialises the console and runs the start-up hook; later calls do nothing.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    // Run once, by the Initialize that starts the console (the game registers its options there).
    void SetStartupHook(std::function<void(DebugConsole&)> hook) { _startupHook = std::move(hook); }

    // False (and nothing added) when the name is empty, taken, or the callbacks are missing.
    bool AddOption(const std::string& name, const std::string& category, std::function<void()> action);
    bool AddNumber(const std::string& name, const std::string& category, std::function<int()> get,
                   std::function<void(int)> set);
    void RemoveAll() { _options.clear(); }

    const std::vector<DebugOption>& Options() const { return _options; }
    const DebugOption* Find(std::string_view name) const;

    // False when the console is not initialised or no such option exists.
    bool Invoke(std::string_view name);
    bool SetNumber(std::string_view name, int value);

    // Recorder: "name" for each action run, "name=value" for each number set.
    const std::vector<std::string>& Invoked() const { return _invoked; }

private:
    bool Accepts(const std::string& name) const;

    bool _initialized = false;
    std::function<void(DebugConsole&)> _startupHook;
    std::vector<DebugOption> _options;
    std::vector<std::string> _invoked;
};

} // namespace orbit::platform
