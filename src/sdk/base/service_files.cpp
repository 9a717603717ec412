/*
 * Holds one process-wide folder and appends JSON lines to files in it. SetFolder has to come
 * before AppendLine, which gives up with false while no folder is set. The file is opened anew for
 * each line.
 */
#include "sdk/base/service_files.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/log.h"

namespace sdk {

namespace {
std::optional<std::filesystem::path>& FolderSlot() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

void ServiceFiles::SetFolder(std::optional<std::filesystem::path> folder) {
    FolderSlot() = std::move(folder);
}

const std::optional<std::filesystem::path>& ServiceFiles::Folder() { return FolderSlot(); }

bool ServiceFiles::AppendLine(const std::string& fileName, const nlohmann::json& line) {
    if (!FolderSlot()) return false;
    const auto path = *FolderSlot() / fileName;
    std::ofstream out(path, std::ios::app);
    // A text that is not UTF-8 is written with replacement characters, not refused.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Forces the buffered text out, so the check below also sees a write that fails late.
    out.flush();
    if (out) return true;
    // Remembers the paths already reported for the life of the process, so a path that fails on
    // every call is logged once.
    static std::set<std::string> told;
    if (told.insert(path.string()).second)
        engine::Log::Error("Services: cannot write " + path.string());
    return false;
}

long long ServiceFiles::TimestampMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace sdk
