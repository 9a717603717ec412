#pragma once
// The world's records of bodies, colliders, wheels and hinges, with the Bullet objects
// each one owns.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/body_desc.h"
#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/slot_array.h"
#include "engine/physics/collider_desc.h"
#include "engine/physics/hinge_desc.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/wheel_desc.h"

namespace engine::physics::detail {

enum class ObjectKind : std::uint8_t { Body, Collider };

// Hangs off every Bullet collision object we create (its user pointer), so filters and
// callbacks can find our record and decide without looking anything up.
struct ObjectTag {
    ObjectKind kind = ObjectKind::Collider;
    std::uint32_t index = kNoSlot;           // body slot or collider slot, by kind
    std::uint32_t ownerBody = kNoSlot;       // the body the object belongs to, if any
    std::uint32_t layerBits = 1;             // layers of the colliders inside
    std::uint32_t collideMask = kAllLayers;  // layers those colliders collide with
    bool trigger = false;
    bool dynamic = false;  // the owner body is dynamic
    bool moving = false;   // the owner body is dynamic or kinematic
};

// Exact triangles with the arrays Bullet reads from (it keeps pointers into them).
struct TriangleMeshData {
    std::vector<btScalar> vertices;    // x, y, z per vertex
    std::vector<int> indices;          // three per triangle
    std::vector<glm::vec2> cornerUvs;  // three per triangle, or empty
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;  // smooths internal edges of fixed meshes
};

struct ColliderRecord {
    std::uint32_t slot = kNoSlot;
    std::uint64_t serial = 0;  // creation order; orders contact pairs
    std::uint32_t body = kNoSlot;
    ColliderDesc desc;  // shape, local pose, layer, trigger, material, user value, enabled
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<TriangleMeshData> mesh;
    // Own collision object: for colliders without a body and for triggers (a trigger never
    // joins its body's compound, so it can overlap without pushing).
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    bool objectInWorld = false;
    int childIndex = -1;  // place in the body's compound, -1 when not in it
    bool warnedMeshOnDynamic = false;

    bool IsTriangleMesh() const { return mesh != nullptr; }
};

// Forces and moves the caller asked for, applied at the start of the next step.
struct PendingMotion {
    glm::vec3 force{0.0f};         // N
    glm::vec3 acceleration{0.0f};  // m/s^2
    glm::vec3 impulse{0.0f};       // N s
    glm::vec3 velocityChange{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 angularAcceleration{0.0f};
    glm::vec3 angularImpulse{0.0f};
    glm::vec3 angularVelocityChange{0.0f};
    bool any = false;
    bool movePosition = false;
    bool moveRotation = false;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyRecord {
    std::uint32_t slot = kNoSlot;
    std::uint64_t serial = 0;
    BodyType type = BodyType::Dynamic;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool canSleep = false;
    float maxAngularVelocity = 7.0f;

    std::unique_ptr<btRigidBody> rigidBody;
    bool active = true;  // in the Bullet world; a switched-off body waits outside it
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape emptyShape;  // stands in while the body has no solid collider
    ObjectTag tag;

    // Bullet's body frame (centre of mass, principal axes) in the body's object space.
    btTransform massFrame = btTransform::getIdentity();
    bool userCenterOfMass = false;
    glm::vec3 centerOfMass{0.0f};  // the user's, when set
    btVector3 inertia{1.0f, 1.0f, 1.0f};

    std::vector<std::uint32_t> colliders;       // every attached collider, creation order
    std::vector<std::uint32_t> childColliders;  // compound child index -> collider slot
    std::vector<std::uint32_t> triggerColliders;
    std::vector<std::uint32_t> wheels;
    std::vector<std::uint32_t> hinges;           // hinges whose first body this is
    std::vector<std::uint32_t> connectedHinges;  // hinges connected to this body
    bool sprungMassDirty = true;

    PendingMotion pending;
    glm::vec3 stepStartVelocity{0.0f};  // for contact events' relative velocity

    bool InWorld() const { return rigidBody->getBroadphaseHandle() != nullptr; }
    // The object's origin in the world (Bullet tracks the centre of mass).
    btTransform ObjectTransform() const {
        return rigidBody->getWorldTransform() * massFrame.inverse();
    }
};

struct WheelRecord {
    std::uint32_t slot = kNoSlot;
    std::uint32_t body = kNoSlot;
    WheelDesc desc;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerDegrees = 0.0f;

    float spin = 0.0f;       // rad/s
    float spinAngle = 0.0f;  // rad, for the visible wheel
    float compression = 0.0f;
    float sprungMass = 0.0f;
    bool grounded = false;
    WheelGroundHit hit;
    std::unique_ptr<btSphereShape> probe;
};

struct HingeRecord {
    std::uint32_t slot = kNoSlot;
    std::uint32_t body = kNoSlot;
    std::uint32_t connected = kNoSlot;
    HingeDesc desc;
    // The hinge frame in the body's object space, and the far side's frame in the connected
    // body's object space (or in the world), fixed when (re)connected.
    btTransform frameInBody = btTransform::getIdentity();
    btTransform frameInConnected = btTransform::getIdentity();
    std::unique_ptr<btHingeConstraint> constraint;
};

}  // namespace engine::physics::detail
