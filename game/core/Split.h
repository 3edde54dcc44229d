#pragma once
// Cuts a text at every `separator`: n separators give n + 1 parts, empty ones kept ("a,,b" gives
// "a", "", "b"; "" gives one empty part), so a slot's position in a list never shifts.
#include <string>
#include <vector>

std::vector<std::string> Split(const std::string& text, char separator);
