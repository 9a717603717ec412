#include "engine/core/mesh_data.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"

namespace engine {

MeshData ParseMesh(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", std::string("malformed JSON (") + e.what() + ")");
    }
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
    if (!m.positions.empty()) {
        m.boundsMin = m.boundsMax = m.positions.front();
        for (const auto& p : m.positions) {
            m.boundsMin = glm::min(m.boundsMin, p);
            m.boundsMax = glm::max(m.boundsMax, p);
        }
    }
    return m;
}

std::shared_ptr<const MeshData> LoadMesh(const std::string& resourcePath) {
    static std::map<std::string, std::weak_ptr<const MeshData>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end())
        if (auto live = it->second.lock()) return live;
    auto text = Resources::LoadText(resourcePath);
    if (!text) return nullptr;
    auto mesh = std::make_shared<MeshData>(ParseMesh(*text, "Resources/" + resourcePath + ".json"));
    mesh->name = resourcePath;
    cache[resourcePath] = mesh;
    return mesh;
}

}  // namespace engine
