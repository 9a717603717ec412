#pragma once
// The remote configuration's own file of activated values in the data folder, so
// values activated in one run are what the next run starts with.
#include <filesystem>
#include <optional>

#include "sdk/remote_config/config_document.h"

namespace sdk {

class ActiveValuesFile {
  public:
    static constexpr const char* FileName = "remote_config.json";

    // An empty folder means nothing is kept between runs.
    explicit ActiveValuesFile(std::filesystem::path dataFolder);

    // The values saved last, or nothing when there is no file. A file that cannot be
    // read or is not a document of values is ignored with a warning.
    ConfigValues Load() const;
    // Replaces the file atomically (temporary file and rename), creating the folder if
    // needed. A failure is logged and leaves the previous file in place.
    bool Save(const ConfigValues& values) const;

    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace sdk
