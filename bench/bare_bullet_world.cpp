/*
 * Builds a small Bullet scene and steps it with hand-made wheel suspension. Meshes and box bodies
 * are put in the Bullet world and owned by Impl; wheel probes are plain records that name a body
 * by its index, so the body must be added before its probes are stepped. Step casts each probe
 * down from its mount, turns the hit into spring, damper and grip forces, adds the drive force,
 * then lets Bullet integrate once. Callers speak in the body's own space while Bullet works from
 * the centre of mass, and the stored centerOfMass transform converts between the two.
 */
#include "bare_bullet_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <vector>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_hooks.h"

namespace bench {

using engine::physics::detail::ToBt;

namespace {

// Grip ignores the wheel's load. Four wheels on a 1000 kg car at a 0.02 s step give 4 * 4000 *
// 0.02 / 1000 = 0.32, so about a third of a pure sideways slide goes per step; a product well
// above 1 would overshoot and make the car shake.
constexpr float kSideGrip = 4000.0f;  // N per m/s of sliding, per wheel

// Sweep result that skips the car casting it. A mount can lie inside the car's own box, so without
// this the sweep could stop on the chassis and never reach the ground.
class NotOwnBody : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    NotOwnBody(const btCollisionObject* own, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _own(own) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // For collision objects Bullet keeps the object's pointer in m_clientObject, so comparing
        // addresses is enough; the base call still applies the filter groups.
        return proxy->m_clientObject != _own && ClosestConvexResultCallback::needsCollision(proxy);
    }

  private:
    const btCollisionObject* _own;
};

class RayNotOwnBody : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayNotOwnBody(const btCollisionObject* own, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), _own(own) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != _own && ClosestRayResultCallback::needsCollision(proxy);
    }

  private:
    const btCollisionObject* _own;
};

// Common result of both casts, so the suspension code is the same for either. The point and normal
// mean something only when hit is true.
struct ProbeHit {
    bool hit = false;
    float fraction = 1.0f;
    btVector3 point, normal;
};

}  // namespace

struct BareBulletWorld::Impl {
    // Bullet reads vertices and indices through raw pointers and copies neither, so they must stay
    // unchanged while the shape lives. Moving a Mesh is fine, because a moved vector keeps its
    // buffer.
    struct Mesh {
        std::vector<btScalar> vertices;
        std::vector<int> indices;
        std::unique_ptr<btTriangleIndexVertexArray> data;
        std::unique_ptr<btBvhTriangleMeshShape> shape;
        std::unique_ptr<btCollisionObject> object;
    };
    // Members are destroyed in reverse, so the rigid body goes before the compound it uses, and
    // the compound before its box.
    struct Body {
        std::unique_ptr<btBoxShape> box;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        // Offset from the body's space to its centre of mass, without rotation. Bullet's transform
        // is pose * centerOfMass, so the pose comes back by multiplying with the inverse.
        btTransform centerOfMass;
        float drive = 0.0f;
    };
    struct Probe {
        int body;
        // Mount in the body's space, not relative to the centre of mass.
        btVector3 local;
        float radius, travel, spring, damper;
        std::unique_ptr<btSphereShape> sphere;
    };

    explicit Impl(BareProbe kind) : probeKind(kind) {
        engine::physics::detail::InstallBulletHooks();
        configuration = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                          solver.get(), configuration.get());
        world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }
    ~Impl() {
        // The world holds raw pointers to these objects, and the vectors are destroyed before it,
        // so everything is taken out first; otherwise the world's own destructor would touch freed
        // objects.
        for (auto& b : bodies) world->removeRigidBody(b.body.get());
        for (auto& m : meshes) world->removeCollisionObject(m.object.get());
    }

    BareProbe probeKind;
    // The order from here to world matters: each part is built from earlier ones, and reverse
    // destruction removes the world before the solver, broadphase and dispatcher it points to.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<Mesh> meshes;
    std::vector<Body> bodies;
    std::vector<Probe> probes;
};

BareBulletWorld::BareBulletWorld(BareProbe probe) : _impl(std::make_unique<Impl>(probe)) {}
BareBulletWorld::~BareBulletWorld() = default;

void BareBulletWorld::AddStaticMesh(const TriangleMeshShape& mesh) {
    Impl::Mesh m;
    for (const glm::vec3& v : mesh.vertices) m.vertices.insert(m.vertices.end(), {v.x, v.y, v.z});
    m.indices.assign(mesh.indices.begin(), mesh.indices.end());
    m.data = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(m.indices.size() / 3), m.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh.vertices.size()), m.vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    m.shape = std::make_unique<btBvhTriangleMeshShape>(m.data.get(), true, true);
    m.object = std::make_unique<btCollisionObject>();
    // The object keeps its identity transform, so the mesh's vertices must already be in world
    // space.
    m.object->setCollisionShape(m.shape.get());
    _impl->world->addCollisionObject(m.object.get());
    _impl->meshes.push_back(std::move(m));
}

