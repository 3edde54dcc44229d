/*
 * Turns one line of JSON text into a StoredEvent, or into a short reason why it is refused. Parse
 * checks the length, then the JSON, then each field through the two Take helpers, and stops at the
 * first failure. Keys it does not know are ignored.
 */
#include "app/core/live/EventLine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
using Json = nlohmann::json;

// Ids are what the game makes (hex) or what a server might: letters, digits, '-' and '_'.
bool IsId(const std::string& text) {
    return !text.empty() && text.size() <= EventLine::kMaxIdBytes &&
           std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_';
           });
}

bool IsText(const std::string& text, bool mayBeEmpty) {
    return (mayBeEmpty || !text.empty()) && text.size() <= EventLine::kMaxTextBytes &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Reads `key` of `line` into `out`; false (with the reason) when missing or of another kind.
bool Take(const Json& line, const char* key, std::string& out, bool id, std::string& problem) {
    const auto it = line.find(key);
    // The type is tested before get_ref, which throws on anything but a string. Plain texts may be
    // empty, but the key must be there.
    if (it == line.end() || !it->is_string() ||
        !(id ? IsId(it->get_ref<const std::string&>()) : IsText(it->get_ref<const std::string&>(), true))) {
        problem = std::string("bad ") + key;
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool Take(const Json& line, const char* key, std::int64_t& out, std::int64_t min, std::string& problem) {
    const auto it = line.find(key);
    // Only whole numbers pass: 3 does, 3.0 does not. A value too big for int64 turns negative when
    // converted or was parsed as a float, so with a minimum of 0 it is refused.
    if (it == line.end() || !it->is_number_integer() || it->get<std::int64_t>() < min) {
        problem = std::string("bad ") + key;
        return false;
    }
    out = it->get<std::int64_t>();
    return true;
}
} // namespace

EventLine::Parsed EventLine::Parse(std::string_view text) {
    if (text.size() > kMaxLineBytes) return {std::nullopt, "line too long"};
    // The last argument turns exceptions off; bad JSON comes back as a discarded value instead.
    const Json line = Json::parse(text.begin(), text.end(), nullptr, false);
    if (line.is_discarded() || !line.is_object()) return {std::nullopt, "not a JSON object"};
    StoredEvent event;
    std::string problem;
    // The && chain ends at the first bad field, so a line with several faults is counted under one
    // problem only.
    const bool ok = Take(line, "event_id", event.eventId, true, problem) &&
                    Take(line, "install_id", event.installId, true, problem) &&
                    Take(line, "session_id", event.sessionId, true, problem) &&
                    Take(line, "session_number", event.sessionNumber, 0, problem) &&
                    Take(line, "event_number", event.eventNumber, 0, problem) &&
                    Take(line, "level", event.level, 0, problem) &&
                    Take(line, "utc_ms", event.clientMs, 0, problem) &&
                    Take(line, "app_version", event.appVersion, false, problem) &&
                    Take(line, "platform", event.platform, false, problem) &&
                    Take(line, "remote_id", event.remoteId, false, problem) &&
                    Take(line, "variant", event.variant, false, problem);
    if (!ok) return {std::nullopt, problem};
    const auto name = line.find("name");
    if (name == line.end() || !name->is_string() || !IsText(name->get_ref<const std::string&>(), false))
        return {std::nullopt, "bad name"};
    event.name = name->get<std::string>();
    const auto params = line.find("params");
    // Parameters must be a flat object of numbers; an empty object passes.
    if (params == line.end() || !params->is_object() ||
        !std::all_of(params->begin(), params->end(), [](const Json& v) { return v.is_number(); }))
        return {std::nullopt, "bad params"};
    // Written out afresh rather than copied from the line, so spacing goes and keys come out
    // sorted: {"b":1, "a":2} becomes {"a":2,"b":1}.
    event.params = params->dump();
    // The one optional field: when it is missing or not a number, the event keeps its default and
    // is still accepted.
    if (const auto t = line.find("t"); t != line.end() && t->is_number())
        event.gameSeconds = t->get<double>();
    return {std::move(event), {}};
}
