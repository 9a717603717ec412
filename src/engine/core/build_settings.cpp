/*
 * Turns the text of the settings file into a string map and keeps the result for the current asset
 * root. Current reads the file and hands the text to Parse, which passes a ContentError back as a
 * string; Current then logs it as one warning. Text answers lookups from the map.
 */
#include "engine/core/build_settings.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"

namespace engine {

BuildSettings BuildSettings::Parse(std::string_view text, std::string* problem) {
    BuildSettings settings;
    try {
        const nlohmann::json doc = ParseJsonOrFail(std::string(text), FileName);
        if (!doc.is_object()) {
            if (problem) *problem = std::string(FileName) + ": the settings must be a JSON object";
            return settings;
        }
        for (const auto& [key, value] : doc.items())
            if (value.is_string()) settings._texts.emplace(key, value.get<std::string>());
    } catch (const ContentError& e) {
        if (problem) *problem = e.what();
    }
    // After a ContentError the map is still empty, since parsing comes before the first emplace.
    return settings;
}

const BuildSettings& BuildSettings::Current() {
    static std::string readFrom;
    static std::unique_ptr<BuildSettings> current;
    const std::string& root = Resources::AssetRoot();
    // A change of asset root replaces the object, so a reference returned earlier must not be kept
    // across it.
    if (current && readFrom == root) return *current;
    readFrom = root;
    std::string problem;
    std::ifstream in(std::filesystem::path(root) / FileName, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        current = std::make_unique<BuildSettings>(Parse(text.str(), &problem));
    } else {
        current = std::make_unique<BuildSettings>();
        problem = std::string(FileName) + ": file not found";
    }
    if (!problem.empty())
        Log::Warning(problem + "; the outside services run without their settings (no remote "
                               "configuration is fetched, the built-in defaults are used)");
    return *current;
}

std::string BuildSettings::Text(std::string_view key) const {
    const auto it = _texts.find(key);
    return it == _texts.end() ? std::string() : it->second;
}

}  // namespace engine
