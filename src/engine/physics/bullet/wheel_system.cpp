#include "engine/physics/bullet/wheel_system.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/bullet_hooks.h"
#include "engine/physics/bullet/hit_resolver.h"
#include "engine/physics/bullet/sphere_sweep.h"

namespace engine::physics::detail {
namespace {

constexpr float kDegrees = 57.29577951308232f;
// Slip denominators never go below this speed, so slips stay finite at a standstill.
constexpr float kSlipSpeedFloor = 0.1f;
constexpr int kTyrePasses = 8;
// The static hold of a parked tyre is whole up to this contact-patch speed (m/s) and gone
// above the second: well under any speed a driven car passes through for long, well over
// the creep a slip curve leaves at a standstill.
constexpr float kHoldFullSpeed = 0.15f;
constexpr float kHoldEndSpeed = 0.5f;
const btVector3 kLocalUp(0.0f, 1.0f, 0.0f);

float Sanitized(float value) { return std::isfinite(value) ? value : 0.0f; }

WheelDesc Checked(WheelDesc d) {
    d.radius = std::max(d.radius, 0.01f);
    d.mass = std::max(d.mass, 0.01f);
    d.dampingRate = std::max(d.dampingRate, 0.0f);
    d.suspensionDistance = std::max(d.suspensionDistance, 0.0f);
    d.spring = std::max(d.spring, 0.0f);
    d.damper = std::max(d.damper, 0.0f);
    d.targetPosition = std::clamp(d.targetPosition, 0.0f, 1.0f);
    d.castRadius = std::clamp(d.castRadius, 0.005f, d.radius);
    return d;
}

// Finds the nearest solid ground under a wheel, leaving out its own car and triggers.
class GroundProbe : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    GroundProbe(const WorldState& state, std::uint32_t ownBody, std::uint32_t layerMask,
                const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), _s(state), _ownBody(ownBody), _mask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* tag = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!tag || tag->trigger) return false;
        if (tag->ownerBody == _ownBody) return false;
        return (tag->layerBits & _mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        const ResolvedHit hit = ResolveHit(_s, result.m_hitCollisionObject, result.m_localShapeInfo,
                                           result.m_hitPointLocal);
        if (!hit.collider || (LayerBit(hit.collider->desc.layer) & _mask) == 0)
            return m_closestHitFraction;
        collider = hit.collider;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    ColliderRecord* collider = nullptr;

  private:
    const WorldState& _s;
    std::uint32_t _ownBody;
    std::uint32_t _mask;
};

btVector3 PointVelocity(const btRigidBody& rb, const btVector3& point) {
    return rb.getVelocityInLocalPoint(point - rb.getCenterOfMassPosition());
}

// How much of the static hold a tyre has at this patch speed: 1 when all but still, easing
// to 0 so that nothing jolts as the car gets going or comes to rest.
float HoldShare(float patchSpeed) {
    if (patchSpeed <= kHoldFullSpeed) return 1.0f;
    if (patchSpeed >= kHoldEndSpeed) return 0.0f;
    const float s = (kHoldEndSpeed - patchSpeed) / (kHoldEndSpeed - kHoldFullSpeed);
    return s * s * (3.0f - 2.0f * s);
}

// The most grip the curve ever gives, as a share of the load.
float PeakGrip(const WheelFrictionCurve& curve) {
    return std::max(std::fabs(curve.extremumValue), std::fabs(curve.asymptoteValue)) *
           std::fabs(curve.stiffness);
}

}  // namespace

WheelSystem::WheelSystem(WorldState& state) : _s(state) {
    _contacts.reserve(16);
    _rows.reserve(48);
}

WheelHandle WheelSystem::Create(BodyRecord& body, const WheelDesc& desc) {
    auto record = std::make_unique<WheelRecord>();
    record->body = body.slot;
    record->desc = Checked(desc);
    record->probe = std::make_unique<btSphereShape>(record->desc.castRadius);
    const auto [slot, generation] = _s.wheels.Add(std::move(record));
    _s.wheels.At(slot)->slot = slot;
    body.wheels.push_back(slot);
    UpdateSprungMasses(body);
    // Growing here keeps the step itself from ever allocating for a new wheel.
    _contacts.reserve(std::max<std::size_t>(_contacts.capacity(), body.wheels.size()));
    _rows.reserve(std::max<std::size_t>(_rows.capacity(), 3 * body.wheels.size()));
    return WheelHandle{slot, generation};
}

