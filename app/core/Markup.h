#pragma once
// What the report page and the SVG plot write alike into HTML and SVG.
#include <string>

class Markup {
public:
    // The text with &, <, > and " replaced by their entities, safe inside an element or an attribute.
    static std::string Escape(const std::string& text);
    // A coordinate with one decimal and a "." whatever the locale ("12.5").
    static std::string Number(double value);

    Markup() = delete;
};
