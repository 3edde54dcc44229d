#pragma once
// Makes a locale with a decimal comma current for numbers while alive, building one with localedef
// when none is installed, so tests of locale-proof parsing never skip for want of a locale.
#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/TempDir.h"

class CommaLocale {
public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        _saved = previous ? previous : "C";
        if (Try()) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 " + (_dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", _dir.Path().c_str(), 1);
        Try();
        unsetenv("LOCPATH");
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, _saved.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return _active; }

private:
    bool Try() {
        _active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',';
        return _active;
    }
    orbit::platform::testing::TempDir _dir;
    std::string _saved;
    bool _active = false;
};
