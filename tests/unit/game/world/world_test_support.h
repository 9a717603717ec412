#pragma once
// Helpers of the world tests: a throw-away asset folder to write the few resources a
// case needs, and a look into the log.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace world_test {

class TempAssets {
  public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sm-world-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    std::string Root() const { return _root.string(); }

    // `relative` is below the asset root ("Resources/Flags/DE.png").
    void Write(const std::string& relative, const std::string& bytes) const {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path _root;
};

// True when a line of `level` that contains `fragment` has been logged.
inline bool Logged(std::string_view fragment, engine::LogLevel level) {
    for (const auto& line : engine::Log::Lines())
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace world_test
