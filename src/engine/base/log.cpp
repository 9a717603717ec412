/*
 * Each call works on one shared state, created on first use, and holds its mutex while touching
 * the kept lines or the echo flag. Writing stores the line first and prints it to stderr second,
 * so lines said in quiet mode can still be read back.
 */
#include "engine/base/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
    std::shared_ptr<spdlog::logger> sink;

    LogState() {
        // spdlog registers this name globally and throws if it is taken, so this state must be
        // constructed only once.
        sink = spdlog::stderr_color_mt("stunt-merge");
        sink->set_pattern("%^%l%$: %v");
        sink->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // At 4096 lines the oldest goes first, leaving 4095 before the push.
    if (s.lines.size() >= KeptLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(text)});
    if (!s.echo) return;
    switch (level) {
        case LogLevel::Info:
            // Passed as an argument, not as the format, so braces in the text print literally.
            s.sink->info("{}", text);
            break;
        case LogLevel::Warning:
            s.sink->warn("{}", text);
            break;
        case LogLevel::Error:
            s.sink->error("{}", text);
            break;
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Copied before the lock is released, so later writes cannot disturb the caller's list.
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(std::string_view text, LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Compares whole lines, not substrings.
    for (const auto& l : s.lines)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool Log::Contains(std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines)
        if (l.text == text) return true;
    return false;
}

void Log::ClearLines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
