/*
 * Stores each pose relative to the parent and derives the world pose from it. World setters
 * convert their input to local values through the parent, then mark the whole subtree dirty; the
 * world matrix is rebuilt on the next read, pulling in the parent's matrix first. World rotation
 * and scale are not cached but multiplied up the parent chain on each call. A child's _parent and
 * its parent's _children describe the same link and must change together.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"

namespace engine {

SM_DEFINE_COMPONENT(Transform) {}

// Visits the whole subtree even if it is already dirty: hasChanged may have been cleared while
// _worldDirty stayed set, and stopping early would leave it cleared.
void Transform::MarkDirty() {
    hasChanged = true;
    _worldDirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    _localRotation = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return EulerDegreesFromQuat(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(QuatFromEulerDegrees(d));
}

// The reference is to the cached matrix, whose contents change when a later read rebuilds it.
const glm::mat4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        // Scale acts first, then rotation, then translation: with position (1,0,0), scale 2 and no
        // rotation, the local point (1,0,0) lands at (3,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                          glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}
// Multiplies per axis and ignores rotation between the levels, so under a rotated, unevenly scaled
// parent it only approximates the real world scale.
glm::vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}
glm::vec3 Transform::eulerAngles() const { return EulerDegreesFromQuat(rotation()); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& r) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEulerDegrees(d)); }
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    // Both at once: the children below are marked once (a car's pose is set every step).
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * r : r);
    MarkDirty();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}
void Transform::Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(_localRotation * QuatFromEulerDegrees(eulerDegrees));
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before relinking; afterwards these calls would go through the
    // new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        // With the parent unrotated at (10,0,0) and scale 1, a world position of (12,0,0) becomes
        // local (2,0,0).
        _localPosition = _parent ? _parent->InverseTransformPoint(wp) : wp;
        _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * wr) : wr;
        glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        _localScale = ws / ps;
    }
    MarkDirty();
    gameObject().OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& v = _parent->_children;
    std::erase(v, this);
    // The size no longer counts this child: among four siblings, index 9 becomes 3, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// Goes down one level per name and takes the first child that matches, without trying a later
// sibling of the same name if the rest of the path fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child here; SceneLoader's parent loop check relies on that.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->_parent)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

}  // namespace engine
