/*
 * Gives an object its mesh and material, loaded from resource paths or handed over in code, and
 * registers it for drawing while enabled. Refresh builds both from the fields, while a clone takes
 * over its template's pointers. Writes through material() split off a private copy when the
 * material is shared. The path caches hold weak pointers, so a loaded mesh or texture lives only
 * as long as something uses it.
 */
#include "engine/render/components/mesh_renderer.h"

#include <map>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/mesh_data.h"
#include "engine/core/resources.h"
#include "engine/render/components/render_system.h"
#include "engine/render/texture.h"

namespace engine {

SM_DEFINE_COMPONENT(MeshRenderer) {
    f("mesh", &MeshRenderer::mesh);
    f("texture", &MeshRenderer::texture);
    f("color", &MeshRenderer::color);
    f("shader", &MeshRenderer::shader);
    f("doubleSided", &MeshRenderer::doubleSided);
}

std::shared_ptr<render::Mesh> LoadRenderMesh(const std::string& path) {
    static std::map<std::string, std::weak_ptr<render::Mesh>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto live = it->second.lock()) return live;
    auto data = LoadMesh(path);
    if (!data) return nullptr;
    // Normals and uvs are read with the position's index, so both must be at least as long as
    // positions.
    std::vector<render::Vertex> vertices(data->positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = data->positions[i];
        vertices[i].normal = data->normals[i];
        vertices[i].uv = data->uvs[i];
        vertices[i].color = render::Color32{255, 255, 255, 255};
    }
    auto mesh = std::make_shared<render::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetIndices(data->indices);
    mesh->name = path;
    // This also replaces an expired entry. A failed load returns earlier and is not remembered, so
    // the next call tries again.
    cache[path] = mesh;
    return mesh;
}

std::shared_ptr<render::Texture> LoadTexture(const std::string& path) {
    static std::map<std::string, std::weak_ptr<render::Texture>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto live = it->second.lock()) return live;
    auto file = Resources::Locate(path, ".png");
    if (!file) return nullptr;
    auto tex = std::make_shared<render::Texture>();
    if (!tex->LoadPng(*file)) return nullptr;
    tex->name = path;
    cache[path] = tex;
    return tex;
}

void MeshRenderer::Awake() {
    // A material that is already set, by cloning or by SetSharedMaterial, is kept.
    if (!_material) Refresh();
}

void MeshRenderer::OnAfterClone(const Component& source) {
    // Clones share the template's GPU mesh and material until they change them.
    const auto& s = static_cast<const MeshRenderer&>(source);
    _mesh = s._mesh;
    _material = s._material;
}

void MeshRenderer::Refresh() {
    // An empty path leaves _mesh alone, so a mesh given through SetMesh survives. A path that
    // fails to load leaves it null, and DrawScene then skips this renderer.
    if (!mesh.empty()) {
        _mesh = LoadRenderMesh(mesh);
        if (!_mesh)
            Log::Warning("MeshRenderer on \"" + gameObject().name + "\": mesh \"" + mesh +
                         "\" not found.");
    }
    auto m = std::make_shared<render::Material>();
    m->shader = static_cast<render::ShaderKind>(shader);
    m->color = color;
    m->doubleSided = doubleSided;
    if (!texture.empty()) m->mainTexture = LoadTexture(texture);
    _material = std::move(m);
    _ownMaterial = true;
}

void MeshRenderer::OnEnable() { RenderSystem::Get().Add(*this); }
void MeshRenderer::OnDisable() {
    if (auto* s = RenderSystem::TryGet()) s->Remove(*this);
}

render::Material& MeshRenderer::material() {
    // The flag alone is not enough: once a clone has taken the pointer, the template still has its
    // flag set but use_count is 2, so its next write copies as well. _material must not be null
    // here.
    if (!_ownMaterial || _material.use_count() > 1) {
        _material = std::make_shared<render::Material>(*_material);
        _ownMaterial = true;
    }
    return *_material;
}

void MeshRenderer::SetTexture(std::shared_ptr<render::Texture> t) {
    material().mainTexture = std::move(t);
}

}  // namespace engine
