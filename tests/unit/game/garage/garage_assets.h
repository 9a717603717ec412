#pragma once
// A throw-away asset folder for garage tests: a catalogue of our own choosing and small
// car templates (a CarSkin root with four wheels) for any model name.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace garage_test {

class GarageAssets {
  public:
    GarageAssets() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sm-garage-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
    }
    ~GarageAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    GarageAssets(const GarageAssets&) = delete;
    GarageAssets& operator=(const GarageAssets&) = delete;

    std::string Root() const { return _root.string(); }

    void Write(const std::string& relative, const std::string& text) const {
        auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteCatalogue(const std::string& text) const {
        Write("Resources/JSONs/Car Specifications.json", text);
    }
    // A template named `name`: the root carries the CarSkin, each wheel a wheel
    // collider with its visible mesh as a child.
    void WriteCarTemplate(const std::string& name) const {
        std::string objects = R"({ "id": "root", "name": ")" + name + R"(", "components": [
                 { "type": "CarSkin", "fields": {
                     "_wheelColliders": [ {"ref": "w0"}, {"ref": "w1"}, {"ref": "w2"}, {"ref": "w3"} ],
                     "_wheelMeshes": [ {"ref": "m0"}, {"ref": "m1"}, {"ref": "m2"}, {"ref": "m3"} ] } } ] })";
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            objects += R"(, { "id": "w)" + n + R"(", "name": "Wheel )" + n +
                       R"(", "parent": "root", "components": [ { "type": "WheelCollider" } ] })";
            objects += R"(, { "id": "m)" + n + R"(", "name": "Mesh )" + n + R"(", "parent": "w)" +
                       n + R"(" })";
        }
        Write("Resources/Prefabs/Cars/" + name + ".json", R"({ "objects": [ )" + objects + " ] }");
    }

  private:
    std::filesystem::path _root;
};

}  // namespace garage_test
