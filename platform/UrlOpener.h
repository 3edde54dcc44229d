#pragma once
// Opens an address with the desktop's handler: xdg-open started directly (never through a shell)
// with the address as its one argument. Refused: an empty address, one with control characters,
// and one starting with "-", which xdg-open would read as an option. Record mode (tests) only
// records what would have been opened and never starts anything.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orbit::platform {

class UrlOpener {
public:
    enum class Mode { Launch, Record };

    explicit UrlOpener(Mode mode = Mode::Launch, std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    static bool IsAcceptable(std::string_view url, std::string* why = nullptr);
    bool Open(const std::string& url);
    // Waits for every started handler to finish (shutdown, tests).
    void WaitAll();

    const std::vector<std::string>& Opened() const { return _opened; } // accepted addresses, in order
    Mode GetMode() const { return _mode; }

private:
    void Reap();

    Mode _mode;
    std::string _program;
    std::vector<std::string> _opened;
    std::vector<pid_t> _children; // started and not yet reaped
};

} // namespace orbit::platform
