#pragma once
// The same kind of scene a PhysicsWorld runs, built straight on Bullet with nothing of ours
// around it: static meshes, boxy bodies and one suspension probe per wheel (Bullet's own
// sphere sweep, the kind of cast our wheels make, or its plain ray test, the cheapest it
// has) with a plain spring-damper. Benchmarks step both to see what our layer (contact
// events, tyre model, layers, bookkeeping) costs on top of Bullet itself.
#include <memory>

#include "engine/physics/collider_desc.h"
#include "engine/physics/physics_types.h"

namespace bench {

using engine::physics::Pose;
using engine::physics::TriangleMeshShape;

enum class BareProbe { SphereSweep, Ray };

class BareBulletWorld {
  public:
    explicit BareBulletWorld(BareProbe probe = BareProbe::SphereSweep);
    ~BareBulletWorld();
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    void AddStaticMesh(const TriangleMeshShape& mesh);
    // A dynamic body made of one box placed at boxOffset in the body's space, with its centre
    // of mass at centerOfMass. Returns the body's index.
    int AddBoxBody(float mass, const glm::vec3& halfExtents, const glm::vec3& boxOffset,
                   const glm::vec3& centerOfMass, const Pose& pose);
    // A probe hanging from localPosition along the body's down axis.
    void AddWheelProbe(int body, const glm::vec3& localPosition, float radius,
                       float suspensionDistance, float spring, float damper);
    // A steady push along each body's forward axis, so the cars roll.
    void SetDriveForce(int body, float force);

    // Probes, suspension forces, one Bullet step of dt.
    void Step(float dt);
    Pose BodyPose(int body) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bench
