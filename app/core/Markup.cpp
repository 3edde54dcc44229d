/*
 * Helpers that turn text and coordinates into a form fit for markup.
 */
#include "app/core/Markup.h"

#include <locale>
#include <sstream>

std::string Markup::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Reads the input once and never its own output, so the & of an added entity is not
        // escaped again.
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Markup::Number(double value) {
    std::ostringstream out;
    // Must come before the value is written, or a global locale could put in a decimal comma.
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(1);
    out << value;
    return out.str();
}
