/*
 * Reads whole files, and replaces them so that a reader finds either the old content or the new,
 * not a mix. WriteFileAtomic writes and syncs a temporary file beside the target, renames it over
 * the target and then syncs the folder. If a step up to the rename fails, the temporary file is
 * removed and the target stays as it was.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/base/log.h"

namespace engine {
namespace {

// Call it straight after the failing call, before anything else can change errno.
std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A name no other writer (thread or process) uses at the same moment.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // The name stays in the target's folder because rename cannot cross file systems. `save` in
    // process 4242 first gives `save.tmp-4242-1`.
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return temp;
}

// Makes the rename itself survive a power cut. Failure here is not worth failing
// the write for: the data is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const std::filesystem::path&)>& BeforeReplaceHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

}  // namespace

void SetBeforeReplaceHookForTests(std::function<void(const std::filesystem::path& temp)> hook) {
    BeforeReplaceHook() = std::move(hook);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = TemporaryBeside(path);
    // O_EXCL makes an existing file of that name an error instead of something to overwrite.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string reason = ErrnoText();
        Log::Error("Could not write \"" + path.string() + "\": " + reason);
        return false;
    }
    // Holds the first failure; the later steps are then skipped, but the file is still closed.
    std::string failure;
    if (!WriteAll(fd, bytes))
        failure = ErrnoText();
    else if (::fsync(fd) != 0)
        failure = ErrnoText();
    // close can report a delayed write error (NFS, full disk).
    if (::close(fd) != 0 && failure.empty()) failure = ErrnoText();
    // The hook sees a complete, closed temporary file while the target is still untouched.
    if (failure.empty() && BeforeReplaceHook()) BeforeReplaceHook()(temp);
    if (failure.empty() && ::rename(temp.c_str(), path.c_str()) != 0) failure = ErrnoText();
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        Log::Error("Could not write \"" + path.string() + "\": " + failure);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Folders can be opened read-only too, so anything but a regular file is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    // The size only reserves space; the loop goes on until read returns 0, and an empty file gives
    // an empty string, not nullopt.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

}  // namespace engine
