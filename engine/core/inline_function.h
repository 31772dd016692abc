/*
 * Erases the type of a callable by pairing a raw byte buffer with a pointer to a static table of
 * four functions, one table per callable type. The converting constructor chooses the placement,
 * buffer or heap, and sets the table; from then on calls, copies, moves and destruction go through
 * it without knowing the type. A null table pointer is the only mark of emptiness, and the
 * buffer's bytes have no meaning then. A path that gives up its callable must therefore clear the
 * pointer.
 */
#pragma once
// InlineFunction<R(Args...)>: std::function's job with room inside for callables of up to
// kInlineBytes (48 bytes: a lambda holding two references to objects, or a std::function), so
// that keeping a callback allocates nothing; larger callables go to the heap. Copying copies
// the callable; moving moves it into the new place. An empty std::function or function pointer
// makes an empty InlineFunction; calling an empty one throws std::bad_function_call.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature>
class InlineFunction;

template <class R, class... Args>
class InlineFunction<R(Args...)> {
 public:
  static constexpr std::size_t kInlineBytes = 48;

  InlineFunction() noexcept = default;
  InlineFunction(std::nullptr_t) noexcept {}
  template <class F, class Callable = std::decay_t<F>>
    requires(!std::is_same_v<Callable, InlineFunction> && std::is_invocable_r_v<R, Callable&, Args...>)
  InlineFunction(F&& f) {  // NOLINT: converts like std::function
    if constexpr (std::is_pointer_v<Callable> || std::is_member_pointer_v<Callable> ||
                  requires(const Callable& c) { c == nullptr; }) {
      // Leaving here keeps ops_ null, so a wrapper around nothing tests as empty itself.
      if (f == nullptr) return;
    }
    if constexpr (kFitsInside<Callable>) {
      ::new (static_cast<void*>(storage_)) Callable(std::forward<F>(f));
    } else {
      *reinterpret_cast<Callable**>(storage_) = new Callable(std::forward<F>(f));
    }
    ops_ = &kOps<Callable>;
  }

  InlineFunction(const InlineFunction& other) {
    if (other.ops_) other.ops_->copy(other.storage_, storage_);
    ops_ = other.ops_;
  }
  InlineFunction(InlineFunction&& other) noexcept {
    if (other.ops_) other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) {
      // The copy may throw, so it is made before the old callable is touched; the move that
      // follows cannot throw.
      InlineFunction copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    // Without this test, Reset would destroy the very callable that is about to be moved.
    if (this != &other) {
      Reset();
      if (other.ops_) other.ops_->move(other.storage_, storage_);
      ops_ = std::exchange(other.ops_, nullptr);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  ~InlineFunction() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

  // The held callable runs as non-const, so a mutable lambda can change its state even through a
  // const InlineFunction.
  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to) noexcept;  // leaves from destroyed
    void (*destroy)(void*) noexcept;
  };

  // Nothrow moves are demanded because the move operation is noexcept. A 48-byte callable can stay
  // inside; a 56-byte one leaves only its pointer in the buffer.
  template <class C>
  static constexpr bool kFitsInside = sizeof(C) <= kInlineBytes && alignof(C) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_move_constructible_v<C>;

  template <class C>
  static C& Held(void* storage) {
    if constexpr (kFitsInside<C>)
      return *std::launder(reinterpret_cast<C*>(storage));
    else
      return **reinterpret_cast<C**>(storage);
  }

  // The table holds a copy function, so C must be copyable even if no copy is ever made; a lambda
  // that captured a unique_ptr does not compile here.
  template <class C>
  static constexpr Ops kOps{
      [](void* s, Args&&... args) -> R { return std::invoke(Held<C>(s), std::forward<Args>(args)...); },
      [](const void* from, void* to) {
        const C& c = Held<C>(const_cast<void*>(from));
        if constexpr (kFitsInside<C>)
          ::new (to) C(c);
        else
          *reinterpret_cast<C**>(to) = new C(c);
      },
      [](void* from, void* to) noexcept {
        if constexpr (kFitsInside<C>) {
          C& c = Held<C>(from);
          ::new (to) C(std::move(c));
          // The source ends here, and the caller nulls its ops_ so that the destructor does not
          // run twice.
          c.~C();
        } else {
          *reinterpret_cast<C**>(to) = *reinterpret_cast<C**>(from);
        }
      },
      [](void* s) noexcept {
        if constexpr (kFitsInside<C>)
          Held<C>(s).~C();
        else
          delete *reinterpret_cast<C**>(s);
      },
  };

  void Reset() noexcept {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace Engine