void WheelSystem::Destroy(WheelRecord& wheel) {
    if (BodyRecord* body = _s.bodies.At(wheel.body)) {
        auto& list = body->wheels;
        list.erase(std::remove(list.begin(), list.end(), wheel.slot), list.end());
        body->sprungMassDirty = true;
    }
    _s.wheels.Remove(wheel.slot);
}

void WheelSystem::SetDesc(WheelRecord& wheel, const WheelDesc& desc) {
    wheel.desc = Checked(desc);
    wheel.probe = std::make_unique<btSphereShape>(wheel.desc.castRadius);
    wheel.compression = std::min(wheel.compression, wheel.desc.suspensionDistance);
    if (BodyRecord* body = _s.bodies.At(wheel.body)) UpdateSprungMasses(*body);
}

Pose WheelSystem::WorldPose(const WheelRecord& wheel) const {
    const BodyRecord* body = _s.bodies.At(wheel.body);
    const btTransform object = body->ObjectTransform();
    const WheelDesc& d = wheel.desc;
    const btVector3 centre =
        ToBt(d.localPosition) - kLocalUp * (d.suspensionDistance - wheel.compression);
    const btQuaternion steer(kLocalUp, wheel.steerDegrees / kDegrees);
    const btQuaternion roll(btVector3(1.0f, 0.0f, 0.0f), wheel.spinAngle);
    return Pose{ToGlm(object * centre), ToGlm(object.getRotation() * steer * roll)};
}

void WheelSystem::Simulate(float dt) {
    const std::uint32_t count = _s.bodies.SlotCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        BodyRecord* body = _s.bodies.At(i);
        if (body && body->active && !body->wheels.empty()) SimulateBody(*body, dt);
    }
}

// The share of the body's weight each wheel carries at rest: the smallest set of masses
// that adds up to the body's mass and balances about the centre of mass.
void WheelSystem::UpdateSprungMasses(BodyRecord& body) {
    body.sprungMassDirty = false;
    const std::size_t n = body.wheels.size();
    const btVector3 centre = body.massFrame.getOrigin();
    // Rows of A: 1, x, z per wheel; solve (A A^T) y = (M, 0, 0), masses = A^T y.
    double s[3][3] = {};
    for (std::uint32_t slot : body.wheels) {
        const WheelRecord* w = _s.wheels.At(slot);
        const double row[3] = {1.0, w->desc.localPosition.x - centre.x(),
                               w->desc.localPosition.z - centre.z()};
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) s[a][b] += row[a] * row[b];
    }
    const double det = s[0][0] * (s[1][1] * s[2][2] - s[1][2] * s[2][1]) -
                       s[0][1] * (s[1][0] * s[2][2] - s[1][2] * s[2][0]) +
                       s[0][2] * (s[1][0] * s[2][1] - s[1][1] * s[2][0]);
    std::vector<double> masses;  // a rare rebuild, not part of a steady step
    masses.assign(n, body.mass / static_cast<double>(n));
    if (std::fabs(det) > 1e-9) {
        // y = S^-1 (M, 0, 0): the first column of the inverse, times M.
        const double y0 = (s[1][1] * s[2][2] - s[1][2] * s[2][1]) / det * body.mass;
        const double y1 = -(s[1][0] * s[2][2] - s[1][2] * s[2][0]) / det * body.mass;
        const double y2 = (s[1][0] * s[2][1] - s[1][1] * s[2][0]) / det * body.mass;
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const WheelRecord* w = _s.wheels.At(body.wheels[i]);
            const double m = y0 + y1 * (w->desc.localPosition.x - centre.x()) +
                             y2 * (w->desc.localPosition.z - centre.z());
            masses[i] = std::max(m, 0.0);
            sum += masses[i];
        }
        if (sum > 0.0) {
            for (double& m : masses) m *= body.mass / sum;
        } else {
            masses.assign(n, body.mass / static_cast<double>(n));
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        _s.wheels.At(body.wheels[i])->sprungMass = static_cast<float>(masses[i]);
}

