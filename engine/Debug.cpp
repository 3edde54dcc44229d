/*
 * Sends each log line that passes the minimum level to the installed sink, or to standard error
 * when none is set. One mutex guards the sink and the capture stack, while the level is atomic and
 * checked before locking. A LogCapture swaps in its own sink and restores the saved one when
 * destroyed, so nested captures must end in reverse order.
 */
#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace orbit {
namespace {

// The log is the program's, not a game's: games on several threads write to the same sink, one
// line at a time (a sink may log in turn).
std::recursive_mutex g_mutex;
std::atomic<LogLevel> g_minimumLevel{LogLevel::Info};
Debug::Sink g_sink;
std::vector<Debug::Sink> g_captureStack;

void DefaultSink(LogLevel level, const std::string& message) {
    const char* prefix =
        level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

} // namespace

void Debug::Write(LogLevel level, const std::string& message) {
    if (level < g_minimumLevel.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(g_mutex);
    if (g_sink) {
        g_sink(level, message);
    } else {
        DefaultSink(level, message);
    }
}

void Debug::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}
void Debug::SetMinimumLevel(LogLevel level) {
    g_minimumLevel = level;
}

void Debug::Reset() {
    std::lock_guard lock(g_mutex);
    g_sink = nullptr;
    g_minimumLevel = LogLevel::Info;
}

LogCapture::LogCapture() {
    std::lock_guard lock(g_mutex);
    // An empty sink is saved too, so restoring it brings back the default output.
    g_captureStack.push_back(g_sink);
    // Lines below the minimum level never reach the capture.
    g_sink = [this](LogLevel level, const std::string& text) { _lines.push_back({level, text}); };
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_mutex);
    g_sink = g_captureStack.back();
    g_captureStack.pop_back();
}

// Matches the level exactly, so counting warnings leaves out errors.
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : _lines)
        n += line.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const Line& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace orbit
