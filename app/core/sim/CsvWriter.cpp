/*
 * Turns values into fields and fields into rows; Row quotes through Field, so callers pass raw
 * text, including what Number returns.
 */
#include "app/core/sim/CsvWriter.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

void CsvWriter::Row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) _out << ',';
        _out << Field(fields[i]);
    }
    _out << '\n';
}

std::string CsvWriter::Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        // A quote is written twice: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CsvWriter::Number(double value, int decimals) {
    // NaN and infinity become an empty field, which keeps the column in place.
    if (!std::isfinite(value)) return "";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

std::string CsvWriter::Number(long long value) {
    return std::to_string(value);
}
