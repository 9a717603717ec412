#pragma once
// Whole-file reads and crash-safe whole-file writes. A file that replaces an older
// one (the painted palette, caches) is written to a temporary file beside it,
// flushed to disk and renamed over the old one, so a crash at any moment leaves
// either the old file or the new one, never half of each.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces (or creates) `path` with `bytes`. On failure the old file is untouched,
// no temporary file is left behind, an error line naming the file is logged and
// false is returned.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Crash tests stop a writer at the worst moment: the hook runs in WriteFileAtomic once
// the temporary file is written and flushed, just before it is renamed into place.
// An empty hook (the default) does nothing.
void SetBeforeReplaceHookForTests(std::function<void(const std::filesystem::path& temp)> hook);

// The whole content of a regular file, or nullopt when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace engine
