#pragma once
// A copy of the shipped content made of links to its files, for tests that replace a
// file or two: cheap to make, and the shipped files are never written.
#include <filesystem>

namespace test_support {

inline void MirrorAssets(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    const fs::path from = fs::absolute(SM_ASSET_DIR);
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = to / fs::relative(entry.path(), from);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

}  // namespace test_support
