#pragma once
// A handle to a scene object or component that reads as null once its target is
// destroyed. Every reference that can outlive its target is a Ref.
#include <memory>

#include "engine/core/object.h"

namespace engine {

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    T* Get() const { return (_token && _token->target) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset(T* target = nullptr) {
        _ptr = target;
        _token = target ? static_cast<const Object*>(target)->Token() : nullptr;
    }

  private:
    T* _ptr = nullptr;
    std::shared_ptr<LifeToken> _token;
};

}  // namespace engine
