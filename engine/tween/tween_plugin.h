#pragma once
// What a tweener animates: a plugin reads its start value when the tween starts and applies
// eased positions. Shortcuts and custom tweens derive their own; the library keeps small
// plugins inside the tween's record, so making one does not allocate.
#include <functional>
#include <utility>

#include "engine/core/inline_function.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  // Reads the start value; called once, when the tween first starts (after its delay).
  virtual void Startup() {}
  // Applies an eased position: 0 at the start, 1 at the end, beyond them for overshooting
  // eases, and with the completed loops added for incremental loops.
  virtual void Apply(float k) = 0;
  // False once the animated object has gone; the tween is then killed without applying.
  virtual bool TargetAlive() const { return true; }
};

namespace TweenMath {

inline float Lerp(float a, float b, float k) { return a + (b - a) * k; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float k) { return a + (b - a) * k; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
inline Color Lerp(Color a, Color b, float k) { return Color::LerpUnclamped(a, b, k); }
inline int Lerp(int a, int b, float k) {
  return Mathf::RoundToInt(static_cast<float>(a) + static_cast<float>(b - a) * k);
}
// Spherical blend the short way; k outside 0..1 extrapolates.
Quaternion Slerp(Quaternion a, Quaternion b, float k);
inline Quaternion Lerp(Quaternion a, Quaternion b, float k) { return Slerp(a, b, k); }

}  // namespace TweenMath

// A value read and written through functions.
template <class T>
class GetterSetterPlugin final : public TweenPlugin {
 public:
  GetterSetterPlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  void Startup() override {
    if (getter_) start_ = getter_();
  }
  void Apply(float k) override {
    if (setter_) setter_(TweenMath::Lerp(start_, end_, k));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

// A value between two given ends, handed to a function at every step.
template <class T>
class FromToPlugin final : public TweenPlugin {
 public:
  FromToPlugin(T from, T to, InlineFunction<void(T)> onValue) : from_(from), to_(to), onValue_(std::move(onValue)) {}
  void Apply(float k) override {
    if (onValue_) onValue_(TweenMath::Lerp(from_, to_, k));
  }

 private:
  T from_, to_;
  InlineFunction<void(T)> onValue_;
};

// A property of a scene object or component, through an accessor type with
// static V Get(const Obj&) and static void Set(Obj&, V).
template <class Obj, class V, class Access>
class MemberPlugin final : public TweenPlugin {
 public:
  MemberPlugin(Obj& object, V end) : object_(&object), end_(end) {}
  void Startup() override {
    if (Obj* o = object_.Get()) start_ = Access::Get(*o);
  }
  void Apply(float k) override {
    if (Obj* o = object_.Get()) Access::Set(*o, TweenMath::Lerp(start_, end_, k));
  }
  bool TargetAlive() const override { return object_.Get() != nullptr; }

 private:
  Ref<Obj> object_;
  V start_{};
  V end_;
};

}  // namespace Engine
