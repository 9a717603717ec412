#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the
// hierarchy itself (children in depth-first order).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
    SM_COMPONENT(Transform, Component)
  public:
    // Local pose.
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 forward() const;  // +Z
    glm::vec3 up() const;       // +Y
    glm::vec3 right() const;    // +X

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    void Translate(const glm::vec3& worldDelta);
    void Rotate(const glm::vec3& eulerDegrees);  // in local space
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world pose by default, as moving an object under another usually means.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children[static_cast<std::size_t>(index)]; }
    const std::vector<Transform*>& children() const { return _children; }
    // Room for `count` more children than it has now, so that parenting them later (pooled
    // effects that ride on a moving object) allocates nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(_children.size() + count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by a slash-separated path of names ("Body/Wheel FL").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    // Set whenever the world pose changes; whoever cares (physics) clears it.
    bool hasChanged = true;

  private:
    friend class Engine;
    void MarkDirty();
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable glm::mat4 _world{1.0f};
    mutable bool _worldDirty = true;
};

}  // namespace engine
