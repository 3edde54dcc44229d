#pragma once
// The readings of remote values written as text, for the game's own read and for the tools that
// check proposed values: whole numbers and "."-decimals whatever the locale; false on any fault.
#include <string>
#include <vector>

namespace RemoteValueParsers {

bool ParseWholeNumberList(const std::string& text, std::vector<int>& out);
// Entries separated by ",", each three or more "*"-separated numbers; `problem` says what is wrong.
bool ParseEconString(const std::string& text, std::vector<std::vector<float>>& out, std::string& problem);
bool ParseDecimal(const std::string& text, float& out);

} // namespace RemoteValueParsers
