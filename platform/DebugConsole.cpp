/*
 * Keeps a flat list of named options and runs their callbacks on request. Options pass one name
 * check before they are stored, whether action or number field. Running or setting one needs the
 * console to be initialised; the call then looks the option up by name, records the request and
 * calls a copy of its callback.
 */
#include "platform/DebugConsole.h"

#include "platform/PlatformLog.h"

namespace orbit::platform {

void DebugConsole::Initialize() {
    if (_initialized) return;
    // Set before the hook runs, so a hook that calls Initialize again returns at once and one that
    // invokes options finds the console ready.
    _initialized = true;
    if (_startupHook) _startupHook(*this);
}

bool DebugConsole::Accepts(const std::string& name) const {
    if (name.empty()) return false;
    // Names are unique across categories, since the lookup ignores the category.
    if (Find(name)) {
        LogWarning("The debug console already has an option named \"" + name +
                   "\"; the second one is ignored.");
        return false;
    }
    return true;
}

bool DebugConsole::AddOption(const std::string& name, const std::string& category,
                             std::function<void()> action) {
    // The callback is tested first, so a missing one fails without the duplicate-name warning.
    if (!action || !Accepts(name)) return false;
    DebugOption option;
    option.name = name;
    option.category = category;
    option.action = std::move(action);
    _options.push_back(std::move(option));
    return true;
}

bool DebugConsole::AddNumber(const std::string& name, const std::string& category, std::function<int()> get,
                             std::function<void(int)> set) {
    if (!get || !set || !Accepts(name)) return false;
    DebugOption option;
    option.name = name;
    option.category = category;
    option.getNumber = std::move(get);
    option.setNumber = std::move(set);
    _options.push_back(std::move(option));
    return true;
}

// The pointer refers into the option list, so adding or removing options can invalidate it.
const DebugOption* DebugConsole::Find(std::string_view name) const {
    for (const auto& option : _options)
        if (option.name == name) return &option;
    return nullptr;
}

bool DebugConsole::Invoke(std::string_view name) {
    const DebugOption* option = _initialized ? Find(name) : nullptr;
    // A number field has no action, so it is refused here and nothing is recorded.
    if (!option || !option->action) return false;
    _invoked.emplace_back(name);
    // A copy: the action may add or remove options.
    const auto action = option->action;
    action();
    return true;
}

bool DebugConsole::SetNumber(std::string_view name, int value) {
    const DebugOption* option = _initialized ? Find(name) : nullptr;
    if (!option || !option->setNumber) return false;
    // Recorded before the setter runs: setting "speed" to 3 adds "speed=3".
    _invoked.push_back(std::string(name) + "=" + std::to_string(value));
    const auto set = option->setNumber;
    set(value);
    return true;
}

} // namespace orbit::platform
