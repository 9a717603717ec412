#pragma once
// Rebuilds an object's mesh collider from its first child's mesh after the mesh was
// changed by hand: every old mesh collider below the object goes at once.
#include "game/core/engine_names.h"

class MeshColUpdater : public Component {
    SM_COMPONENT(MeshColUpdater, Component)
  public:
    void UpdateMeshCol();
};
