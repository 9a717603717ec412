#include "game/debug/mesh_col_updater.h"

#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"

SM_DEFINE_COMPONENT(MeshColUpdater) {}

void MeshColUpdater::UpdateMeshCol() {
    for (engine::MeshCollider* old :
         gameObject().GetComponentsInChildren<engine::MeshCollider>(true))
        engine::DestroyImmediate(old);
    if (transform().childCount() == 0) {
        Log::Warning("MeshColUpdater: " + gameObject().name + " has no child to take a mesh from");
        return;
    }
    GameObject& child = transform().GetChild(0)->gameObject();
    auto* renderer = child.GetComponent<engine::MeshRenderer>();
    auto* collider = child.AddComponent<engine::MeshCollider>();
    if (!renderer) return;
    // The shape is built when the collider comes on: give it the mesh, then switch it on.
    collider->SetEnabled(false);
    collider->mesh = renderer->mesh;
    collider->SetEnabled(true);
}
