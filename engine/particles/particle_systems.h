#pragma once
// ParticleSystems: the service that steps every enabled particle system once per frame (an
// Update-stage system, after the components' updates, by scaled time) and draws the live
// particles of every system that has a ParticleSystemRenderer in PreRender, through the main
// camera, into one draw list: one batch of quads per system, written in place. Steady frames
// allocate nothing once the buffers have grown to the largest frame.
#include <array>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/draw_list.h"

namespace Engine {

class ParticleSystem;

class ParticleSystems final : public Service {
 public:
  static constexpr int kStepOrder = 500;
  static constexpr int kDrawOrder = 270;

  ParticleSystems();
  ~ParticleSystems() override;

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // One step of every system (the Update-stage system calls it with the frame's duration).
  void StepAll(float dt);
  // Writes every visible particle into `list` (cleared first) for a target of the given
  // pixel size seen through `worldToTarget`.
  void DrawAll(const Matrix4x4& worldToTarget, int targetWidth, int targetHeight, Render::DrawList& list);
  // Live particles over all systems.
  int LiveParticleCount() const;

 private:
  void Draw();
  static constexpr int kColorSteps = 32;
  std::vector<ParticleSystem*> systems_;
  std::array<Color, kColorSteps + 1> colorLow_{}, colorHigh_{};
  size_t quadsIndexed_ = 0;
  std::vector<ParticleSystem*> stepping_;
  std::vector<Render::Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Render::DrawState> clips_;
  Render::DrawList list_;
  Application::SystemId step_ = 0, draw_ = 0;
};

}  // namespace Engine
