#include "engine/core/mesh_data.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/content_error.h"
#include "engine/core/mesh_text_reader.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

MeshData ParseMeshDocument(const std::string& text, const std::string& file) {
    const nlohmann::json doc = ParseJsonOrFail(text, file);
    if (!doc.is_object() || !doc.contains("vertices") || !doc["vertices"].is_array() ||
        !doc.contains("indices") || !doc["indices"].is_array())
        throw ContentError(file, "", "a mesh needs \"vertices\" and \"indices\" arrays");
    MeshData m;
    const auto& vs = doc["vertices"];
    m.positions.reserve(vs.size());
    for (std::size_t i = 0; i < vs.size(); ++i) {
        const auto& v = vs[i];
        if (!v.is_array() || v.size() != 8)
            throw ContentError(file, "vertices[" + std::to_string(i) + "]", "expected 8 numbers");
        float f[8];
        for (int k = 0; k < 8; ++k) {
            if (!v[k].is_number())
                throw ContentError(file, "vertices[" + std::to_string(i) + "]", "expected numbers");
            f[k] = v[k].get<float>();
        }
        m.positions.emplace_back(f[0], f[1], f[2]);
        m.normals.emplace_back(f[3], f[4], f[5]);
        m.uvs.emplace_back(f[6], f[7]);
    }
    const auto& is = doc["indices"];
    if (is.size() % 3 != 0) throw ContentError(file, "indices", "not a whole number of triangles");
    m.indices.reserve(is.size());
    for (std::size_t i = 0; i < is.size(); ++i) {
        if (!is[i].is_number_unsigned() || is[i].get<std::size_t>() >= m.positions.size())
            throw ContentError(file, "indices[" + std::to_string(i) + "]", "not a vertex index");
        m.indices.push_back(is[i].get<std::uint32_t>());
    }
    return m;
}

// The quick read holds when its indices make whole triangles of existing vertices;
// otherwise the general reader names the fault.
bool ReadQuickly(const std::string& text, MeshData& m) {
    if (!ReadToolMeshText(text, m)) return false;
    if (m.indices.size() % 3 != 0) return false;
    for (std::uint32_t i : m.indices)
        if (i >= m.positions.size()) return false;
    return true;
}

struct CachedMesh {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::shared_ptr<const MeshData> mesh;
};

}  // namespace

MeshData ParseMesh(const std::string& text, const std::string& file) {
    MeshData m;
    if (!ReadQuickly(text, m)) m = ParseMeshDocument(text, file);
    if (!m.positions.empty()) {
        m.boundsMin = m.boundsMax = m.positions.front();
        for (const auto& p : m.positions) {
            m.boundsMin = glm::min(m.boundsMin, p);
            m.boundsMax = glm::max(m.boundsMax, p);
        }
    }
    return m;
}

namespace {
std::map<std::string, std::shared_ptr<const MeshData>>& Registered() {
    static std::map<std::string, std::shared_ptr<const MeshData>> meshes;
    return meshes;
}
}  // namespace

void RegisterMesh(const std::string& resourcePath, std::shared_ptr<const MeshData> mesh) {
    Registered()[resourcePath] = std::move(mesh);
}

std::shared_ptr<const MeshData> LoadMesh(const std::string& resourcePath) {
    if (auto it = Registered().find(resourcePath); it != Registered().end()) return it->second;
    // Kept for the whole run: every level load builds the same track and car meshes
    // again, and parsing them was most of the load. Keyed by the file itself (tests
    // point the resources at other folders) and read again when the file changes.
    static std::map<std::string, CachedMesh> cache;
    // The file the resource text comes from, found the way LoadText finds it.
    std::optional<std::string> file;
    for (const char* ext : {".txt", ".json", ""})
        if ((file = Resources::Locate(resourcePath, ext))) break;
    if (!file) return nullptr;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(*file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(*file, ec);
    if (auto it = cache.find(*file);
        it != cache.end() && !ec && it->second.written == written && it->second.size == size)
        return it->second.mesh;
    auto text = Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    auto mesh = std::make_shared<MeshData>(ParseMesh(*text, "Resources/" + resourcePath + ".json"));
    mesh->name = resourcePath;
    if (!ec) cache[*file] = {written, size, mesh};
    return mesh;
}

}  // namespace engine
