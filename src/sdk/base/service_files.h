#pragma once
// Where the outside services keep their files (the data folder of a real run), and
// the one way they write what they would send: one JSON object per line, appended.
// Without a folder (tests with an in-memory store) they keep nothing on disk.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace sdk {

class ServiceFiles {
  public:
    static void SetFolder(std::optional<std::filesystem::path> folder);
    static const std::optional<std::filesystem::path>& Folder();
    // Appends `line` to `fileName` in the folder; false (with one error line per file)
    // when it cannot be written, and false without a folder.
    static bool AppendLine(const std::string& fileName, const nlohmann::json& line);
    // Milliseconds since 1970 on the system clock: when a line was written.
    static long long TimestampMs();
};

}  // namespace sdk
