/*
 * Settles on one process-wide folder lazily: Path takes the folder given to SetPath or else the
 * default, tries to create it, and remembers both the choice and the attempt. File checks the name
 * before it asks Path, so a rejected name creates no folder. SetPath, ResetPath and Path share one
 * state behind a mutex.
 */
#include "engine/base/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;  // the analytics writer may ask from its own thread
    std::optional<std::filesystem::path> chosen;
    bool created = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no size to suggest, hence the 16384 bytes. The strings that
    // entry points to, pw_dir among them, live in this buffer, so it must outlast their use.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return std::filesystem::current_path();
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the set; without it the view would stop there and
    // only the two slashes would be searched for.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

void DataFolder::SetPath(const std::filesystem::path& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen = path;
    // Makes the next Path call create the new folder even when an earlier one was already made.
    s.created = false;
}

void DataFolder::ResetPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.chosen.reset();
    s.created = false;
}

std::filesystem::path DataFolder::DefaultPath() {
    // XDG: an unset, empty or relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) return base / FolderName;
    }
    return HomeFolder() / ".local" / "share" / FolderName;
}

std::filesystem::path DataFolder::Path() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The default is remembered too, so a later change of the environment has no effect until
    // ResetPath.
    if (!s.chosen) s.chosen = DefaultPath();
    if (!s.created) {
        std::error_code error;
        std::filesystem::create_directories(*s.chosen, error);
        if (error)
            Log::Error("Data folder \"" + s.chosen->string() +
                       "\" could not be created: " + error.message());
        // Tried once per path: a failure is reported, not repeated on every save.
        s.created = true;
    }
    return *s.chosen;
}

std::optional<std::filesystem::path> DataFolder::File(std::string_view name) {
    if (!IsPlainFileName(name)) {
        Log::Warning("Data folder: rejected file name \"" + std::string(name) +
                     "\" (must be a plain file name)");
        return std::nullopt;
    }
    // No lock is held here: Path takes the mutex itself, and a std::mutex must not be locked twice
    // by one thread.
    return Path() / std::filesystem::path(std::string(name));
}

}  // namespace engine
