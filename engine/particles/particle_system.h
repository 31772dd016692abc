#pragma once
// ParticleSystem: a 2D particle emitter on a scene object, with the modules the game's effects
// are authored with. Particles live in the system's simulation space (its own transform, the
// world, or a custom transform, so emitted particles follow that transform), are born by the
// emission's rate over time and bursts at points of the shape, move by their start speed,
// the velocity module and gravity, and take colour and size from their start values and the
// over-lifetime modules. They are drawn by the ParticleSystemRenderer on the same object.
//
//   auto& ps = object.AddComponent<Engine::ParticleSystem>();
//   ps.main.startLifetime = {0.4f, 0.9f};
//   ps.emission.rateOverTime = 40;
//   ps.shape.type = Engine::ParticleSystemShapeType::Circle;
//   ps.Play();
//
// Modules are plain members: read them, change them, and the next step uses them.
// Every system draws its numbers from its own generator, seeded by `randomSeed` when it starts
// playing (from a restart), so a run under the fake clock repeats exactly.
//
// Stepping: every playing or alive system is stepped once per frame by scaled time, after the
// components' updates. A system that was playing and whose emission has ended (its duration
// passed without looping, or Stop) stops playing in the step its last particle dies; with the
// stop action Callback it then calls OnParticleSystemStopped of every ParticleSystemStopHandler
// on its object, once.
//
// The particle arrays are sized to main.maxParticles when the system first needs them, so a
// steady system allocates nothing per frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/particles/particle_values.h"

namespace Engine {

class Mesh;
class Transform;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
// Circle: a disc (or its rim, with radiusThickness 0) over `arc` degrees from the x axis;
// Edge: a line along x from -radius to radius; Rectangle: the area of the unit square times
// the scale; RectangleEdge: its outline; Mesh: the mesh's triangles, the mesh counted as one
// unit across its larger side about its bounds' centre, so the scale is its size.
enum class ParticleSystemShapeType { Circle = 10, Edge = 12, Rectangle = 18, RectangleEdge = 19, Mesh = 6 };

struct ParticleSystemBurst {
  float time = 0;
  int count = 0;
};

// Components on a system's object that want its stop report.
class ParticleSystemStopHandler {
 public:
  virtual ~ParticleSystemStopHandler() = default;
  virtual void OnParticleSystemStopped() = 0;
};

class ParticleSystem : public Component {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMaxCurve startDelay = 0;
    MinMaxCurve startLifetime = 1;
    MinMaxCurve startSpeed = 5;
    MinMaxCurve startSize = 1;
    MinMaxCurve startRotation = 0;  // degrees
    MinMaxGradient startColor;
    float gravityModifier = 0;  // world units per second squared, downwards
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    int maxParticles = 1000;
    bool playOnAwake = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
  };
  struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10;
    std::vector<ParticleSystemBurst> bursts;
    int BurstCount() const { return static_cast<int>(bursts.size()); }
    ParticleSystemBurst GetBurst(int index) const { return bursts.at(static_cast<size_t>(index)); }
    // Writes burst `index`, adding empty bursts up to it when needed.
    void SetBurst(int index, ParticleSystemBurst burst);
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType type = ParticleSystemShapeType::Circle;
    float radius = 1;
    float radiusThickness = 1;  // 1 the whole disc, 0 its rim
    float arc = 360;
    Vector3 position;
    float rotation = 0;  // degrees about z
    Vector3 scale = Vector3::One();
    std::shared_ptr<Mesh> mesh;
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1;  // size factor at birth, blended linearly to `end` at death
    float end = 1;
  };
  struct VelocityOverLifetimeModule {
    bool enabled = false;
    Vector3 linear;            // added velocity in the simulation space
    float orbitalZ = 0;        // degrees per second about the shape's centre
    float speedModifierMultiplier = 1;  // scales every particle's velocity
  };
  struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve angularVelocity = 0;  // degrees per second
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  VelocityOverLifetimeModule velocityOverLifetime;
  RotationOverLifetimeModule rotationOverLifetime;
  uint32_t randomSeed = 1;

  ~ParticleSystem() override;

  // Control; `withChildren` reaches every particle system under this object too, inactive ones
  // included, in hierarchy order.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Advances the system by t seconds at once (restart: from its start, seeded afresh), in
  // steps of the fixed time step when fixedTimeStep is set, and leaves it paused.
  void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  // Left by Simulate until the next Play: the engine does not step it.
  bool IsPaused() const { return paused_; }
  // Emitting or holding live particles (with children: any system under it too).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return count_; }
  float Time() const { return time_; }
  // Particles at once at the shape, as a burst would.
  void Emit(int count);

  // One step of the simulation; the engine calls it once per frame.
  void Step(float dt);

  // The live particles, for the renderer and for inspection (positions in simulation space).
  struct Particles {
    std::vector<float> x, y, vx, vy, age, lifetime, size, rotation, spin, colorPick;
    std::vector<Color> startColor;
  };
  const Particles& LiveParticles() const { return particles_; }
  // Where simulation space lies in the world.
  Matrix4x4 SimulationToWorld() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  void Restart();
  void Reserve();
  void EmitOne(const Matrix4x4& shapeToSimulation);
  Matrix4x4 ShapeToSimulation() const;
  void Kill(int index);
  void ReportStopped();

  Particles particles_;
  Random random_{1};
  int count_ = 0;
  float time_ = 0;          // since play, start delay included
  float delay_ = 0;
  float emitDebt_ = 0;      // fractional particles owed by the rate
  int nextBurst_ = 0;
  long long cycle_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;     // set by Simulate: not stepped by the engine
  bool registered_ = false;
};

}  // namespace Engine
