/*
 * Ties a component's settings and transform to a Box2D body. Setters store their value and also
 * pass it to the body if there is one, so CreateBody can start from the stored fields at any time.
 * Two records prevent needless copying: the synced pose is the transform as last seen, in degrees,
 * and the written pose is the body as last copied, with its angle in radians. The world calls
 * PlaceBodyFromTransformIfMoved before a step and WriteTransformIfMoved after it, and each acts
 * only when its record differs.
 */
#include "engine/physics/rigidbody2d.h"

#include <numbers>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pose2d.h"

namespace Engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Serves positions, velocities and forces alike, as each contains one factor of length: 100 units
// become 2 m.
b2Vec2 ToB2(Vector2 v) { return b2Vec2(PhysicsWorld2D::ToMeters(v.x), PhysicsWorld2D::ToMeters(v.y)); }
Vector2 FromB2(b2Vec2 v) { return {PhysicsWorld2D::ToUnits(v.x), PhysicsWorld2D::ToUnits(v.y)}; }
// Inertia and torque contain length squared, so they convert by 50 * 50 = 2500.
constexpr float kUnitsPerMeterSquared = PhysicsWorld2D::kWorldUnitsPerMeter * PhysicsWorld2D::kWorldUnitsPerMeter;

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::Awake() { CreateBody(); }

void Rigidbody2D::OnEnable() {
  if (!body_) CreateBody();
  // CreateBody leaves the body disabled, and it stays so here if simulated_ is false.
  body_->SetEnabled(simulated_);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  if (body_) return;
  PhysicsWorld2D& world = PhysicsWorld2D::Get();
  const Transform& t = GetTransform();
  // Recording the starting pose keeps the first step from taking it for a teleport.
  syncedPosition_ = Physics2DPose::PositionOf(t);
  syncedAngle_ = Physics2DPose::AngleOf(t);
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position = ToB2(syncedPosition_);
  def.angle = syncedAngle_ * kDegToRad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * kDegToRad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  def.enabled = false;  // OnEnable turns it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.World().CreateBody(&def);
  writtenBodyPosition_ = syncedPosition_;
  writtenBodyAngle_ = def.angle;
  ApplyMass();
  world.Add(*this);
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // Read from the body before it goes, so that a later CreateBody resumes at the same speed.
  velocity_ = Velocity();
  angularVelocity_ = AngularVelocity();
  if (auto* world = Application::HasCurrent() ? Application::Current().FindService<PhysicsWorld2D>() : nullptr) {
    world->Remove(*this);
    world->World().DestroyBody(body_);
  }
  body_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
  // Box2D accepts mass data for dynamic bodies only; SetBodyType calls this again when the type
  // changes.
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  b2MassData data;
  data.mass = mass_;
  data.center = b2Vec2(0, 0);
  data.I = inertia_ / kUnitsPerMeterSquared;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(ToB2(type));
  // Box2D's SetType recomputes the mass from the body's fixtures, so the component's own mass and
  // inertia must be applied again.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  // Box2D turns a mass of zero or less into 1 kg; a tiny positive mass keeps such a body light
  // instead.
  mass_ = mass > 0 ? mass : 0.0001f;
  ApplyMass();
}

void Rigidbody2D::SetInertia(float inertia) {
  // With zero inertia Box2D keeps the inverse inertia at zero, so torque does not turn the body.
  inertia_ = inertia > 0 ? inertia : 0;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

Vector2 Rigidbody2D::Velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetDrag(float damping) {
  drag_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::SetAngularDrag(float damping) {
  angularDrag_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
  sleepMode_ = mode;
  // StartAsleep has its effect only in CreateBody. On a live body the mode decides just whether it
  // may sleep, and forbidding sleep also wakes it.
  if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  // On an inactive component only the flag changes, and OnEnable applies it later.
  if (body_ && IsActiveAndEnabled()) body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::Position() const {
  return body_ ? FromB2(body_->GetPosition()) : Physics2DPose::PositionOf(GetTransform());
}

float Rigidbody2D::Rotation() const {
  // Box2D does not wrap its angle, so a body turned past a full circle can report 370 where the
  // transform reads 10.
  return body_ ? body_->GetAngle() * kRadToDeg : Physics2DPose::AngleOf(GetTransform());
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Unlike a velocity, a force is not stored: without a body it is lost. The true passed below
  // wakes a sleeping body.
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
  if (!body_) return;
  // GetWorldVector only rotates, so the force stays in world units. AddForce does the one
  // conversion; using ToB2 here as well would divide by 50 twice.
  const b2Vec2 world = body_->GetWorldVector(b2Vec2(force.x, force.y));
  AddForce({world.x, world.y}, mode);
}

// Force and lever arm are each divided by 50, so the resulting torque shrinks by 2500, in
// agreement with AddTorque.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPosition), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPosition), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  // A torque of 5000 becomes 2 in Box2D's units.
  const float meters = torque / kUnitsPerMeterSquared;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(meters, true);
  else
    body_->ApplyTorque(meters, true);
}

void Rigidbody2D::PlaceBodyFromTransformIfMoved() {
  // A disabled body leaves the synced pose as it was, so a move made meanwhile is noticed at the
  // first step after it is enabled.
  if (!body_ || !body_->IsEnabled()) return;
  const Transform& t = GetTransform();
  const Vector2 position = Physics2DPose::PositionOf(t);
  const float angle = Physics2DPose::AngleOf(t);
  if (position == syncedPosition_ && angle == syncedAngle_) return;
  syncedPosition_ = position;
  syncedAngle_ = angle;
  body_->SetTransform(ToB2(position), angle * kDegToRad);
  // Marks the placed pose as already written, so a body that then stays put need not be copied
  // back.
  writtenBodyPosition_ = position;
  writtenBodyAngle_ = body_->GetAngle();
}

void Rigidbody2D::WriteTransformIfMoved() {
  // A step does not move static bodies, so they have nothing to write back.
  if (!body_ || !body_->IsEnabled() || type_ == RigidbodyType2D::Static) return;
  const Vector2 position = FromB2(body_->GetPosition());
  const float radians = body_->GetAngle();
  // A body at rest or asleep stops here, and its transform is left untouched.
  if (position == writtenBodyPosition_ && radians == writtenBodyAngle_) return;
  writtenBodyPosition_ = position;
  writtenBodyAngle_ = radians;
  Transform& t = GetTransform();
  Physics2DPose::Write(t, position, radians * kRadToDeg);
  // The pose is read back rather than copied, because the transform may round it or wrap the
  // angle, such as 370 to 10. Storing the raw value would make the next step see a move and
  // teleport the body.
  syncedPosition_ = Physics2DPose::PositionOf(t);
  syncedAngle_ = Physics2DPose::AngleOf(t);
}

}  // namespace Engine
