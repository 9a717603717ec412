#pragma once
// Bad content (a build list, scene, prefab or asset that cannot be used). The
// message names the file and the place in it; the program prints it as one line.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
  public:
    ContentError(const std::string& file, const std::string& place, const std::string& what)
        : std::runtime_error(file + (place.empty() ? "" : ": " + place) + ": " + what),
          _file(file) {}
    const std::string& File() const { return _file; }

  private:
    std::string _file;
};

}  // namespace engine
