#pragma once
// Gyroscope: the device's rotation rate. A desktop has none: the rate is zero unless a test
// or a tool sets it. The rate reads as zero while the gyroscope is not enabled; the game
// enables it once the player accepted the first-run agreements.
//
//   auto& gyro = Engine::Gyroscope::Current();
//   gyro.SetEnabled(true);
//   Engine::Vector3 rate = gyro.RotationRateUnbiased();   // radians per second, 3 axes
#include "engine/core/application.h"
#include "engine/core/math.h"

namespace Engine {

class Gyroscope final : public Service {
 public:
  static Gyroscope& Current() { return Application::Current().GetService<Gyroscope>(); }

  // Whether the device has one (false on desktop unless set).
  bool IsSupported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Radians per second about x, y and z, drift removed; zero while disabled.
  Vector3 RotationRateUnbiased() const { return enabled_ ? rate_ : Vector3{}; }
  // The rate the device reports from now on (tests, tools).
  void SetRotationRateUnbiased(Vector3 rate) { rate_ = rate; }

 private:
  bool supported_ = false;
  bool enabled_ = false;
  Vector3 rate_;
};

}  // namespace Engine
