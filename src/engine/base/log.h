#pragma once
// The engine's log: info, warning and error lines. The exact text of every line is
// kept in memory (bounded) so tests and the debug panel can read what was said.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines said so far (oldest first), at most KeptLines of them.
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view text, LogLevel level);
    static bool Contains(std::string_view text);
    static void ClearLines();
    // Quiet mode keeps lines in memory but prints nothing (tests, benchmarks).
    static void SetEcho(bool echo);

    static constexpr std::size_t KeptLines = 4096;
};

}  // namespace engine
