#pragma once
// Comma-separated rows (RFC 4180 quoting: a field with a comma, quote or line break is quoted, its
// quotes doubled), numbers written with "." whatever the locale.
#include <ostream>
#include <string>
#include <vector>

class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out) : _out(out) {}

    void Row(const std::vector<std::string>& fields);
    static std::string Field(const std::string& text);
    static std::string Number(double value, int decimals);
    static std::string Number(long long value);

private:
    std::ostream& _out;
};
