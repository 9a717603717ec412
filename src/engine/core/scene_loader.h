#pragma once
// Builds the objects of a scene or prefab file (see docs/formats.md) into a scene.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;

class SceneLoader {
  public:
    // Returns the root objects created, in file order. Throws ContentError naming
    // `file` and the place in it for anything it cannot use. The caller holds an
    // activation batch when the scene is live.
    static std::vector<GameObject*> Build(const nlohmann::json& doc, const std::string& file,
                                          Scene& scene, Transform* parent);
    // Reads the build list document ({"scenes": [...]}).
    static std::vector<std::string> ReadBuildList(const nlohmann::json& doc,
                                                  const std::string& file);
};

}  // namespace engine
