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
    void OnDestroy() override;

    // Makes the world collider now, switched off, on the prepared body above (see
    // Rigidbody::Prepare): switching the component on later allocates nothing. Its shape
    // and scale are the object's as they are now.
    void Prepare();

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
    // The offset MakeShape gives, without making the shape.
    virtual glm::vec3 ShapeOffset() const { return glm::vec3(0.0f); }

  private:
    friend class PhysicsSystem;
    // Shape, layer and material, and the pose relative to `body` (in the world without).
    physics::ColliderDesc Desc(const Rigidbody* body) const;
    physics::Pose PoseOn(const Rigidbody* body, const glm::vec3& offset) const;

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
    glm::vec3 ShapeOffset() const override { return center; }
};

class SphereCollider : public Collider {
    SM_COMPONENT(SphereCollider, Collider)
  public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;

  protected:
    physics::ColliderShape MakeShape(const glm::vec3& scale, glm::vec3& offset) const override;
    glm::vec3 ShapeOffset() const override { return center; }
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
    glm::vec3 ShapeOffset() const override { return center; }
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
