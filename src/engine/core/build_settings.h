#pragma once
// The build settings in assets/settings.json: addresses, keys and ids of the outside
// services. A missing or broken file costs those services, never the game: after one
// warning that names the fault, every setting reads as empty.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class BuildSettings {
  public:
    static constexpr const char* FileName = "settings.json";

    // The settings in a file's text; `problem` receives what was wrong with it, and
    // then the settings are empty. Keys whose value is not a text are left out.
    static BuildSettings Parse(std::string_view text, std::string* problem);
    // The settings of the current asset folder, read once per folder.
    static const BuildSettings& Current();

    // The text under `key`, empty when there is none.
    std::string Text(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace engine
