/*
 * Keeps the list of registered particle systems and does two jobs for them per frame: StepAll
 * advances them in the Update stage, and Draw turns their particles into quads in the PreRender
 * stage. Systems enter and leave through Add and Remove; the list holds bare pointers, so a system
 * must be removed before it dies. DrawAll fills the same vertex, index and colour buffers for one
 * system after another, so their contents last just until the next system is drawn.
 */
#include "engine/particles/particle_systems.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_mask.h"

namespace Engine {

ParticleSystems::ParticleSystems() {
  auto& app = Application::Current();
  step_ = app.AddSystem(Application::Stage::Update, kStepOrder, [this] { StepAll(Time::DeltaTime()); });
  draw_ = app.AddSystem(Application::Stage::PreRender, kDrawOrder, [this] { Draw(); });
  clips_.reserve(4);
}

ParticleSystems::~ParticleSystems() {
  auto& app = Application::Current();
  app.RemoveSystem(step_);
  app.RemoveSystem(draw_);
}

void ParticleSystems::Add(ParticleSystem& system) {
  // A second Add of the same system is ignored, so it is stepped and drawn once per frame.
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSystems::Remove(ParticleSystem& system) { std::erase(systems_, &system); }

void ParticleSystems::StepAll(float dt) {
  // A stop report may add or remove systems; step a copy of the list.
  stepping_.assign(systems_.begin(), systems_.end());
  for (ParticleSystem* ps : stepping_) {
    // The copy may still hold a system that an earlier stop report removed or destroyed, so the
    // pointer is looked up in the live list before it is used.
    if (std::find(systems_.begin(), systems_.end(), ps) == systems_.end()) continue;
    if (ps->IsPlaying() && !ps->IsPaused() && ps->GetGameObject().ActiveInHierarchy()) ps->Step(dt);
  }
}

int ParticleSystems::LiveParticleCount() const {
  int n = 0;
  for (const ParticleSystem* ps : systems_) n += ps->ParticleCount();
  return n;
}

void ParticleSystems::Draw() {
  list_.Clear();
  Camera* camera = Camera::Main();
  if (!camera || camera->WorldUnitsPerPixel() <= 0) return;
  DrawAll(camera->WorldToScreenMatrix(), camera->PixelWidth(), camera->PixelHeight(), list_);
  if (!list_.Empty()) Render::Renderer::Get().Submit(list_);
}

void ParticleSystems::DrawAll(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list) {
  list.Clear();
  for (const ParticleSystem* ps : systems_) {
    const int n = ps->ParticleCount();
    // Playing is not tested, so paused systems and particles left in stopped ones are still drawn.
    if (n == 0 || !ps->GetGameObject().ActiveInHierarchy()) continue;
    const auto* renderer = ps->GetGameObject().GetComponent<ParticleSystemRenderer>();
    if (!renderer || !renderer->Enabled()) continue;
    const Material* material = renderer->SharedMaterial().get();
    const Shader& shader = material ? material->GetShader() : Shader::Default();

    Render::DrawState state;
    state.sortingLayer = SortingLayers::IsValid(renderer->SortingLayerID()) ? renderer->SortingLayerID() : 0;
    state.sortingOrder = renderer->SortingOrder();
    const Texture* picture = material && material->MainTexture() ? material->MainTexture().get() : nullptr;
    static const auto fallback = ParticleSystemRenderer::DefaultParticleTexture();
    state.texture = picture ? picture : fallback.get();

    // Quads in target pixels: simulation space -> world -> target.
    const Matrix4x4 toTarget = worldToTarget * ps->SimulationToWorld();
    // The geometric mean of the two axis scales, with abs because one axis may be flipped: 100 and
    // -100 give 100. The object's own scale can move particle positions but does not change their
    // size.
    const float pixelsPerUnit = std::sqrt(std::abs(worldToTarget.MultiplyVector({1, 0, 0}).x *
                                                   worldToTarget.MultiplyVector({0, 1, 0}).y));
    const auto& p = ps->LiveParticles();
    const auto& colorModule = ps->colorOverLifetime;
    const auto& sizeModule = ps->sizeOverLifetime;
    const size_t quads = static_cast<size_t>(n);
    // A buffer that is too small grows to at least one and a half times its length and is not
    // shrunk, so a slowly rising count does not resize it each frame.
    if (vertices_.size() < quads * 4) vertices_.resize(std::max(quads * 4, vertices_.size() * 3 / 2));
    if (indices_.size() < quads * 6) {
      const size_t from = indices_.size() / 6;
      // Rounded down to whole quads: 66 indices grow to 99 and then become 96. The pattern depends
      // on the quad's number alone, so it is written once per quad; quad 2 gets 8, 9, 10, 8, 10,
      // 11.
      indices_.resize(std::max(quads * 6, indices_.size() * 3 / 2) / 6 * 6);
      quadsIndexed_ = indices_.size() / 6;
      for (size_t q = from; q < quadsIndexed_; ++q) {
        const int b = static_cast<int>(q * 4);
        const int idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(idx, idx + 6, indices_.begin() + static_cast<long>(q * 6));
      }
    }
    // Colour over lifetime is sampled once per frame into a table of the two ends of its
    // pick; a particle blends its pick between them.
    if (colorModule.enabled)
      for (int k = 0; k <= kColorSteps; ++k) {
        const float t = static_cast<float>(k) / kColorSteps;
        colorLow_[static_cast<size_t>(k)] = colorModule.color.Evaluate(t, 0);
        colorHigh_[static_cast<size_t>(k)] = colorModule.color.Evaluate(t, 1);
      }
    size_t drawn = 0;
    for (size_t i = 0; i < quads; ++i) {
      const float life = std::clamp(p.age[i] / p.lifetime[i], 0.0f, 1.0f);
      Color c = p.startColor[i];
      if (colorModule.enabled) {
        const float at = life * kColorSteps;
        // At life 1, at equals kColorSteps; the clamp then picks the last segment with f = 1, so k
        // + 1 stays inside the table.
        const size_t k = std::min(static_cast<size_t>(at), static_cast<size_t>(kColorSteps - 1));
        const float f = at - static_cast<float>(k);
        const Color low = colorLow_[k] + (colorLow_[k + 1] - colorLow_[k]) * f;
        const Color high = colorHigh_[k] + (colorHigh_[k + 1] - colorHigh_[k]) * f;
        const Color over = low + (high - low) * p.colorPick[i];
        c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
      }
      // Skipped particles do not advance drawn, so the visible quads stay packed at the front of
      // the buffer.
      if (c.a <= 0.002f) continue;
      float size = p.size[i];
      if (sizeModule.enabled) size *= sizeModule.start + (sizeModule.end - sizeModule.start) * life;
      const Vector3 centre = toTarget.MultiplyPoint({p.x[i], p.y[i], 0});
      const float half = 0.5f * size * pixelsPerUnit;
      if (half <= 0.05f) continue;
      // The cosine and sine, already multiplied by the half size. At 90 degrees cs is 0 and sn is
      // half, so the bottom-left corner moves to (+half, -half) from the centre.
      float cs = half, sn = 0;
      if (p.rotation[i] != 0) {
        const float angle = p.rotation[i] * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(angle) * half, sn = std::sin(angle) * half;
      }
      // Adding 0.5 rounds to the nearest value, so 0.5 becomes 128; clamping first keeps the
      // result within a byte.
      const Color32 c32{static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f),
                        static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f),
                        static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f),
                        static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255 + 0.5f)};
      Render::Vertex* v = &vertices_[drawn * 4];
      const Vector2 o{centre.x, centre.y};
      // bottom-left, top-left, top-right, bottom-right, turned by the particle's rotation
      v[0] = {{o.x - cs + sn, o.y - sn - cs}, c32, {0, 0}};
      v[1] = {{o.x - cs - sn, o.y - sn + cs}, c32, {0, 1}};
      v[2] = {{o.x + cs - sn, o.y + sn + cs}, c32, {1, 1}};
      v[3] = {{o.x + cs + sn, o.y + sn - cs}, c32, {1, 0}};
      ++drawn;
    }
    if (drawn == 0) continue;
    StencilMasks::Compare compare = StencilMasks::Compare::Always;
    if (renderer->MaskInteraction() == SpriteMaskInteraction::VisibleInsideMask)
      compare = StencilMasks::Compare::LessEqual;
    else if (renderer->MaskInteraction() == SpriteMaskInteraction::VisibleOutsideMask)
      compare = StencilMasks::Compare::Greater;
    // The same quads are drawn once for each state this leaves in clips_, and not at all if it is
    // empty.
    StencilMasks::ClipsFor(compare, 1, state, width, height, clips_);
    for (const Render::DrawState& clipped : clips_) {
      ShadedMesh mesh{std::span<const Render::Vertex>(vertices_.data(), drawn * 4),
                      std::span<const int>(indices_.data(), drawn * 6), clipped};
      static const Material plain(&Shader::Default());
      shader.Draw(material ? *material : plain, mesh, list);
    }
  }
}

}  // namespace Engine
