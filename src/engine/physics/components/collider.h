#pragma once
// Base of every collider. A collider belongs to the nearest Rigidbody on its object or
// above it; with none it is static. Its layer is its object's layer.
#include "engine/core/component.h"
#include "engine/physics/collider_desc.h"
#include "engine/physics/components/collision.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
    SM_COMPONENT(Collider, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    Rigidbody* attachedRigidbody() const;
    physics::ColliderHandle handle() const { return _handle; }

    // Recreates the world collider (shape, pose, body, layer).
    void Rebuild();
    // The point of the collider's volume nearest to a world point (the point itself when
    // inside). Exact for boxes and spheres; other shapes answer for their bounding box.
    virtual glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const;

  protected:
    // The shape in world units with the object's scale baked in, plus its offset.
    virtual physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const = 0;

  private:
    friend class PhysicsSystem;
    physics::ColliderHandle _handle;
    Rigidbody* _body = nullptr;  // while attached
    bool _isTrigger = false;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
};

class BoxCollider : public Collider {
    SM_COMPONENT(BoxCollider, Collider)
  public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  protected:
    physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const override;
};

class SphereCollider : public Collider {
    SM_COMPONENT(SphereCollider, Collider)
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  protected:
    physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const override;
};

class CapsuleCollider : public Collider {
    SM_COMPONENT(CapsuleCollider, Collider)
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0: X, 1: Y, 2: Z

  protected:
    physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const override;
};

// A mesh resource as a convex hull or as exact triangles (static or kinematic only).
class MeshCollider : public Collider {
    SM_COMPONENT(MeshCollider, Collider)
  public:
    std::string mesh;  // resource path, "Meshes/Track/Ramp"
    bool convex = false;

  protected:
    physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const override;
};

}  // namespace engine