void WheelSystem::Probe(const BodyRecord& body, WheelRecord& wheel, Contact& contact) {
    const WheelDesc& d = wheel.desc;
    const btTransform object = body.ObjectTransform();
    const btVector3 attach = object * ToBt(d.localPosition);
    const btVector3 up = object.getBasis() * kLocalUp;
    const btScalar reach = std::max(d.suspensionDistance + d.radius - d.castRadius, 1e-3f);
    const btVector3 end = attach - up * reach;

    GroundProbe probe(_s, body.slot, d.layerMask, attach, end);
    SweepSphere(_s.scene.World(), *wheel.probe, attach, end, probe);
    contact.wheel = &wheel;
    contact.up = up;
    contact.grounded = probe.hasHit() && probe.collider != nullptr;
    wheel.grounded = contact.grounded;
    if (!contact.grounded) {
        wheel.compression = 0.0f;
        wheel.hit = WheelGroundHit{};
        return;
    }
    wheel.compression =
        std::clamp(reach * (1.0f - probe.m_closestHitFraction), 0.0f, d.suspensionDistance);
    btVector3 normal = probe.m_hitNormalWorld;
    normal = normal.length2() > 1e-12f ? normal.normalized() : up;
    if (normal.dot(up) < 0.0f) normal = -normal;

    const btQuaternion steer(kLocalUp, wheel.steerDegrees / kDegrees);
    const btVector3 steeredForward = object.getBasis() * quatRotate(steer, btVector3(0, 0, 1));
    btVector3 forward = steeredForward - normal * steeredForward.dot(normal);
    if (forward.length2() < 1e-8f) {
        const btVector3 steeredRight = object.getBasis() * quatRotate(steer, btVector3(1, 0, 0));
        forward = steeredRight.cross(normal);
    }
    forward.normalize();
    contact.forward = forward;
    contact.side = normal.cross(forward);
    contact.normal = normal;
    contact.point = probe.m_hitPointWorld;
    const btScalar appHeight =
        d.suspensionDistance * (1.0f - d.targetPosition) + d.radius - d.forceAppPointDistance;
    contact.appPoint = object * (ToBt(d.localPosition) - kLocalUp * appHeight);

    ColliderRecord* ground = probe.collider;
    contact.groundBody = nullptr;
    contact.groundVelocity.setZero();
    if (BodyRecord* groundBody = _s.bodies.At(ground->body)) {
        if (groundBody->type != BodyType::Static)
            contact.groundVelocity = PointVelocity(*groundBody->rigidBody, contact.point);
        if (groundBody->type == BodyType::Dynamic) contact.groundBody = groundBody;
    }
    wheel.hit.point = ToGlm(contact.point);
    wheel.hit.normal = ToGlm(normal);
    wheel.hit.forwardDir = ToGlm(contact.forward);
    wheel.hit.sidewaysDir = ToGlm(contact.side);
    wheel.hit.collider = _s.ColliderHandleOf(ground->slot);
    wheel.hit.body = _s.BodyHandleOf(ground->body);
    wheel.hit.colliderUserValue = ground->desc.userValue;
}

