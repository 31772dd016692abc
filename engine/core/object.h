#pragma once
// Base of scene objects and components, and Ref<T>: a reference that reads as null once its
// object is destroyed. A stale Ref never reaches another object that reused the memory.
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "engine/core/pooled_memory.h"

namespace Engine {

class Object;

// Shared by an object and every Ref to it; the pointer is cleared when the object dies. Lives of
// objects made one after another share a cache line (object.cpp).
struct ObjectLife {
  Object* object = nullptr;
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  // A unique id for the run, never reused.
  long long InstanceId() const { return instanceId_; }
  // True once Destroy was called; the object itself goes at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  // Objects and components live in PooledMemory: making them in steady play allocates nothing.
  static void* operator new(std::size_t size) { return PooledMemory::Allocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { PooledMemory::Free(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

 protected:
  Object();

 private:
  friend class Scene;
  friend class GameObject;
  std::shared_ptr<ObjectLife> life_;
  long long instanceId_;
  bool destroyPending_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object) {
    if (object) life_ = static_cast<const Object*>(object)->Life();
  }
  Ref(T& object) : Ref(&object) {}
  // A pointer into an object that is no T itself (an interface the object implements): the
  // reference reads as null once the owner dies.
  Ref(T* pointer, const Object& owner) : life_(pointer ? owner.Life() : nullptr), ptr_(pointer) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.LifeHandle()), ptr_(other.Unchecked()) {}

  T* Get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }

  // Casts to a derived or related type; null when the object is not one.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }
  void Reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  const std::shared_ptr<ObjectLife>& LifeHandle() const { return life_; }
  T* Unchecked() const { return ptr_; }

 private:
  std::shared_ptr<ObjectLife> life_;
  T* ptr_ = nullptr;
};

// True when the reference is set and its object still lives (the engine's "!= null").
template <class T>
bool IsAlive(const Ref<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace Engine
