#pragma once
// What a collision or trigger callback receives, seen from the receiving object.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider toward this one
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Collider* thisCollider = nullptr;
    // Velocity of the other body minus this one's, before the contact was resolved.
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace engine
