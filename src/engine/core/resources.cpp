/*
 * Finds content files under the asset root, reads them and turns them into text, JSON or prefab
 * templates. Paths go through Locate, except in LoadJsonFile, which joins its path to the root
 * directly. JSON then passes through ParseJsonOrFail, so faults surface as ContentError with a
 * place people can find. LoadPrefab adds a cache and a guard against prefabs that contain
 * themselves. The root and cache are shared by the whole process, so SetRoot has to come before
 * any load.
 */
#include "engine/core/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
std::string g_root;
// Refs do not keep templates alive: once one is destroyed its entry reads null, and the next
// LoadPrefab builds it anew.
std::map<std::string, Ref<GameObject>> g_prefabs;
std::set<std::string> g_loadingPrefabs;  // to catch a prefab that contains itself

std::optional<std::string> ReadAll(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// nlohmann reports a byte offset; people want a line and a column.
std::string LineColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

}  // namespace

nlohmann::json ParseJsonOrFail(const std::string& text, const std::string& shown) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drops the library's bracketed prefix; its "parse_error" has an underscore, so the search
        // lands on the readable part.
        auto pos = what.find("parse error");
        // The library counts bytes from 1, with 0 for no position; the test keeps the subtraction
        // from wrapping round.
        throw ContentError(
            shown, LineColumn(text, e.byte > 0 ? e.byte - 1 : 0),
            "malformed JSON (" + (pos == std::string::npos ? what : what.substr(pos)) + ")");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double (1e999): the reader names the token, not its place.
        std::string what = e.what();
        std::string place;
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        // Needs two quotes with something between them. From '1e999' the token 1e999 is cut out
        // and searched for in the text; if that fails, the place stays empty.
        if (open != std::string::npos && close > open + 1) {
            const auto at = text.find(what.substr(open + 1, close - open - 1));
            if (at != std::string::npos) place = LineColumn(text, at);
        }
        throw ContentError(shown, place, "a number is out of range (" + what + ")");
    }
}

namespace {}  // namespace

void Resources::SetRoot(const std::string& assetDir) { g_root = assetDir; }
const std::string& Resources::AssetRoot() { return g_root; }

std::optional<std::string> Resources::Locate(const std::string& resourcePath,
                                             const char* extension) {
    // Two dots in a row count as not found anywhere in the path, even inside a name such as
    // "a..b".
    if (resourcePath.empty() || resourcePath.find("..") != std::string::npos) return std::nullopt;
    // The extension is appended as text, so a name with a dot of its own, such as "v1.2", stays
    // whole.
    fs::path p = fs::path(g_root) / "Resources" / (resourcePath + extension);
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    if (fs::is_regular_file(p, ec)) return p.string();
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
    // Order decides when several exist: .txt wins over .json, and the empty extension lets a path
    // bring its own.
    for (const char* ext : {".txt", ".json", ""})
        if (auto p = Locate(resourcePath, ext)) return ReadAll(*p);
    return std::nullopt;
}

nlohmann::json Resources::LoadJson(const std::string& resourcePath) {
    auto p = Locate(resourcePath, ".json");
    std::string shown = "Resources/" + resourcePath + ".json";
    if (!p) throw ContentError(shown, "", "file not found");
    auto text = ReadAll(*p);
    if (!text) throw ContentError(shown, "", "file cannot be read");
    return ParseJsonOrFail(*text, shown);
}

nlohmann::json Resources::LoadJsonFile(const std::string& relativePath,
                                       const std::string& shownName) {
    fs::path p = fs::path(g_root) / relativePath;
    auto text = ReadAll(p.string());
    if (!text) throw ContentError(shownName, "", "file not found");
    return ParseJsonOrFail(*text, shownName);
}

GameObject* Resources::LoadPrefab(const std::string& resourcePath) {
    auto it = g_prefabs.find(resourcePath);
    if (it != g_prefabs.end() && it->second) return it->second.Get();
    // Checked here because LoadJson throws for a missing file, while callers of this method get
    // null.
    if (!Locate(resourcePath, ".json")) return nullptr;
    std::string shown = "Resources/" + resourcePath + ".json";
    // The cache is filled only after a successful build, so a prefab still being built is not
    // found there. If building A loads B and B asks for A, the second request for A ends here
    // instead of recursing without end.
    if (g_loadingPrefabs.count(resourcePath))
        throw ContentError(shown, "", "prefab contains an instance of itself");
    g_loadingPrefabs.insert(resourcePath);
    // The destructor removes the mark on return and on a throw alike. Otherwise one malformed load
    // would make later attempts report a prefab that contains itself.
    struct Done {
        std::string p;
        ~Done() { g_loadingPrefabs.erase(p); }
    } done{resourcePath};
    nlohmann::json doc = LoadJson(resourcePath);
    Engine& e = Engine::Current();
    auto roots = SceneLoader::Build(doc, shown, e.templateStore(), nullptr);
    if (roots.empty()) throw ContentError(shown, "objects", "a prefab needs one root object");
    if (roots.size() > 1)
        throw ContentError(shown, "objects", "a prefab has exactly one root object");
    g_prefabs[resourcePath] = roots.front();
    return roots.front();
}

// Forgets the handles but destroys no template; the next LoadPrefab of a path builds a new one.
void Resources::ClearCache() { g_prefabs.clear(); }

}  // namespace engine
