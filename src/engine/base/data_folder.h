#pragma once
// The folder where the game keeps what must survive a restart: the saved-progress
// store, the painted palette, queued analytics events. By default it follows the
// XDG rules ($XDG_DATA_HOME/stunt-merge, else ~/.local/share/stunt-merge); the
// --data-dir flag points it elsewhere (tests point it at a temporary folder).
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    // Uses `path` from now on instead of the default. Call before anything is saved.
    static void SetPath(const std::filesystem::path& path);
    // Forgets SetPath: back to the default folder.
    static void ResetPath();

    // The folder, created (with its parents) on first use. A folder that cannot be
    // created is logged as an error once; writes into it then fail and say so.
    static std::filesystem::path Path();

    // The full path of a file directly in the folder. `name` must be a plain file
    // name: empty names, ".", "..", and names holding '/', '\\' or NUL are rejected
    // with a warning (nullopt), so no caller can reach outside the folder.
    static std::optional<std::filesystem::path> File(std::string_view name);

    // The default folder from the environment, without creating it.
    static std::filesystem::path DefaultPath();

    static constexpr std::string_view FolderName = "stunt-merge";
};

}  // namespace engine
