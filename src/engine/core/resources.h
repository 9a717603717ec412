#pragma once
// Content loaded by resource path: a path under assets/Resources without its
// extension ("Prefabs/Cars/Citroen", "JSONs/Car Specifications").
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// The parsed JSON the engine hands out; callers read it without naming the library.
using Json = nlohmann::json;

class GameObject;

// Parses a JSON text; throws ContentError naming `shown` and the line and column of a
// fault (malformed text, a number too large to read).
nlohmann::json ParseJsonOrFail(const std::string& text, const std::string& shown);

class Resources {
  public:
    static void SetRoot(const std::string& assetDir);
    static const std::string& AssetRoot();
    // Full file path of a resource with the given extension, if it exists.
    static std::optional<std::string> Locate(const std::string& resourcePath,
                                             const char* extension);

    // Text of a .txt or .json resource; empty when it does not exist.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    // Parses a .json resource; throws ContentError (file, line and column) on bad JSON,
    // and on a missing file.
    static nlohmann::json LoadJson(const std::string& resourcePath);
    // A file relative to the asset root; `shownName` names it in error messages.
    static nlohmann::json LoadJsonFile(const std::string& relativePath,
                                       const std::string& shownName);

    // The template hierarchy of a prefab (never awake, never updated); cached.
    // Null when there is no such prefab; throws ContentError when it is malformed.
    static GameObject* LoadPrefab(const std::string& resourcePath);
    static void ClearCache();
};

}  // namespace engine
