#pragma once
// A throw-away asset folder: the shipped Resources (linked, never written) beside a
// build list of a boot scene and `Levels` empty level scenes "Level 1".."Level N", for
// tests of the flow between levels that need no track.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

template <int Levels>
class EmptyLevelFolder {
  public:
    static constexpr int LevelScenes = Levels;
    EmptyLevelFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sm-levels-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
        std::filesystem::create_directory_symlink(std::filesystem::path(SM_ASSET_DIR) / "Resources",
                                                  _root / "Resources");
        std::filesystem::create_directories(_root / "Scenes");
        _buildList.push_back("Scenes/Boot");
        for (int i = 1; i <= LevelScenes; ++i)
            _buildList.push_back("Scenes/Level " + std::to_string(i));
        for (const auto& s : _buildList)
            std::ofstream(_root / (s + ".json")) << R"({"objects": []})";
    }
    ~EmptyLevelFolder() {
        std::error_code ignored;
        std::filesystem::remove(_root / "Resources", ignored);  // the link only
        std::filesystem::remove_all(_root, ignored);
    }
    EmptyLevelFolder(const EmptyLevelFolder&) = delete;
    EmptyLevelFolder& operator=(const EmptyLevelFolder&) = delete;
    std::string Root() const { return _root.string(); }
    const std::vector<std::string>& BuildList() const { return _buildList; }

  private:
    std::filesystem::path _root;
    std::vector<std::string> _buildList;
};

}  // namespace test_support
