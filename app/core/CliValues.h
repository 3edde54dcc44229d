#pragma once
// Options with values read strictly and refused with one message that says what the option takes:
// "--levels needs a whole number of levels from 1 to 1000". Numbers use "." as the decimal point
// whatever the locale; a value may not be empty.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace CliValues {

bool ParseWhole(const std::string& text, long long low, long long high, long long& out);
bool ParseUnsigned(const std::string& text, std::uint64_t& out);
bool ParseNumber(const std::string& text, double low, double high, double& out);

// `needs` completes "NAME needs ...".
CLI::Option* Text(CLI::App& app, const std::string& name, std::string& out, const std::string& needs,
                  const std::string& description);
CLI::Option* Whole(CLI::App& app, const std::string& name, long long low, long long high,
                   std::function<void(long long)> set, const std::string& needs,
                   const std::string& description);
CLI::Option* Unsigned(CLI::App& app, const std::string& name, std::uint64_t& out, const std::string& needs,
                      const std::string& description);
CLI::Option* Number(CLI::App& app, const std::string& name, double low, double high, double& out,
                    const std::string& needs, const std::string& description);
CLI::Option* Choice(CLI::App& app, const std::string& name, const std::vector<std::string>& choices,
                    std::function<void(const std::string&)> set, const std::string& description);
// Any value `read` accepts (false: refused with `needs`).
CLI::Option* Custom(CLI::App& app, const std::string& name, std::function<bool(const std::string&)> read,
                    const std::string& needs, const std::string& description);

} // namespace CliValues
