#include "game/world/booster_spline.h"

#include "engine/anim/spline.h"
#include "engine/base/maths.h"
#include "engine/physics/components/rigidbody.h"
#include "game/world/inert_piece.h"

SM_DEFINE_COMPONENT(BoosterSpline) {}

namespace {

// The rotation whose forward axis is `forward`, keeping `upHint` as up as far as it can.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& upHint) {
    glm::vec3 right = glm::cross(upHint, forward);
    if (glm::length(right) < 1e-5f) right = glm::cross(glm::vec3(0, 1, 0), forward);
    if (glm::length(right) < 1e-5f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

}  // namespace

void BoosterSpline::Awake() {
    _spline.Reset(gameObject().GetComponentInChildren<engine::Spline>(true));
    if (!_spline) ReportInertPiece(*this, "curve (a Spline among its children)");
}

glm::vec3 BoosterSpline::Forward(const glm::vec3& worldPoint) const {
    const engine::Spline* spline = _spline.Get();
    if (!spline) return glm::vec3(0.0f);
    // Into the curve's frame and the tangent back out of it, so a turned or scaled
    // booster pushes along its curve as placed.
    const Transform& frame = spline->transform();
    const engine::SplineSample s = spline->Project(frame.InverseTransformPoint(worldPoint));
    if (s.index < 0) return glm::vec3(0.0f);
    const glm::vec3 world = frame.TransformDirection(s.tangent);
    const float length = glm::length(world);
    return length > 1e-6f ? world / length : glm::vec3(0.0f);
}

void BoosterSpline::OnBoost(engine::Rigidbody& rigidbody) {
    if (!_spline) return;
    const glm::vec3 u = rigidbody.velocity();
    const float speed = glm::length(u);
    const glm::vec3 dir = Forward(rigidbody.position() + u * 0.1f);
    rigidbody.AddForce(dir * _boostPower, engine::ForceMode::Acceleration);
    // The acceleration lands in the coming step, so the velocity read back is still u.
    const glm::vec3 v = rigidbody.velocity();
    rigidbody.SetVelocity(v + (dir * speed - v) * 0.1f);
    Transform& body = rigidbody.transform();
    const glm::vec3 f = body.forward();
    const glm::vec3 turned = f + (dir - f) * 0.1f;
    if (glm::length(turned) > 1e-6f)
        rigidbody.SetRotation(LookRotation(glm::normalize(turned), body.up()));
}
