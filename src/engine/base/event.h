#pragma once
// A list of callbacks with add and remove. Raising is safe while handlers add or
// remove themselves (or others): a handler removed during a raise is not called
// afterwards, one added during a raise waits for the next raise.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns a handle for Remove. An owner pointer lets a component remove all of
    // its handlers at once.
    EventHandle Add(Handler handler, const void* owner = nullptr) {
        EventHandle h = ++_nextHandle;
        _entries.push_back({h, owner, std::move(handler), true});
        return h;
    }
    void Remove(EventHandle handle) {
        for (auto& e : _entries)
            if (e.handle == handle) e.live = false;
        Compact();
    }
    void RemoveOwner(const void* owner) {
        if (!owner) return;
        for (auto& e : _entries)
            if (e.owner == owner) e.live = false;
        Compact();
    }
    void Clear() {
        for (auto& e : _entries) e.live = false;
        Compact();
    }
    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.live; }));
    }

    void Raise(Args... args) {
        ++_raising;
        const std::size_t n = _entries.size();  // handlers added now wait for the next raise
        for (std::size_t i = 0; i < n && i < _entries.size(); ++i) {
            if (!_entries[i].live) continue;
            // Copy: the handler may remove itself and the vector may grow meanwhile.
            Handler h = _entries[i].handler;
            h(args...);
        }
        --_raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

  private:
    struct Entry {
        EventHandle handle;
        const void* owner;
        Handler handler;
        bool live;
    };
    void Compact() {
        if (_raising > 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.live; });
    }
    std::vector<Entry> _entries;
    EventHandle _nextHandle = 0;
    int _raising = 0;
};

}  // namespace engine
