/*
 * Runs one emitter from its start to its stop report. A fresh Play resets the clocks and generator
 * through Restart; each Step then moves the live particles first and emits second, so a newborn
 * stays at its birth point until the next step. Live particles fill slots 0 to count_ - 1 of
 * parallel arrays whose length is the particle cap: EmitOne appends at the end and Kill fills a
 * hole from the end. Once emission has ended and the last particle is gone, ReportStopped closes
 * the run.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_systems.h"
#include "engine/render/mesh.h"

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;


}  // namespace

void ParticleSystem::EmissionModule::SetBurst(int index, ParticleSystemBurst burst) {
  if (index < 0) return;
  if (static_cast<size_t>(index) >= bursts.size()) bursts.resize(static_cast<size_t>(index) + 1);
  bursts[static_cast<size_t>(index)] = burst;
}

// OnDisable clears registered_, so the removal here is for a system destroyed while still
// registered.
ParticleSystem::~ParticleSystem() {
  if (registered_ && Application::HasCurrent())
    if (auto* systems = Application::Current().FindService<ParticleSystems>()) systems->Remove(*this);
}

void ParticleSystem::Awake() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
  Application::Current().GetService<ParticleSystems>().Add(*this);
  registered_ = true;
}

void ParticleSystem::OnDisable() {
  if (auto* systems = Application::Current().FindService<ParticleSystems>()) systems->Remove(*this);
  registered_ = false;
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  GetGameObject().ForEachComponentInChildren<ParticleSystem>(true, f);
}

void ParticleSystem::Restart() {
  random_.Seed(randomSeed);
  count_ = 0;
  time_ = 0;
  emitDebt_ = 0;
  nextBurst_ = 0;
  cycle_ = 0;
  delay_ = main.startDelay.Evaluate(random_.Value());
  Reserve();
}

// A negative cap counts as 0. Restart and Emit call this, so a cap changed during play waits for
// one of them, and until then Step emits against the old length. Shrinking drops the particles in
// the higher slots.
void ParticleSystem::Reserve() {
  const size_t n = static_cast<size_t>(std::max(0, main.maxParticles));
  if (particles_.x.size() == n) return;
  for (auto* v : {&particles_.x, &particles_.y, &particles_.vx, &particles_.vy, &particles_.age, &particles_.lifetime,
                  &particles_.size, &particles_.rotation, &particles_.spin, &particles_.colorPick})
    v->resize(n);
  particles_.startColor.resize(n);
  count_ = std::min(count_, static_cast<int>(n));
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.playing_ && ps.emitting_ && !ps.paused_) return;
    // A system that is merely paused skips the restart and resumes with its clock, generator and
    // particles as they were.
    if (!ps.playing_ || !ps.emitting_) {
      const int keep = ps.count_;
      const bool hadParticles = ps.playing_ && keep > 0;
      ps.Restart();
      if (hadParticles) ps.count_ = keep;  // a replay keeps the particles already flying
    }
    ps.playing_ = true;
    ps.emitting_ = true;
    ps.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& ps) {
    ps.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.count_ = 0;
    if (ps.playing_ && ps.count_ == 0) ps.ReportStopped();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.count_ = 0; });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
  ForEach(withChildren, [&](ParticleSystem& ps) {
    if (restart) {
      ps.Restart();
      ps.playing_ = true;
      ps.emitting_ = true;
    }
    // With a fixed step of 0.02, t = 0.05 runs as 0.02, 0.02 and 0.01. A t of 0 or less runs no
    // step but still leaves the system paused.
    const float step = fixedTimeStep ? Time::FixedDeltaTime() : t;
    float left = t;
    while (left > 0 && step > 0) {
      const float dt = std::min(step, left);
      ps.Step(dt);
      left -= dt;
    }
    ps.paused_ = true;
  });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (IsEmitting() || count_ > 0) return true;
  if (!withChildren) return false;
  for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (ps != this && (ps->IsEmitting() || ps->count_ > 0)) return true;
  return false;
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
  switch (main.simulationSpace) {
    case ParticleSystemSimulationSpace::World:
      return Matrix4x4::Identity();
    case ParticleSystemSimulationSpace::Custom:
      if (Transform* custom = main.customSimulationSpace.Get()) return custom->LocalToWorldMatrix();
      return Matrix4x4::Identity();
    case ParticleSystemSimulationSpace::Local:
      break;
  }
  return GetTransform().LocalToWorldMatrix();
}

// Chains shape to object to world to simulation space; Local needs the first link and World the
// first two, which spares them an inverse. The shape's scale is absent because EmitOne applies it
// to the points itself.
Matrix4x4 ParticleSystem::ShapeToSimulation() const {
  const Matrix4x4 shapeToObject = Matrix4x4::TRS(shape.position, Quaternion::FromEulerZ(shape.rotation), Vector3::One());
  switch (main.simulationSpace) {
    case ParticleSystemSimulationSpace::Local:
      return shapeToObject;
    case ParticleSystemSimulationSpace::World:
      return GetTransform().LocalToWorldMatrix() * shapeToObject;
    case ParticleSystemSimulationSpace::Custom:
      break;
  }
  return SimulationToWorld().InverseAffine() * GetTransform().LocalToWorldMatrix() * shapeToObject;
}

// Does not start the system: particles emitted while it is not playing stay put, since Step
// returns early. With 95 of 100 slots taken, Emit(20) adds 5.
void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Reserve();
  const Matrix4x4 toSimulation = ShapeToSimulation();
  for (int i = 0; i < count && count_ < static_cast<int>(particles_.x.size()); ++i) EmitOne(toSimulation);
}

// Needs a free slot at count_, which the callers check first. The order and number of random draws
// shape the result: adding or moving one changes what a given seed produces.
void ParticleSystem::EmitOne(const Matrix4x4& shapeToSimulation) {
  // A point on the shape and the direction particles leave it in, in shape space.
  Vector3 point, direction{0, 1, 0};
  const Vector3 s = shape.scale;
  // A disabled shape acts as a circle of radius 0: particles start at the shape's origin but still
  // leave at a random angle within the arc.
  switch (shape.enabled ? shape.type : ParticleSystemShapeType::Circle) {
    case ParticleSystemShapeType::Circle: {
      const float angle = random_.Value() * shape.arc * kDegToRad;
      const float inner = 1.0f - std::clamp(shape.radiusThickness, 0.0f, 1.0f);
      // The square root spreads points evenly over the area instead of crowding the centre. With
      // radiusThickness 0.5, draws of 0 and 1 give half and full radius.
      const float r = shape.enabled ? shape.radius * std::sqrt(inner * inner + (1 - inner * inner) * random_.Value()) : 0;
      direction = {std::cos(angle), std::sin(angle), 0};
      point = {direction.x * r * s.x, direction.y * r * s.y, 0};
      break;
    }
    case ParticleSystemShapeType::Edge: {
      point = {(random_.Value() * 2 - 1) * shape.radius * s.x, 0, 0};
      direction = {0, 1, 0};
      break;
    }
    case ParticleSystemShapeType::Rectangle: {
      point = {(random_.Value() - 0.5f) * s.x, (random_.Value() - 0.5f) * s.y, 0};
      const float angle = random_.Value() * 2 * std::numbers::pi_v<float>;
      direction = {std::cos(angle), std::sin(angle), 0};
      break;
    }
    case ParticleSystemShapeType::RectangleEdge: {
      const float w = std::abs(s.x), h = std::abs(s.y);
      const float perimeter = 2 * (w + h);
      // A distance walked along the outline: bottom, right, top, left, with each failed test
      // taking off the side just passed. With w 4 and h 2, d = 5 leaves 1 after the bottom and
      // lands at (2, 0), heading along +x.
      float d = random_.Value() * perimeter;
      if (perimeter <= 0) {
        point = {};
      } else if (d < w) {
        point = {d - w / 2, -h / 2, 0}, direction = {0, -1, 0};
      } else if ((d -= w) < h) {
        point = {w / 2, d - h / 2, 0}, direction = {1, 0, 0};
      } else if ((d -= h) < w) {
        point = {w / 2 - d, h / 2, 0}, direction = {0, 1, 0};
      } else {
        d -= w;
        point = {-w / 2, h / 2 - d, 0}, direction = {-1, 0, 0};
      }
      break;
    }
    case ParticleSystemShapeType::Mesh: {
      const Mesh* mesh = shape.mesh.get();
      if (mesh && mesh->Triangles().size() >= 3) {
        const auto& tris = mesh->Triangles();
        const auto& v = mesh->Vertices();
        const size_t t = static_cast<size_t>(random_.Range(0, static_cast<int>(tris.size() / 3))) * 3;
        float a = random_.Value(), b = random_.Value();
        if (a + b > 1) a = 1 - a, b = 1 - b;
        const Vector3 p0 = v[static_cast<size_t>(tris[t])], p1 = v[static_cast<size_t>(tris[t + 1])],
                      p2 = v[static_cast<size_t>(tris[t + 2])];
        // The mesh counts as one unit across (its larger side), so the scale is its size.
        const Vector3 extent = mesh->GetBounds().Size();
        const float across = std::max(extent.x, extent.y);
        const Vector3 local = (p0 + (p1 - p0) * a + (p2 - p0) * b - mesh->GetBounds().center) * (across > 0 ? 1 / across : 1.0f);
        point = Vector3::Scale(local, s);
        const float len = std::sqrt(point.x * point.x + point.y * point.y);
        direction = len > 0 ? Vector3{point.x / len, point.y / len, 0} : Vector3{0, 1, 0};
      } else {
        random_.Value(), random_.Value(), random_.Value();
      }
      break;
    }
  }
  const Vector3 at = shapeToSimulation.MultiplyPoint(point);
  Vector3 dir = shapeToSimulation.MultiplyVector(direction);
  const float dirLen = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  // Normalising in the xy plane keeps the object's scale out of the start speed. A direction
  // without xy length gives no velocity.
  if (dirLen > 0) dir = dir * (1.0f / dirLen);
  const float speed = main.startSpeed.Evaluate(random_.Value());
  const size_t i = static_cast<size_t>(count_++);
  particles_.x[i] = at.x;
  particles_.y[i] = at.y;
  particles_.vx[i] = dir.x * speed;
  particles_.vy[i] = dir.y * speed;
  particles_.age[i] = 0;
  // The floor keeps the lifetime above zero, since drawing divides the age by it.
  particles_.lifetime[i] = std::max(1e-4f, main.startLifetime.Evaluate(random_.Value()));
  particles_.size[i] = main.startSize.Evaluate(random_.Value());
  particles_.rotation[i] = main.startRotation.Evaluate(random_.Value());
  particles_.spin[i] = rotationOverLifetime.angularVelocity.Evaluate(random_.Value());
  particles_.colorPick[i] = random_.Value();
  particles_.startColor[i] = main.startColor.Evaluate(0, random_.Value());
}

// Moves the last particle into the hole, so slot order is not birth order and an index does not
// stay with its particle. Needs count_ above 0. A field added to Particles must be copied here
// too.
void ParticleSystem::Kill(int index) {
  const size_t i = static_cast<size_t>(index), last = static_cast<size_t>(--count_);
  if (i == last) return;
  particles_.x[i] = particles_.x[last];
  particles_.y[i] = particles_.y[last];
  particles_.vx[i] = particles_.vx[last];
  particles_.vy[i] = particles_.vy[last];
  particles_.age[i] = particles_.age[last];
  particles_.lifetime[i] = particles_.lifetime[last];
  particles_.size[i] = particles_.size[last];
  particles_.rotation[i] = particles_.rotation[last];
  particles_.spin[i] = particles_.spin[last];
  particles_.colorPick[i] = particles_.colorPick[last];
  particles_.startColor[i] = particles_.startColor[last];
}

void ParticleSystem::Step(float dt) {
  if (!playing_ || dt <= 0) return;
  // Ageing and moving the particles there are.
  const float speedFactor = velocityOverLifetime.enabled ? velocityOverLifetime.speedModifierMultiplier : 1.0f;
  const Vector3 extra = velocityOverLifetime.enabled ? velocityOverLifetime.linear : Vector3{};
  const float orbit = velocityOverLifetime.enabled ? velocityOverLifetime.orbitalZ * kDegToRad * dt : 0;
  const float gravity = main.gravityModifier * dt;
  const bool spins = rotationOverLifetime.enabled;
  // Walking down from the end means the particle Kill moves into slot k has already been stepped;
  // walking up would skip it.
  for (int k = count_ - 1; k >= 0; --k) {
    const size_t i = static_cast<size_t>(k);
    particles_.age[i] += dt;
    if (particles_.age[i] >= particles_.lifetime[i]) {
      Kill(k);
      continue;
    }
    // Gravity builds up in the stored velocity, while the module's factor and added velocity
    // affect this step's movement alone.
    particles_.vy[i] -= gravity;
    particles_.x[i] += (particles_.vx[i] * speedFactor + extra.x) * dt;
    particles_.y[i] += (particles_.vy[i] * speedFactor + extra.y) * dt;
    if (orbit != 0) {
      const float c = std::cos(orbit), s = std::sin(orbit);
      const float x = particles_.x[i], y = particles_.y[i];
      particles_.x[i] = x * c - y * s;
      particles_.y[i] = x * s + y * c;
    }
    if (spins) particles_.rotation[i] += particles_.spin[i] * dt;
  }
  // Emission, from the end of the start delay through the duration.
  if (emitting_) {
    const float before = time_ - delay_;
    time_ += dt;
    const float now = time_ - delay_;
    if (now >= 0) {
      const float duration = std::max(1e-4f, main.duration);
      // With a delay of 1, a step from 0.9 to 1.1 counts just the 0.1 seconds after the delay.
      // Without looping, the cap at the duration stops the last step from emitting past it.
      float from = std::max(0.0f, before), to = now;
      if (!main.loop) to = std::min(to, duration);
      const Matrix4x4 toSimulation = ShapeToSimulation();
      if (emission.enabled) {
        // Bursts at their time in each cycle of the duration.
        for (;;) {
          // Catches up on whole cycles when a step is long: with duration 2 and one burst at 0.5,
          // a step from 0 to 4.6 fires at 0.5, 2.5 and 4.5. A burst not yet due ends the scan, so
          // bursts belong in ascending time order.
          const float cycleStart = static_cast<float>(cycle_) * duration;
          for (; nextBurst_ < emission.BurstCount(); ++nextBurst_) {
            const ParticleSystemBurst& b = emission.bursts[static_cast<size_t>(nextBurst_)];
            if (cycleStart + b.time > to) break;
            for (int n = 0; n < b.count && count_ < static_cast<int>(particles_.x.size()); ++n) EmitOne(toSimulation);
          }
          if (!main.loop || nextBurst_ < emission.BurstCount() || cycleStart + duration > to) break;
          ++cycle_;
          nextBurst_ = 0;
        }
        emitDebt_ += emission.rateOverTime.Evaluate(random_.Value()) * std::max(0.0f, to - from);
        while (emitDebt_ >= 1) {
          // At 40 per second and steps of 0.02 the debt goes 0.8, then 1.6, which emits one and
          // carries 0.6. It is paid even when the arrays are full, so no backlog bursts out later.
          emitDebt_ -= 1;
          if (count_ < static_cast<int>(particles_.x.size())) EmitOne(toSimulation);
        }
      }
      if (!main.loop && now >= duration) emitting_ = false;
    }
  }
  // Comes last because the stop action may deactivate or destroy the object.
  if (!emitting_ && count_ == 0) ReportStopped();
}

void ParticleSystem::ReportStopped() {
  if (!playing_) return;
  // Cleared before the action runs, so a handler that calls Play starts a new run that is not
  // undone here, and a nested call returns at the check above.
  playing_ = false;
  emitting_ = false;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      GetGameObject().SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Destroy(&GetGameObject());
      break;
    case ParticleSystemStopAction::Callback:
      for (const auto& c : GetGameObject().Components())
        if (auto* handler = dynamic_cast<ParticleSystemStopHandler*>(c.get())) handler->OnParticleSystemStopped();
      break;
  }
}

}  // namespace Engine
