/*
 * Carries activated values from one run to the next through the document reader and writer. An
 * empty path turns both directions off, and each way Load can fail ends in an empty map, so a
 * caller needs no separate error path.
 */
#include "sdk/remote_config/active_values_file.h"

#include <system_error>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace sdk {

ActiveValuesFile::ActiveValuesFile(std::filesystem::path dataFolder) {
    if (!dataFolder.empty()) _path = std::move(dataFolder) / FileName;
}

ConfigValues ActiveValuesFile::Load() const {
    if (_path.empty()) return {};
    std::error_code ec;
    // The error-code form does not throw; a failed check counts as no file, without a warning.
    if (!std::filesystem::exists(_path, ec)) return {};
    const auto text = engine::ReadFile(_path);
    if (!text) {
        engine::Log::Warning("Ignoring remote config file \"" + _path.string() +
                             "\": it cannot be read.");
        return {};
    }
    std::string error;
    auto parsed = ParseConfigDocument(*text, ValueSource::Remote, &error);
    if (!parsed) {
        engine::Log::Warning("Ignoring corrupt remote config file \"" + _path.string() +
                             "\": " + error + ".");
        return {};
    }
    // One unusable key costs only itself; the other values are still returned.
    for (const auto& key : parsed->skippedKeys)
        engine::Log::Warning("Remote config file \"" + _path.string() + "\": key \"" + key +
                             "\" is not a boolean, number or text; ignored.");
    return std::move(parsed->values);
}

bool ActiveValuesFile::Save(const ConfigValues& values) const {
    if (_path.empty()) return false;
    std::error_code ec;
    // The result is false for a folder that already exists, so only the error code tells a
    // failure.
    std::filesystem::create_directories(_path.parent_path(), ec);
    if (ec) {
        engine::Log::Error("Could not write \"" + _path.string() + "\": " + ec.message());
        return false;
    }
    return engine::WriteFileAtomic(_path, WriteConfigDocument(values));
}

}  // namespace sdk