void WheelSystem::SimulateBody(BodyRecord& body, float dt) {
    if (body.sprungMassDirty) UpdateSprungMasses(body);
    btRigidBody& rb = *body.rigidBody;
    const bool dynamic = body.type == BodyType::Dynamic && rb.isActive();
    const btVector3 centre = rb.getCenterOfMassPosition();
    const btVector3 gravity = dynamic ? rb.getGravity() : btVector3(0.0f, 0.0f, 0.0f);

    _contacts.clear();
    for (std::uint32_t slot : body.wheels) {
        WheelRecord& wheel = *_s.wheels.At(slot);
        _contacts.emplace_back();
        Contact& contact = _contacts.back();
        Probe(body, wheel, contact);
        const WheelDesc& d = wheel.desc;

        // Spin under motor and bearing drag (implicit, so any damping rate is stable),
        // then the brake, which only ever pulls toward a standstill.
        contact.inertia = 0.5f * d.mass * d.radius * d.radius;
        const float motor = Sanitized(wheel.motorTorque);
        const float brake = wheel.brakeTorque > 0.0f ? wheel.brakeTorque : 0.0f;
        float spin = (wheel.spin + dt * motor / contact.inertia) /
                     (1.0f + dt * d.dampingRate / contact.inertia);
        const float brakeStep = dt * (brake / contact.inertia);
        if (std::fabs(spin) <= brakeStep) {
            contact.locked = true;
            contact.brakeLeft = brakeStep - std::fabs(spin);
            spin = 0.0f;
        } else {
            contact.locked = false;
            contact.brakeLeft = 0.0f;
            spin -= std::copysign(brakeStep, spin);
        }
        contact.spin = spin;
        if (!contact.grounded) continue;

        // Suspension: the sprung weight plus a spring about the target position, so the car
        // rests at the target whatever the spring rate. The ground pushes back along its
        // normal, so a car leaning on its springs does not roll away on level ground.
        const btVector3 attach = body.ObjectTransform() * ToBt(d.localPosition);
        const btVector3 relative = PointVelocity(rb, attach) - contact.groundVelocity;
        const float compressionSpeed = -relative.dot(contact.up);
        const float weight = wheel.sprungMass * std::max(0.0f, -gravity.dot(contact.normal));
        const float springForce =
            weight + d.spring * (wheel.compression - d.targetPosition * d.suspensionDistance);
        float damperForce = d.damper * compressionSpeed;
        // A damper stronger than one step can carry would flip the motion and grow.
        const float damperLimit = wheel.sprungMass * std::fabs(compressionSpeed) / dt;
        damperForce = std::clamp(damperForce, -damperLimit, damperLimit);
        contact.load = std::max(0.0f, springForce + damperForce);
        wheel.hit.force = contact.load;
        if (dynamic && contact.load > 0.0f) {
            const btVector3 push = contact.normal * contact.load;
            rb.applyForce(push, contact.appPoint - centre);
            if (contact.groundBody) {
                btRigidBody& ground = *contact.groundBody->rigidBody;
                ground.applyForce(-push, contact.point - ground.getCenterOfMassPosition());
                ground.activate(true);
            }
        }
    }

    SolveTyres(body, dt);

    for (Contact& contact : _contacts) {
        WheelRecord& wheel = *contact.wheel;
        float spin = contact.spin;
        if (contact.locked && std::fabs(spin) > 0.0f) {
            // The tyre tugs on a locked wheel; the brake's spare torque holds it.
            const float held = std::min(std::fabs(spin), contact.brakeLeft);
            spin -= std::copysign(held, spin);
        }
        wheel.spin = spin;
        wheel.spinAngle = std::fmod(wheel.spinAngle + spin * dt, 6.2831853f);
    }
}

