/*
 * Reads decimals and "*" or "," lists strictly: blanks around a part are dropped, the rest must be
 * used up to its last character, and one bad part fails the whole text. The public parsers build
 * their result in locals and hand it over only at success, so a failure leaves the caller's `out`
 * as it was.
 */
#include "game/core/RemoteValueParsers.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

#include "game/core/Split.h"

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool ParseWholeNumber(const std::string& text, int& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    const auto result = std::from_chars(t.data(), end, out);
    // For "12x" reading stops at the x, short of `end`, so the text is refused although a 12 was
    // read.
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

namespace RemoteValueParsers {

bool ParseDecimal(const std::string& text, float& out) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    std::istringstream in(t);
    in.imbue(std::locale::classic()); // "." is the decimal point on every device
    float value = 0.0f;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return false;
    // Peeking past the number reaches the end of "1.5" but finds the blank in "1.5 2", which is
    // refused.
    in.peek();
    if (!in.eof()) return false;
    out = value;
    return true;
}

bool ParseWholeNumberList(const std::string& text, std::vector<int>& out) {
    std::vector<int> values;
    for (const std::string& part : Split(text, '*')) {
        int value = 0;
        // An empty part fails here, so "5**7" and "" are both refused.
        if (!ParseWholeNumber(part, value)) return false;
        values.push_back(value);
    }
    if (values.empty()) return false;
    out = std::move(values);
    return true;
}

bool ParseEconString(const std::string& text, std::vector<std::vector<float>>& out, std::string& problem) {
    std::vector<std::vector<float>> entries;
    for (const std::string& entryText : Split(text, ',')) {
        std::vector<float> numbers;
        for (const std::string& part : Split(entryText, '*')) {
            float value = 0.0f;
            if (!ParseDecimal(part, value)) {
                problem = "has a part that is not a number (\"" + part + "\")";
                return false;
            }
            numbers.push_back(value);
        }
        // "10*10*15.1" gives one entry of three numbers; "10*10" has only two and is refused.
        if (numbers.size() < 3) {
            problem = "has an entry with fewer than three numbers (\"" + entryText + "\")";
            return false;
        }
        entries.push_back(std::move(numbers));
    }
    out = std::move(entries);
    return true;
}

} // namespace RemoteValueParsers
