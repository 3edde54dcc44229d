/*
 * Receives batches of JSON lines over HTTP and puts them into the event store. Start opens the
 * store and binds the address, and must succeed before Run, which serves until Stop. For each
 * request the handler gathers the body within its size limit and passes it to Take, which checks
 * the key, unpacks, parses line by line and stores the good events in one call. Requests may run
 * side by side, so the store and the limiter are used under one mutex.
 */
#include "app/core/live/Collector.h"

#include <httplib.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace {
std::int64_t UtcMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Looks at the first two bytes instead of trusting the header, so a body that is already unpacked
// but still labelled gzip also passes. The casts matter where char is signed: 0x8b would compare
// as a negative number.
bool IsGzip(const std::string& body) {
    return body.size() >= 2 && static_cast<unsigned char>(body[0]) == 0x1f &&
           static_cast<unsigned char>(body[1]) == 0x8b;
}

// Unpacks gzip into `out`, at most `limit` bytes; 413 past it, 400 for a broken stream, 0 done.
int Gunzip(const std::string& body, std::size_t limit, std::string& out) {
    z_stream stream{};
    // 15 is the largest window, and the added 16 makes zlib accept the gzip wrapper only.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) return 400;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after every chunk, so a small body that unpacks to something huge stops at most
        // 16384 bytes past the limit.
        if (out.size() > limit) {
            inflateEnd(&stream);
            return 413;
        }
        // Input used up with room left in the chunk means the stream ended early, and rc stays
        // Z_OK, which becomes 400. A full chunk must go round again, as zlib may still hold
        // output.
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break; // cut short
    }
    inflateEnd(&stream);
    return rc == Z_STREAM_END ? 0 : 400;
}
} // namespace

// Defined here because the header only declares httplib::Server, and destroying the unique_ptr
// needs the full type.
Collector::Collector() = default;
Collector::~Collector() = default;

bool Collector::Start(const CollectorOptions& options, std::string& problem) {
    _options = options;
    if (_options.key.empty()) {
        problem = "a write key is needed (--key KEY)";
        return false;
    }
    // The store opens before the address is bound, so a bad path fails without taking the port.
    if (!_store.Open(_options.db, problem)) return false;
    _limiter = InstallRateLimiter(_options.ratePerSecond, _options.rateBurst);
    _server = std::make_unique<httplib::Server>();
    _server->set_payload_max_length(_options.maxRequestBytes);
    _server->set_read_timeout(10);
    _server->set_write_timeout(10);
    _server->Post(kPath, [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
        // The server's own limit does not reach a handler that reads for itself.
        const std::string length = request.get_header_value("Content-Length");
        if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > _options.maxRequestBytes) {
            response.status = 413;
            response.set_content("{\"error\":\"too large\"}", "application/json");
            return;
        }
        std::string body;
        bool tooLarge = false;
        reader([&](const char* data, std::size_t length) {
            // Tested before appending, so the body never outgrows the limit. Returning false ends
            // the reading, and Take is then not called.
            if (body.size() + length > _options.maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        const Answer answer = tooLarge ? Answer{413, "{\"error\":\"too large\"}", 0}
                                       : Take(request.get_header_value("Authorization"),
                                              request.get_header_value("Content-Encoding"), body);
        response.status = answer.status;
        if (answer.retryAfter > 0) response.set_header("Retry-After", std::to_string(answer.retryAfter));
        response.set_content(answer.body, "application/json");
    });
    if (_options.port == 0) {
        _port = _server->bind_to_any_port(_options.host);
        if (_port <= 0) problem = "cannot listen on " + _options.host;
        return _port > 0;
    }
    if (!_server->bind_to_port(_options.host, _options.port)) {
        problem = "cannot listen on " + _options.host + ":" + std::to_string(_options.port);
        return false;
    }
    _port = _options.port;
    return true;
}

void Collector::Run() {
    _server->listen_after_bind();
}

void Collector::Stop() {
    if (_server) _server->stop();
}

bool Collector::KeyMatches(const std::string& authorization) const {
    const std::string expected = "Bearer " + _options.key;
    // Every byte of the expected text is compared even after a mismatch, so the time does not tell
    // how much was right. The length has to count as well: with key "abc", "Bearer abcX" matches
    // all ten expected bytes.
    unsigned char difference = authorization.size() == expected.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |=
            static_cast<unsigned char>(expected[i] ^ (i < authorization.size() ? authorization[i] : 0));
    return difference == 0;
}

Collector::Answer Collector::Take(const std::string& authorization, const std::string& encoding,
                                  const std::string& body) {
    // The key comes first, so a stranger's body is never unpacked or parsed.
    if (!KeyMatches(authorization)) return {401, "{\"error\":\"the write key is missing or wrong\"}", 0};
    if (!encoding.empty() && encoding != "gzip" && encoding != "identity")
        return {415, "{\"error\":\"send gzip or plain lines\"}", 0};
    std::string text;
    if (IsGzip(body)) {
        if (const int status = Gunzip(body, _options.maxBodyBytes, text))
            return {status, status == 413 ? "{\"error\":\"too large\"}" : "{\"error\":\"broken gzip\"}", 0};
    } else {
        text = body;
    }

    std::vector<StoredEvent> events;
    std::map<std::string, int> problems;
    int rejected = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then moves past the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (line.empty() || line == "\r") continue;
        EventLine::Parsed parsed = EventLine::Parse(line);
        if (!parsed.event) {
            ++rejected;
            ++problems[parsed.problem];
            continue;
        }
        events.push_back(std::move(*parsed.event));
    }
    EventStore::Added added;
    {
        // Parsing is done by now, so requests wait for each other only while storing. The whole
        // batch gets one time of receipt.
        std::lock_guard lock(_storeMutex);
        added = _store.Add(events, UtcMs(), "live", &_limiter);
    }
    // Asked before ok, so that a batch refused for its rate is answered with 429 and its own
    // waiting time, not as a store failure.
    if (added.retryAfter > 0)
        return {429, "{\"error\":\"too many events from one install\"}", added.retryAfter};
    if (!added.ok) return {503, "{\"error\":\"the store failed; send the batch again\"}", 5};
    nlohmann::ordered_json answer = {{"accepted", added.inserted},
                                     {"duplicates", added.duplicates},
                                     {"rejected", rejected},
                                     {"problems", problems}};
    return {200, answer.dump(), 0};
}