int BareBulletWorld::AddBoxBody(float mass, const glm::vec3& halfExtents,
                                const glm::vec3& boxOffset, const glm::vec3& centerOfMass,
                                const Pose& pose) {
    Impl::Body b;
    b.box = std::make_unique<btBoxShape>(ToBt(halfExtents));
    b.compound = std::make_unique<btCompoundShape>(false, 1);
    // A Bullet body's origin is its centre of mass, so the box is shifted back by it: a box at y
    // 0.55 with the centre of mass at y 0.2 sits at y 0.35 in the compound.
    b.compound->addChildShape(
        btTransform(btQuaternion::getIdentity(), ToBt(boxOffset - centerOfMass)), b.box.get());
    b.centerOfMass = btTransform(btQuaternion::getIdentity(), ToBt(centerOfMass));
    btVector3 inertia;
    b.box->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(ToBt(pose) * b.centerOfMass);
    // A sleeping body would make later steps cheaper than a race's and spoil the measurement.
    b.body->setActivationState(DISABLE_DEACTIVATION);
    b.body->setDamping(0.1f, 0.05f);  // about the cars' drag
    _impl->world->addRigidBody(b.body.get());
    _impl->bodies.push_back(std::move(b));
    return static_cast<int>(_impl->bodies.size()) - 1;
}

void BareBulletWorld::AddWheelProbe(int body, const glm::vec3& localPosition, float radius,
                                    float suspensionDistance, float spring, float damper) {
    Impl::Probe p{body,
                  ToBt(localPosition),
                  radius,
                  suspensionDistance,
                  spring,
                  damper,
                  std::make_unique<btSphereShape>(0.1f)};
    _impl->probes.push_back(std::move(p));
}

// The force stays in effect for later steps until it is set again. The index must be one
// AddBoxBody returned; it is not checked.
void BareBulletWorld::SetDriveForce(int body, float force) { _impl->bodies[body].drive = force; }

void BareBulletWorld::Step(float dt) {
    Impl& s = *_impl;
    for (const Impl::Probe& p : s.probes) {
        Impl::Body& b = s.bodies[p.body];
        btRigidBody& rb = *b.body;
        const btTransform object = rb.getWorldTransform() * b.centerOfMass.inverse();
        const btVector3 up = object.getBasis().getColumn(1);
        const btVector3 from = object * p.local;
        ProbeHit hit;
        float reach = p.travel + p.radius;
        if (s.probeKind == BareProbe::SphereSweep) {
            // The sphere's surface runs 0.1 ahead of its centre, so a sweep shorter by its radius
            // touches flat ground at the same depth as the ray.
            reach -= 0.1f;
            const btVector3 to = from - up * reach;
            NotOwnBody probe(&rb, from, to);
            s.world->convexSweepTest(p.sphere.get(), btTransform(btQuaternion::getIdentity(), from),
                                     btTransform(btQuaternion::getIdentity(), to), probe);
            hit = {probe.hasHit(), probe.m_closestHitFraction, probe.m_hitPointWorld,
                   probe.m_hitNormalWorld};
        } else {
            const btVector3 to = from - up * reach;
            RayNotOwnBody probe(&rb, from, to);
            s.world->rayTest(from, to, probe);
            hit = {probe.hasHit(), probe.m_closestHitFraction, probe.m_hitPointWorld,
                   probe.m_hitNormalWorld};
        }
        if (!hit.hit) continue;
        // Zero at full reach, and capped at the travel. With travel 0.2, radius 0.335 and flat
        // ground 0.435 below the mount, the ray gives 0.535 * (1 - 0.813) and the sweep 0.435 * (1
        // - 0.770), both about 0.1, which a 70000 spring turns into 7000 N.
        const float compression = std::min(reach * (1.0f - hit.fraction), p.travel);
        const btVector3 arm = hit.point - rb.getCenterOfMassPosition();
        // Positive while the body sinks towards the ground, so the damper then adds to the spring.
        // The clamp below keeps a fast rebound from pulling the car down.
        const float speed = -rb.getVelocityInLocalPoint(arm).dot(up);
        const float force = std::max(0.0f, p.spring * compression + p.damper * speed);
        rb.applyForce(hit.normal * force, arm);
        // Plain sideways grip, so the car keeps to its line like a tyre would.
        const btVector3 side = object.getBasis().getColumn(0);
        const float slide = rb.getVelocityInLocalPoint(arm).dot(side);
        rb.applyForce(side * (-kSideGrip * slide), arm);
    }
    for (Impl::Body& b : s.bodies) {
        const btVector3 forward = b.body->getWorldTransform().getBasis().getColumn(2);
        b.body->applyCentralForce(forward * b.drive);
    }
    // One substep of exactly dt; Bullet's default 1/60 s substep would not match a 0.02 s step.
    // Bullet clears the applied forces afterwards, which is why suspension and drive are applied
    // anew in each Step.
    s.world->stepSimulation(dt, 1, dt);
}

Pose BareBulletWorld::BodyPose(int body) const {
    const Impl::Body& b = _impl->bodies[body];
    return engine::physics::detail::ToPose(b.body->getWorldTransform() * b.centerOfMass.inverse());
}

}  // namespace bench
