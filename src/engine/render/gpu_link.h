#pragma once
// What a resource remembers of its copy on a graphics device. Resources are plain
// CPU objects that work with no device at all (the null renderer, tools, tests); the
// device that first draws one makes the GPU copy and records it here. Copying a
// resource copies its CPU data only: the copy gets its own GPU copy when drawn.
#include <cstdint>
#include <memory>

namespace engine::render {
class Texture;
}

namespace engine::render::detail {

// The device side that owns GPU copies. Released slots are freed the next time the
// device's context is current, so a resource may die at any moment.
class GpuStore {
  public:
    virtual ~GpuStore() = default;
    virtual void Release(std::uint32_t slot) = 0;
    // Reads a render target's colour image into `into` (sized to match).
    virtual bool ReadTarget(std::uint32_t slot, Texture& into) = 0;
};

struct GpuLink {
    std::weak_ptr<GpuStore> store;
    std::uint32_t slot = 0;     // 0: no GPU copy
    std::uint64_t version = 0;  // resource version the GPU copy holds

    GpuLink() = default;
    GpuLink(const GpuLink&) {}
    GpuLink& operator=(const GpuLink& other) {
        if (this != &other) Reset();
        return *this;
    }
    GpuLink(GpuLink&& other) noexcept
        : store(std::move(other.store)), slot(other.slot), version(other.version) {
        other.slot = 0;
    }
    GpuLink& operator=(GpuLink&& other) noexcept {
        if (this != &other) {
            Reset();
            store = std::move(other.store);
            slot = other.slot;
            version = other.version;
            other.slot = 0;
        }
        return *this;
    }
    ~GpuLink() { Reset(); }

    void Reset() {
        if (slot != 0) {
            if (auto s = store.lock()) s->Release(slot);
        }
        slot = 0;
        version = 0;
        store.reset();
    }
};

// The devices reach the private parts of resources through this one door.
struct GpuAccess;

}  // namespace engine::render::detail
