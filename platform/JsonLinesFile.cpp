/*
 * Appends lines to a file through a descriptor that is opened on demand and then kept until
 * destruction. Each append builds the full text, writes it in a loop and updates two flags: one
 * for an unfinished line, one that limits failure messages to one per run of failures.
 */
#include "platform/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/PlatformLog.h"

namespace orbit::platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : _path(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (_fd >= 0) close(_fd);
}

bool JsonLinesFile::Append(const std::string& line) {
    if (_fd < 0) {
        _fd = open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        // The descriptor stays negative after a failure, so the next append tries to open the file
        // again.
        if (_fd < 0) {
            Report("Cannot open " + _path.string() + " (" + std::strerror(errno) +
                   "); events are not written.");
            return false;
        }
    }
    // If an earlier write stopped after {"a": the next line starts with a newline, so only the
    // broken line fails to parse.
    const std::string bytes = (_needsNewline ? "\n" : "") + line + "\n";
    if (!WriteAll(bytes)) return false;
    _needsNewline = false;
    if (_failing) {
        _failing = false;
        _messages.push_back("Writing to " + _path.string() + " works again.");
        LogInfo(_messages.back());
    }
    return true;
}

bool JsonLinesFile::WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    // One write may take only part of the bytes; the loop continues from the first unwritten one.
    while (done < bytes.size()) {
        const ssize_t n = write(_fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte was written, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // With no bytes written the file is unchanged, so the flag keeps its earlier value.
            if (done > 0) _needsNewline = true;
            // A result of zero sets no errno, so EIO stands in for it.
            Report("Cannot write to " + _path.string() + " (" + std::strerror(n < 0 ? errno : EIO) +
                   "); events are dropped until writing works again.");
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void JsonLinesFile::Report(const std::string& message) {
    // Append clears this flag after a complete write, which lets a later failure be reported
    // again.
    if (_failing) return;
    _failing = true;
    _messages.push_back(message);
    LogWarning(message);
}

} // namespace orbit::platform
