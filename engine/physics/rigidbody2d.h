#pragma once
// Rigidbody2D: puts its object under the 2D physics. A dynamic body moves by its velocity,
// gravity (times its gravity scale), forces and impulses, slowed by its linear and angular
// damping (Box2D's law: v *= 1 / (1 + dt * damping) per step); a kinematic body moves by its
// velocity only; a static body does not move. Mass and inertia are set explicitly (1 by
// default): colliders are triggers and add no mass.
//
// The body lives while the component is enabled on an active object; `Simulated` false takes
// it out of the world without forgetting its state. Velocities are world units per second and
// degrees per second. Interpolation is recorded for callers that read it: poses are written at
// every step.
#include "engine/core/component.h"
#include "engine/core/math.h"

class b2Body;

namespace Engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D BodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool IsKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  float Mass() const { return mass_; }
  void SetMass(float mass);
  // World units squared times mass.
  float Inertia() const { return inertia_; }
  void SetInertia(float inertia);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  Vector2 Velocity() const;
  void SetVelocity(Vector2 velocity);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  float Drag() const { return drag_; }  // linear damping
  void SetDrag(float damping);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float damping);

  RigidbodySleepMode2D SleepMode() const { return sleepMode_; }
  void SetSleepMode(RigidbodySleepMode2D mode);
  bool IsAwake() const;
  void WakeUp();
  RigidbodyInterpolation2D Interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }

  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);

  // The body's pose in the physics world (world units, degrees).
  Vector2 Position() const;
  float Rotation() const;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // A force given in the body's own axes.
  void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
  // Torque in mass x world units squared per second squared; an impulse changes the angular
  // velocity by torque / inertia radians per second.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // The Box2D body while it exists (for the module's joints); null otherwise.
  b2Body* Body() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  void CreateBody();
  void DestroyBody();
  void ApplyMass();
  void PlaceBodyFromTransformIfMoved();
  void WriteTransformIfMoved();

  b2Body* body_ = nullptr;
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  float mass_ = 1, inertia_ = 1, gravityScale_ = 1, drag_ = 0, angularDrag_ = 0.05f;
  // Kept while the body does not exist, so settings made before Awake or while disabled hold.
  Vector2 velocity_;
  float angularVelocity_ = 0;
  bool simulated_ = true;
  // The world pose last read from or written to the transform, to see moves made by others.
  Vector2 syncedPosition_;
  float syncedAngle_ = 0;
  // The body's pose after the last write-back, to skip bodies that did not move.
  Vector2 writtenBodyPosition_;
  float writtenBodyAngle_ = 0;
};

}  // namespace Engine
