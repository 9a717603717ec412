/*
 * Opens web addresses by starting an external opener program as a separate process. Open checks
 * the address, then the headless setting, and only then spawns the program, leaving a background
 * thread to wait for its exit. The headless flag and the program name are process-wide settings
 * behind one mutex, and readers get copies.
 */
#include "engine/net/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/log.h"

extern char** environ;

namespace engine {
namespace {

struct OpenerSettings {
    std::mutex mutex;
    bool headless = false;
    std::string program = "xdg-open";
};

// Built on first use, so the settings can be reached even while other static objects are being
// constructed.
OpenerSettings& Settings() {
    static OpenerSettings settings;
    return settings;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::tolower(c) != prefix[i]) return false;
    }
    return true;
}

// The opener may stay around as long as the browser it started; waiting for it in the
// background keeps it from lingering as a zombie without holding up the frame.
void CollectExit(pid_t pid, std::string program, std::string url) {
    // The thread is detached and may outlive the call that started it, so it owns copies of both
    // strings.
    std::thread([pid, program = std::move(program), url = std::move(url)] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated. If waiting fails for another
        // reason, `status` stays 0, reads as a normal exit and logs nothing.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::Warning(program + " could not open " + url + " (exit status " +
                         std::to_string(WEXITSTATUS(status)) + ").");
    }).detach();
}

}  // namespace

void UrlOpener::SetHeadless(bool headless) {
    std::lock_guard lock(Settings().mutex);
    Settings().headless = headless;
}

bool UrlOpener::IsHeadless() {
    std::lock_guard lock(Settings().mutex);
    return Settings().headless;
}

void UrlOpener::SetOpenerProgram(std::string program) {
    std::lock_guard lock(Settings().mutex);
    Settings().program = std::move(program);
}

std::string UrlOpener::OpenerProgram() {
    std::lock_guard lock(Settings().mutex);
    return Settings().program;
}

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Control characters such as a newline or tab are refused anywhere in the address.
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

// True means the opener was started, not that a page appeared; if it later exits with an error,
// that is only logged. A headless run returns false even for a valid address.
bool UrlOpener::Open(std::string_view url) {
    const std::string address(url);
    if (!IsWebAddress(url)) {
        Log::Warning("Not opening \"" + address + "\": only http and https addresses are opened.");
        return false;
    }
    if (IsHeadless()) {
        Log::Info("Headless run: not opening " + address);
        return false;
    }
    std::string program = OpenerProgram();
    // These pointers refer into `program` and `address`, so both must stay unchanged until the
    // spawn returns. No shell is involved: the address arrives as one argument, with characters
    // such as & intact, and `program` must be a bare name or path without arguments.
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // The name is looked up in PATH. The error number is the return value, so errno is not
    // consulted.
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Warning("Could not start " + program + " to open " + address + ": " +
                     std::strerror(err));
        return false;
    }
    Log::Info("Opening " + address);
    CollectExit(pid, std::move(program), address);
    return true;
}

bool OpenUrl(std::string_view url) { return UrlOpener::Open(url); }

}  // namespace engine
