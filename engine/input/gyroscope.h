#pragma once
// Gyroscope: the device's rotation rate. Whether there is one is the device profile's
// (Engine::Device::HasGyroscope); enabling a device without one does nothing. A desktop turns
// nothing: the rate is zero unless a test, a tool or a script sets it. The rate reads as zero
// while the gyroscope is not enabled; the game enables it once the player accepted the
// first-run agreements.
//
//   auto& gyro = Engine::Gyroscope::Current();
//   gyro.SetEnabled(true);
//   Engine::Vector3 rate = gyro.RotationRateUnbiased();   // radians per second, 3 axes
#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/platform/device.h"

namespace Engine {

class Gyroscope final : public Service {
 public:
  static Gyroscope& Current() { return Application::Current().GetService<Gyroscope>(); }

  // Whether the device has one.
  bool IsSupported() const { return Device::Current().HasGyroscope(); }
  bool Enabled() const { return enabled_ && IsSupported(); }
  void SetEnabled(bool enabled) { enabled_ = enabled && IsSupported(); }

  // Radians per second about x, y and z, drift removed; zero while disabled.
  Vector3 RotationRateUnbiased() const { return Enabled() ? rate_ : Vector3{}; }
  // The rate the device reports from now on (tests, tools).
  void SetRotationRateUnbiased(Vector3 rate) { rate_ = rate; }

 private:
  bool enabled_ = false;
  Vector3 rate_;
};

}  // namespace Engine
