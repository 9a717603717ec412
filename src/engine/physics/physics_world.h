#pragma once
// One scene's physics: rigid bodies, colliders, hinges and wheels, stepped by the caller in
// fixed steps, with contact events read after each step and queries at any time.
//
// It speaks only the engine's own types (glm, plain records, handles); components wrap it.
// Everything is single-threaded and deterministic: the same calls in the same order give
// bit-identical results. A steady step allocates nothing.
//
// Frames: a body's pose is its object's origin; the centre of mass sits at an offset in the
// body's object space (computed from its colliders unless set). Local +Z is forward, +Y up,
// +X right.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/body_desc.h"
#include "engine/physics/collider_desc.h"
#include "engine/physics/contact_event.h"
#include "engine/physics/hinge_desc.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/wheel_desc.h"

namespace engine::physics {

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World -------------------------------------------------------------------------
    void SetGravity(const glm::vec3& gravity);  // (0, -9.81, 0) by default
    glm::vec3 Gravity() const;
    // Names and collision matrix. Matrix changes apply from the next step on.
    PhysicsLayers& Layers();
    const PhysicsLayers& Layers() const;
    void SetQueriesHitTriggers(bool hit);
    bool QueriesHitTriggers() const;
    // Constraint solver iterations per step (10 by default).
    void SetSolverIterations(int iterations);
    int SolverIterations() const;

    // ---- Stepping ----------------------------------------------------------------------
    // One simulation step of dt seconds (no sub-steps). Forces added since the last step act
    // during it; MovePosition/MoveRotation targets are reached at its end. dt <= 0 does
    // nothing but clear the events.
    void Step(float dt);
    std::uint64_t StepCount() const;
    // Tops Bullet's recycled memory back up to what a race may take (a level's load uses
    // much of it), with room for every switched-off body and hinge to come on: call it
    // once a level is built, and the race after it stays off the heap.
    void SetAsideMemory();
    // This step's contact events, ordered by (A, B) creation order; valid until the next
    // Step. Enter and Stay come for pairs touching now, Exit for pairs that stopped.
    std::span<const ContactEvent> ContactEvents() const;
    std::span<const ContactPoint> ContactPoints(const ContactEvent& event) const;

    // ---- Bodies ------------------------------------------------------------------------
    BodyHandle CreateBody(const BodyDesc& desc);
    // Destroys the body's colliders, wheels and hinges with it; hinges of other bodies that
    // were connected to it hold on to the world from then on.
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    // A switched-off body is out of the simulation with its colliders and hinges; switching
    // it on puts it back where its pose says, allocating nothing.
    void SetBodyActive(BodyHandle body, bool active);
    bool IsBodyActive(BodyHandle body) const;

    void SetBodyType(BodyHandle body, BodyType type);
    BodyType GetBodyType(BodyHandle body) const;
    void SetMass(BodyHandle body, float mass);
    float GetMass(BodyHandle body) const;
    void SetDrag(BodyHandle body, float drag);
    float GetDrag(BodyHandle body) const;
    void SetAngularDrag(BodyHandle body, float drag);
    float GetAngularDrag(BodyHandle body) const;
    void SetUseGravity(BodyHandle body, bool use);
    bool GetUseGravity(BodyHandle body) const;
    void SetCanSleep(BodyHandle body, bool canSleep);
    bool GetCanSleep(BodyHandle body) const;
    bool IsSleeping(BodyHandle body) const;
    void WakeUp(BodyHandle body);
    void SetMaxAngularVelocity(BodyHandle body, float radiansPerSecond);
    float GetMaxAngularVelocity(BodyHandle body) const;

    // Centre of mass in the body's object space. Setting it keeps the inertia the colliders
    // gave; Reset goes back to the colliders' own centre.
    void SetCenterOfMass(BodyHandle body, const glm::vec3& local);
    void ResetCenterOfMass(BodyHandle body);
    glm::vec3 GetCenterOfMass(BodyHandle body) const;
    glm::vec3 GetWorldCenterOfMass(BodyHandle body) const;
    // Principal moments of inertia (kg m^2), from the colliders' shapes and the mass.
    glm::vec3 GetInertiaTensor(BodyHandle body) const;

    Pose GetPose(BodyHandle body) const;
    // Teleport: the body is there at once, keeping its velocities.
    void SetPose(BodyHandle body, const Pose& pose);
    // Reached during the next step. A kinematic body moves there smoothly, pushing dynamic
    // bodies on its way; a dynamic body is placed there, keeping its velocities.
    void MovePosition(BodyHandle body, const glm::vec3& position);
    void MoveRotation(BodyHandle body, const glm::quat& rotation);

    glm::vec3 GetVelocity(BodyHandle body) const;  // of the centre of mass
    void SetVelocity(BodyHandle body, const glm::vec3& velocity);
    glm::vec3 GetAngularVelocity(BodyHandle body) const;  // rad/s, world axes
    void SetAngularVelocity(BodyHandle body, const glm::vec3& angularVelocity);
    glm::vec3 GetPointVelocity(BodyHandle body, const glm::vec3& worldPoint) const;