void WheelSystem::SolveTyres(BodyRecord& body, float dt) {
    btRigidBody& rb = *body.rigidBody;
    const bool dynamic = body.type == BodyType::Dynamic && rb.isActive();
    const btVector3 centre = rb.getCenterOfMassPosition();
    const btScalar inverseMass = dynamic ? rb.getInvMass() : 0.0f;
    const btMatrix3x3& inverseInertia = rb.getInvInertiaTensorWorld();
    // The velocity the body would have at the end of this step from the forces known so
    // far (gravity, suspension, the caller's); the tyres work against that.
    btVector3 v = rb.getLinearVelocity() + rb.getTotalForce() * (inverseMass * dt);
    btVector3 w = rb.getAngularVelocity() +
                  (dynamic ? inverseInertia * rb.getTotalTorque() * dt : btVector3(0, 0, 0));

    // A car under power must be free to pull away: its undriven wheels then roll freely.
    bool driven = false;
    for (const Contact& c : _contacts) driven = driven || Sanitized(c.wheel->motorTorque) != 0.0f;

    _rows.clear();
    for (int i = 0; i < static_cast<int>(_contacts.size()); ++i) {
        Contact& c = _contacts[i];
        if (!c.grounded) continue;
        WheelRecord& wheel = *c.wheel;
        const WheelDesc& d = wheel.desc;
        const btVector3 atContact = v + w.cross(c.point - centre) - c.groundVelocity;
        const float forwardSpeed = atContact.dot(c.forward);
        const float sideSpeed = atContact.dot(c.side);
        const float denominator = std::max(std::fabs(forwardSpeed), kSlipSpeedFloor);
        wheel.hit.forwardSlip = (c.spin * d.radius - forwardSpeed) / denominator;
        wheel.hit.sidewaysSlip = std::atan2(sideSpeed, denominator);
        if (!dynamic) continue;

        const btScalar loadImpulse = c.load * dt;
        const btVector3 arm = c.appPoint - centre;
        const float hold =
            HoldShare(std::sqrt(forwardSpeed * forwardSpeed + sideSpeed * sideSpeed));
        const bool freeWheel = !c.locked && Sanitized(wheel.motorTorque) == 0.0f && !driven;
        for (int k = 0; k < 3; ++k) {
            TyreRow row;
            row.contact = i;
            row.forward = k != 1;
            row.holdsPatch = k == 2;
            if (row.holdsPatch && (!freeWheel || hold <= 0.0f)) continue;
            row.direction = row.forward ? c.forward : c.side;
            row.arm = arm;
            row.angular = inverseInertia * arm.cross(row.direction);
            btScalar mass = inverseMass + arm.cross(row.direction).dot(row.angular);
            if (row.forward && !c.locked && !row.holdsPatch)
                mass += d.radius * d.radius / c.inertia;
            row.inverseMass = mass;
            const WheelFrictionCurve& curve = row.forward ? d.forwardFriction : d.sidewaysFriction;
            const btScalar holdLimit = hold * PeakGrip(curve) * loadImpulse;
            if (row.holdsPatch) {
                row.limit = holdLimit;
            } else {
                const float slip = row.forward ? wheel.hit.forwardSlip : wheel.hit.sidewaysSlip;
                row.limit = std::fabs(curve.Evaluate(slip)) * loadImpulse;
                // Sideways, and along a locked wheel, the curve's row already pushes the patch
                // to a stop: the hold only lifts its limit.
                if (!row.forward || c.locked) row.limit = std::max(row.limit, holdLimit);
            }
            _rows.push_back(row);
        }
    }

    for (int pass = 0; pass < kTyrePasses; ++pass) {
        for (TyreRow& row : _rows) {
            Contact& c = _contacts[row.contact];
            if (row.limit <= 0.0f || row.inverseMass <= 0.0f) continue;
            const btScalar speed = (v + w.cross(row.arm) - c.groundVelocity).dot(row.direction);
            // Forward: the tyre's slip speed (wheel surface minus ground); sideways: the
            // sliding speed. Either way the impulse drives it toward zero.
            const btScalar error =
                row.forward && !row.holdsPatch ? c.spin * c.wheel->desc.radius - speed : -speed;
            const btScalar total =
                std::clamp(row.impulse + error / row.inverseMass, -row.limit, row.limit);
            const btScalar delta = total - row.impulse;
            row.impulse = total;
            v += row.direction * (delta * inverseMass);
            w += row.angular * delta;
            if (row.forward && !c.locked && !row.holdsPatch)
                c.spin -= delta * c.wheel->desc.radius / c.inertia;
        }
    }

    for (const TyreRow& row : _rows) {
        if (row.impulse == 0.0f) continue;
        const Contact& c = _contacts[row.contact];
        const btVector3 force = row.direction * (row.impulse / dt);
        rb.applyForce(force, row.arm);
        if (c.groundBody) {
            btRigidBody& ground = *c.groundBody->rigidBody;
            ground.applyForce(-force, c.point - ground.getCenterOfMassPosition());
        }
        if (row.forward && c.locked && !row.holdsPatch) {
            // What the ground does to a locked wheel, for the brake to hold or give way to.
            _contacts[row.contact].spin -= row.impulse * c.wheel->desc.radius / c.inertia;
        }
    }
}

}  // namespace engine::physics::detail
