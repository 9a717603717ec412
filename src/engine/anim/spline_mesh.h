#pragma once
// A band generated along the Spline on its object or its parent: a box section `width`
// wide and `height` tall, lifted by `lift`, cut into `pieces` child objects ("Piece
// <n>"), each with a MeshRenderer and (unless `collider` is off) a MeshCollider of its
// own piece. Short pieces
// keep each collider's convex hull close to the curve.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"

namespace engine {

struct MeshData;

class SplineMesh : public Component {
    SM_COMPONENT(SplineMesh, Component)
  public:
    void Awake() override;

    float width = 4.0f;
    float height = 1.0f;
    float lift = 0.0f;
    int pieces = 4;
    glm::vec2 uv{0.5f, 0.5f};  // one texture coordinate for the whole band (a palette cell)
    glm::vec4 color{1.0f};
    int shader = 0;
    bool convex = true;
    bool collider = true;  // false: the band is only seen

    int PieceCount() const { return _built; }

  private:
    int _built = 0;
};

}  // namespace engine