    void AddForce(BodyHandle body, const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(BodyHandle body, const glm::vec3& localForce,
                          ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyHandle body, const glm::vec3& force, const glm::vec3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyHandle body, const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(BodyHandle body, const glm::vec3& localTorque,
                           ForceMode mode = ForceMode::Force);

    // ---- Colliders ---------------------------------------------------------------------
    // Attached to `body` (its colliders form one compound; mass and inertia follow), or
    // fixed in the world when body is null. A null handle comes back for a bad shape.
    ColliderHandle CreateCollider(const ColliderDesc& desc, BodyHandle body = {});
    void DestroyCollider(ColliderHandle collider);
    bool IsValid(ColliderHandle collider) const;

    void SetColliderShape(ColliderHandle collider, const ColliderShape& shape);
    void SetColliderPose(ColliderHandle collider, const Pose& pose);
    Pose GetColliderPose(ColliderHandle collider) const;  // as given (local to its body)
    Pose GetColliderWorldPose(ColliderHandle collider) const;
    void SetColliderEnabled(ColliderHandle collider, bool enabled);
    bool IsColliderEnabled(ColliderHandle collider) const;
    void SetColliderLayer(ColliderHandle collider, int layer);
    int GetColliderLayer(ColliderHandle collider) const;
    void SetColliderTrigger(ColliderHandle collider, bool isTrigger);
    bool IsColliderTrigger(ColliderHandle collider) const;
    void SetColliderMaterial(ColliderHandle collider, float friction, float bounciness);
    void SetColliderUserValue(ColliderHandle collider, std::uint64_t value);
    std::uint64_t GetColliderUserValue(ColliderHandle collider) const;
    BodyHandle GetColliderBody(ColliderHandle collider) const;
    // The point of the collider nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPoint(ColliderHandle collider, const glm::vec3& point) const;

    // ---- Queries -----------------------------------------------------------------------
    // The nearest hit along the ray, within maxDistance. Colliders that switched off, and
    // layers outside the mask, are not seen.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit& hit, std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Every hit (one per collider), nearest first. Returns the count.
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                   std::vector<RaycastHit>& hits, std::uint32_t layerMask = kDefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // A sphere swept from origin; colliders it already overlaps at the start may be missed.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance, RaycastHit& hit,
                    std::uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::UseGlobal) const;
    // Colliders touching the sphere, in creation order. Returns the count.
    int OverlapSphere(const glm::vec3& center, float radius, std::vector<ColliderHandle>& out,
                      std::uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::UseGlobal) const;

    // ---- Hinges ------------------------------------------------------------------------
    HingeHandle CreateHinge(const HingeDesc& desc);
    void DestroyHinge(HingeHandle hinge);
    bool IsValid(HingeHandle hinge) const;
    // A switched-off hinge holds nothing; it holds again from where the bodies are when it
    // is switched on or reconnected.
    void SetHingeEnabled(HingeHandle hinge, bool enabled);
    bool IsHingeEnabled(HingeHandle hinge) const;
    // Re-attaches the hinge's far side (null: the world), taking the bodies as they are now:
    // the anchor stays where it is in the world.
    void SetHingeConnectedBody(HingeHandle hinge, BodyHandle connected);
    BodyHandle GetHingeConnectedBody(HingeHandle hinge) const;
    void SetHingeLimits(HingeHandle hinge, const HingeLimits& limits);
    void SetHingeMotor(HingeHandle hinge, const HingeMotor& motor);
    void SetHingeSpring(HingeHandle hinge, const HingeSpring& spring);
    // The body's turn about the axis relative to the connected side since the hinge was
    // (re)connected, in degrees, right-handed about the axis.
    float GetHingeAngle(HingeHandle hinge) const;
    float GetHingeVelocity(HingeHandle hinge) const;  // degrees per second

    // ---- Wheels ------------------------------------------------------------------------
    // Each step the wheel probes the ground along its body's local down axis, pushes the
    // body up with its suspension and along the ground with its tyre, and spins.
    WheelHandle CreateWheel(BodyHandle body, const WheelDesc& desc);
    void DestroyWheel(WheelHandle wheel);
    bool IsValid(WheelHandle wheel) const;
    // New settings, keeping the wheel's spin and inputs.
    void SetWheelDesc(WheelHandle wheel, const WheelDesc& desc);
    WheelDesc GetWheelDesc(WheelHandle wheel) const;
    BodyHandle GetWheelBody(WheelHandle wheel) const;

    void SetMotorTorque(WheelHandle wheel, float torque);  // N m, signed
    float GetMotorTorque(WheelHandle wheel) const;
    // N m, >= 0. Never reverses the wheel's spin, however large (the largest float is fine).
    void SetBrakeTorque(WheelHandle wheel, float torque);
    float GetBrakeTorque(WheelHandle wheel) const;
    void SetSteerAngle(WheelHandle wheel, float degrees);  // about the body's up; + turns right
    float GetSteerAngle(WheelHandle wheel) const;

    bool IsGrounded(WheelHandle wheel) const;
    bool GetGroundHit(WheelHandle wheel, WheelGroundHit& hit) const;
    // Centre and orientation of the visible wheel, with suspension, steering and spin.
    Pose GetWheelWorldPose(WheelHandle wheel) const;
    float GetRpm(WheelHandle wheel) const;
    // Share of the body's mass this wheel carries at rest (from its position).
    float GetSprungMass(WheelHandle wheel) const;
    // Metres of suspension travel in use: 0 fully extended, suspensionDistance compressed.
    float GetSuspensionCompression(WheelHandle wheel) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine::physics
