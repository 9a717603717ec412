/*
 * Stores a callable of any suitable type in a fixed buffer, next to a pointer to a static table of
 * functions that call, move, copy and destroy it. The constructor picks the table: InlineOps when
 * the object itself sits in the buffer, BoxedOps when the buffer holds just a pointer to it on the
 * heap. Later operations go through the table, so the wrapper need not know the stored type. A
 * null table pointer means empty, and the buffer is then not read.
 */
#pragma once
// A std::function that keeps callables of up to `Capacity` bytes inside itself. The
// tween scheduler wraps each getter and setter it is given (themselves std::functions,
// 32 bytes) in a converting callable; std::function's own room is 16 bytes, so every
// tween would go to the heap twice. Bigger callables still work, on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
template <typename T>
inline constexpr bool IsStdFunction = false;
template <typename S>
inline constexpr bool IsStdFunction<std::function<S>> = true;
}  // namespace detail

template <typename Signature, std::size_t Capacity = 48>
class InplaceFunction;

template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
  public:
    InplaceFunction() noexcept = default;
    InplaceFunction(std::nullptr_t) noexcept {}

    // Leaving out InplaceFunction itself keeps this template from winning over the copy
    // constructor for a non-const source and wrapping the wrapper.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InplaceFunction> &&
                                          std::is_invocable_r_v<R, D&, Args...>>>
    InplaceFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> ||
                      detail::IsStdFunction<D>) {
            // Leaves _ops null, so the wrapper is empty too instead of testing true and failing
            // inside the call.
            if (!static_cast<bool>(f)) return;  // an empty std::function or null pointer
        }
        if constexpr (Fits<D>) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
            _ops = &InlineOps<D>::table;
        } else {
            *reinterpret_cast<D**>(_storage) = new D(std::forward<F>(f));
            _ops = &BoxedOps<D>::table;
        }
    }

    InplaceFunction(const InplaceFunction& other) : _ops(other._ops) {
        if (_ops) _ops->copy(other._storage, _storage);
    }
    InplaceFunction(InplaceFunction&& other) noexcept : _ops(other._ops) {
        if (_ops) _ops->move(other._storage, _storage);
        // The table's move has already ended or taken over the source's object, so the source must
        // forget it or its destructor would destroy it again.
        other._ops = nullptr;
    }
    InplaceFunction& operator=(const InplaceFunction& other) {
        if (this != &other) {
            // Copying may throw, so it is done aside first: on an exception this object still
            // holds its old callable. The move that follows cannot throw.
            InplaceFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            // The old callable has to go first because the new one is built in the same buffer.
            Reset();
            _ops = other._ops;
            if (_ops) _ops->move(other._storage, _storage);
            other._ops = nullptr;
        }
        return *this;
    }
    InplaceFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InplaceFunction() { Reset(); }

    // Also works on itself: held takes the callable out, the middle assignment does nothing, and
    // the last one puts it back.
    void swap(InplaceFunction& other) noexcept {
        InplaceFunction held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->call(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);
        void (*copy)(const void* from, void* to);
        void (*destroy)(void*);
    };

    // A move that may throw rules out the buffer because the wrapper's own move is noexcept; on
    // the heap only a pointer changes hands. With the default 48 bytes, a 32-byte std::function
    // fits, while a 56-byte lambda is boxed.
    template <typename D>
    static constexpr bool Fits =
        sizeof(D) <= Capacity &&
        alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

    template <typename D>
    struct InlineOps {
        static D& Of(void* p) { return *std::launder(static_cast<D*>(p)); }
        static R Call(void* p, Args&&... args) {
            return std::invoke(Of(p), std::forward<Args>(args)...);
        }
        static void Move(void* from, void* to) {
            ::new (to) D(std::move(Of(from)));
            Of(from).~D();
        }
        static void Copy(const void* from, void* to) {
            ::new (to) D(*std::launder(static_cast<const D*>(from)));
        }
        static void Destroy(void* p) { Of(p).~D(); }
        static constexpr Ops table{&Call, &Move, &Copy, &Destroy};
    };

    template <typename D>
    struct BoxedOps {
        static D*& Of(void* p) { return *static_cast<D**>(p); }
        static R Call(void* p, Args&&... args) {
            return std::invoke(*Of(p), std::forward<Args>(args)...);
        }
        // The heap object keeps its address; no constructor of D runs, so this cannot throw.
        static void Move(void* from, void* to) {
            *static_cast<D**>(to) = Of(from);
            Of(from) = nullptr;
        }
        static void Copy(const void* from, void* to) {
            *static_cast<D**>(to) = new D(**static_cast<D* const*>(from));
        }
        static void Destroy(void* p) { delete Of(p); }
        static constexpr Ops table{&Call, &Move, &Copy, &Destroy};
    };

    void Reset() noexcept {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }

    // Never smaller than a pointer, so that a Capacity of 4, for example, still has room for the
    // boxed form.
    alignas(std::max_align_t) unsigned char _storage[Capacity < sizeof(void*) ? sizeof(void*)
                                                                              : Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
