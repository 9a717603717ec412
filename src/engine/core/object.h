#pragma once
// Base of everything that lives in a scene. Each object owns a life token that
// Ref<T> handles share; destroying the object clears the token so every Ref reads
// null afterwards, however long it is kept.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

struct LifeToken {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    // True from the moment Destroy was called (the object may still exist until the
    // end of the frame).
    bool IsDestroyPending() const { return _destroyPending; }
    bool IsDestroyed() const { return _token->target == nullptr; }
    const std::shared_ptr<LifeToken>& Token() const { return _token; }

  protected:
    // Called when the object is really torn down: Refs read null from here on.
    void ReleaseToken() { _token->target = nullptr; }

  private:
    friend class Engine;
    friend class GameObject;
    std::shared_ptr<LifeToken> _token;
    std::uint64_t _instanceId;
    bool _destroyPending = false;
};

}  // namespace engine
