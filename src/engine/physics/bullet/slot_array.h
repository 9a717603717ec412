#pragma once
// Records addressed by (index, generation) handles. Each record lives on the heap, so
// pointers to it (Bullet keeps some) stay valid while it exists. Freed slots are reused
// last-freed first, which keeps slot order a pure function of the calls made.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine::physics::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

template <typename T>
class SlotArray {
  public:
    // Returns (index, generation) of the new record.
    std::pair<std::uint32_t, std::uint32_t> Add(std::unique_ptr<T> item) {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(_slots.size());
            _slots.emplace_back();
            // Every slot can be freed at once: freeing one later never grows the list.
            _free.reserve(_slots.capacity());
        }
        Slot& slot = _slots[index];
        slot.item = std::move(item);
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        return {index, slot.generation};
    }

    T* Get(std::uint32_t index, std::uint32_t generation) const {
        if (generation == 0 || index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[index];
        return slot.generation == generation ? slot.item.get() : nullptr;
    }
    T* At(std::uint32_t index) const {
        return index < _slots.size() ? _slots[index].item.get() : nullptr;
    }
    std::uint32_t GenerationAt(std::uint32_t index) const {
        return index < _slots.size() ? _slots[index].generation : 0;
    }
    void Remove(std::uint32_t index) {
        if (index >= _slots.size() || !_slots[index].item) return;
        _slots[index].item.reset();
        _free.push_back(index);
    }
    std::uint32_t SlotCount() const { return static_cast<std::uint32_t>(_slots.size()); }

  private:
    struct Slot {
        std::unique_ptr<T> item;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

}  // namespace engine::physics::detail
