#pragma once
// Draws a mesh resource (or a mesh set in code) with a material on its object.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
    SM_COMPONENT(MeshRenderer, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterClone(const Component& source) override;

    std::string mesh;                                // resource path of the mesh
    std::string texture = "Textures/All_gradients";  // main texture resource path ("" none)
    glm::vec4 color{1.0f};
    int shader = 0;  // render::ShaderKind
    bool doubleSided = false;

    const std::shared_ptr<render::Mesh>& sharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<render::Mesh> mesh) { _mesh = std::move(mesh); }
    // Per-object material (copied on first write so others sharing it stay the same).
    render::Material& material();
    const render::Material& sharedMaterial() const { return *_material; }
    const std::shared_ptr<render::Material>& sharedMaterialHandle() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<render::Material> m) { _material = std::move(m); }
    void SetTexture(std::shared_ptr<render::Texture> t);

    // Reloads the mesh and material from the fields.
    void Refresh();

  private:
    std::shared_ptr<render::Mesh> _mesh;
    std::shared_ptr<render::Material> _material;
    bool _ownMaterial = false;
};

// Shared resources: one GPU mesh per mesh path, one texture per texture path.
std::shared_ptr<render::Mesh> LoadRenderMesh(const std::string& resourcePath);
std::shared_ptr<render::Texture> LoadTexture(const std::string& resourcePath);

}  // namespace engine
