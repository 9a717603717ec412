/*
 * Registers the seven concrete physics components; the Collider base is left out because its pure
 * virtual MakeShape makes it abstract.
 */
#include "engine/physics/components/physics_components.h"

#include "engine/physics/components/collider.h"
#include "engine/physics/components/hinge_joint.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/physics/components/wheel_collider.h"

namespace engine {
// A new component type needs its own line here before it can be loaded by name.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<SphereCollider>();
    ComponentRegistry::Register<CapsuleCollider>();
    ComponentRegistry::Register<MeshCollider>();
    ComponentRegistry::Register<WheelCollider>();
    ComponentRegistry::Register<HingeJoint>();
}
}  // namespace engine
