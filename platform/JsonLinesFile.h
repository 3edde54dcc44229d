#pragma once
// An append-only file of JSON lines (analytics.jsonl). Each line is written whole with one append
// and handed to the system at once, so a crash loses at most the line being written. A failing write
// prints one message until writing works again and never throws; a line cut short by a failure is
// closed with a newline before the next one, so every later line still parses.
#include <filesystem>
#include <string>
#include <vector>

namespace orbit::platform {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `line` is one JSON value without its newline.
    bool Append(const std::string& line);
    const std::filesystem::path& Path() const { return _path; }
    const std::vector<std::string>& Messages() const { return _messages; }

private:
    bool WriteAll(const std::string& bytes);
    void Report(const std::string& message);

    std::filesystem::path _path;
    int _fd = -1;               // opened at the first line
    bool _failing = false;      // reported; quiet until a write works again
    bool _needsNewline = false; // the last line was cut short
    std::vector<std::string> _messages;
};

} // namespace orbit::platform
