#pragma once
// Ids and targets of tweens. An id is a name or an object; a target is the object a tween
// animates (any object; for scene objects and components the match ends when they die).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"

namespace Engine {

namespace TweenDetail {
template <class T>
const void* AddressOf(const T* object) {
  if constexpr (std::is_polymorphic_v<T>)
    return object ? dynamic_cast<const void*>(object) : nullptr;
  else
    return static_cast<const void*>(object);
}
}  // namespace TweenDetail

class TweenId {
 public:
  TweenId() = default;
  // Names are interned: the first use of a name stores it for the rest of the run.
  TweenId(std::string_view name);
  TweenId(const char* name) : TweenId(std::string_view(name)) {}
  TweenId(const std::string& name) : TweenId(std::string_view(name)) {}

  template <class T>
  static TweenId Of(const T* object) {
    TweenId id;
    if (object) {
      id.kind_ = Kind::Object;
      id.value_ = reinterpret_cast<std::uintptr_t>(TweenDetail::AddressOf(object));
    }
    return id;
  }
  template <class T>
    requires(!std::is_pointer_v<T>)
  static TweenId Of(const T& object) {
    return Of(&object);
  }

  bool IsSet() const { return kind_ != Kind::None; }
  bool IsName() const { return kind_ == Kind::Name; }
  // The name, or "" for an object id or none.
  std::string_view Name() const;
  bool operator==(const TweenId&) const = default;
  // Equal ids share it and different living ones do not; 0 for none.
  std::uintptr_t Key() const { return value_; }

 private:
  enum class Kind : std::uint8_t { None, Name, Object };
  Kind kind_ = Kind::None;
  std::uintptr_t value_ = 0;
};

class TweenTarget {
 public:
  TweenTarget() = default;
  // Texts are ids, never targets.
  template <class T>
    requires(!std::is_pointer_v<T> && !std::is_convertible_v<const T&, std::string_view>)
  TweenTarget(const T& object) : TweenTarget(&object) {}
  template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>)
  TweenTarget(const T* object) : address_(TweenDetail::AddressOf(object)) {
    if constexpr (std::is_base_of_v<Object, T>)
      if (object) life_ = static_cast<const Object*>(object)->Life();
  }
  template <class T>
  TweenTarget(const Ref<T>& ref) : TweenTarget(ref.Get()) {}

  bool IsSet() const { return address_ != nullptr; }
  const void* Address() const { return address_; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  // True while the target can be animated: not a scene object or component, or one alive.
  bool Alive() const { return !life_ || life_->object != nullptr; }
  // The same living target.
  bool Matches(const TweenTarget& other) const {
    if (!address_ || address_ != other.address_ || !Alive()) return false;
    return !life_ || !other.life_ || life_ == other.life_;
  }

 private:
  const void* address_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

}  // namespace Engine
