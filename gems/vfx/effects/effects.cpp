/*
 * Turns requests such as "this colour", "this gem" or "this rectangle" into settings on each
 * effect's particle systems. The usual path is a PlayOn method that places the effect, applies
 * colour, shape and amount, and then calls Play. Named system fields may be null and are checked
 * before use, while loops over SubParticleSystems rely on it holding no null. Amounts are scaled
 * from stored default values and not from the current ones, so repeated calls do not build up. Two
 * effects also run routines over several frames, which they stop when returned to the pool.
 */
#include "gems/vfx/effects/effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/color_utility.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "gems/catalogue/gem_infos.h"
#include "gems/views/gem.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::VFX {

using namespace ParticleSystemExtension;
using ParticleColorExtensions::ColorParticleMinInHSV;
using Engine::Color;

namespace {

constexpr Color kWhite = Color::White();

// Runs `f` on the systems that exist, so an effect built without one of its emitters still works.
void Each(std::initializer_list<PS> systems, auto&& f) {
  for (PS ps : systems)
    if (ps) f(*ps);
}

void AtWorldOrigin(GemParticleSystem& effect) {
  effect.GetTransform().SetPosition({});
  effect.GetTransform().SetRotation(Engine::Quaternion::Identity());
}

// Puts the effect at the world origin with no rotation at scale 1, then under `parent`
// keeping those local values.
void AttachAtOrigin(GemParticleSystem& effect, Engine::Transform& parent) {
  auto& t = effect.GetTransform();
  // Position, rotation and scale are set before SetParent, whose `false` carries them over as
  // local values. With `true` they would be recalculated to keep the effect's place in the world.
  t.SetLocalScale(Engine::Vector3::One());
  AtWorldOrigin(effect);
  t.SetParent(&parent, false);
}

// Sets the local values after parenting, so the outcome does not depend on where the effect was or
// which parent it had before.
void AttachReset(GemParticleSystem& effect, Engine::Transform& parent) {
  auto& t = effect.GetTransform();
  t.SetParent(&parent, false);
  t.SetLocalRotation(Engine::Quaternion::Identity());
  t.SetLocalPosition({});
  t.SetLocalScale(Engine::Vector3::One());
}

// White stands in for a gem that has no record.
Color AverageColor(const Gems::Gem& gem) { return gem.GemInfos() ? gem.GemInfos()->avgColor : kWhite; }

}  // namespace

// The shared colour scheme for sparkles, alternating between the colour and white.
// ColorParticleMinInHSV is applied twice to the first colour; the drag trail uses a similar ramp
// with a single application.
void SparkleRamp(Engine::ParticleSystem& system, Color c) {
  SetColorOverLifetime(system, {ColorParticleMinInHSV(ColorParticleMinInHSV(c)), 0.4f}, {kWhite, 0.8f}, {c, 0.4f},
                       {kWhite, 0.8f});
}

// --- Ambient explosion

void AmbientExplosionParticleSystem::SetColor(Color c) {
  if (_sparklesSystem) SparkleRamp(*_sparklesSystem, c);
}
void AmbientExplosionParticleSystem::SetEmissionRateRatio(float r) {
  for (PS ps : SubParticleSystems) SetFirstBurst(*ps, static_cast<float>(emission) * r);
}
void AmbientExplosionParticleSystem::SetRadius(float radius) {
  for (PS ps : SubParticleSystems) SetShapeRadius(*ps, radius);
}
void AmbientExplosionParticleSystem::SetSpeedMultiplier(float m) {
  for (PS ps : SubParticleSystems) SetParticleSpeedModifierMultiplier(*ps, m);
}
// Puts speed, radius, amount and simulation space back to standard values. The colour is left as
// it was, so a reused effect needs a new SetColor call.
void AmbientExplosionParticleSystem::ResetValues() {
  SetSpeedMultiplier(1);
  SetRadius(60);
  SetEmissionRateRatio(1);
  GemParticleSystemExtensions::SetSimulationSpace(*this, Engine::ParticleSystemSimulationSpace::World);
}

// --- Aura

void AuraParticleSystem::SetColor(Color c) {
  float h = 0, s = 0, v = 0;
  Engine::ColorUtility::RGBToHSV(c, h, s, v);
  Color halo = Engine::ColorUtility::HSVToRGB(h, 0.95f, 0.95f);
  halo.a = 0.5f;
  if (_haloSystem) SetStartColor(*_haloSystem, halo);
}

// --- Drag highlight

void DragHighlightParticleSystem::PlayOn(Gems::Gem& gem) {
  AtWorldOrigin(*this);
  SetGem(gem);
  Play();
}
void DragHighlightParticleSystem::SetGem(Gems::Gem& gem) {
  if (!flareSystem) return;
  SetMesh(*flareSystem, gem.Mesh(), gem.Size());
  // Passes the system's present upper colour back in, so only the lower end follows the gem.
  SetStartColor(*flareSystem, AverageColor(gem), flareSystem->main.startColor.colorMax);
}
void DragHighlightParticleSystem::SetEmissionRateRatio(float r) {
  if (flareSystem) SetEmissionRate(*flareSystem, flareDefaultRate * r);
}

// --- Drag trail

void DragTrailParticleSystem::SetGemInfos(Gems::Gem& gem) {
  SetColor(AverageColor(gem));
  // Uses the shorter side so that the trail stays within a long gem: 74 by 60 gives a radius of
  // 18.
  SetSize(0.3f * std::min(gem.Size().x, gem.Size().y));
}
void DragTrailParticleSystem::SetColor(Color c) {
  const Color pale = ColorParticleMinInHSV(c);
  Each({dustSystem, smokeSystem}, [&](Engine::ParticleSystem& ps) { SetStartColor(ps, pale, pale); });
  if (sparklesSystem) SetColorOverLifetime(*sparklesSystem, {pale, 0.4f}, {kWhite, 0.8f}, {c, 0.4f}, {kWhite, 0.8f});
}
void DragTrailParticleSystem::SetSize(float radius) {
  Each({smokeSystem, flareSystem, dustSystem, sparklesSystem, starsSystem},
       [&](Engine::ParticleSystem& ps) { SetShapeRadius(ps, radius); });
}
void DragTrailParticleSystem::SetEmissionRateRatio(float r) {
  if (smokeSystem) SetEmissionRate(*smokeSystem, smokeDefaultRate * r);
  if (flareSystem) SetEmissionRate(*flareSystem, flareDefaultRate * r);
  if (dustSystem) SetEmissionRate(*dustSystem, dustDefaultRate * r);
  if (sparklesSystem) SetEmissionRate(*sparklesSystem, sparklesDefaultRate * r);
  if (starsSystem) SetEmissionRate(*starsSystem, starsDefaultRate * r);
}

// --- Drop burst

void DropGemParticleSystem::Awake() {
  // The systems are null if this runs before the builder has assigned them. The counts then stay
  // 0, and a later call can still fill them in.
  GemParticleSystem::Awake();
  auto firstBurst = [](PS ps) { return ps && ps->emission.BurstCount() > 0 ? static_cast<float>(ps->emission.bursts[0].count) : 0.0f; };
  // Reads the asset's burst only while no count is known. UpdateEmission overwrites the burst
  // afterwards, so the base amount has to be remembered here.
  if (sparklesEmission == 0) sparklesEmission = firstBurst(sparklesSystem);
  if (highlightsEmission == 0) highlightsEmission = firstBurst(hightlightsSystem);
  // The unscaled size range, from which SetParticleScale works.
  if (sparklesSystem) sparklesStartSize = sparklesSystem->main.startSize;
  if (hightlightsSystem) highlightsStartSize = hightlightsSystem->main.startSize;
}
// With `attach` the burst becomes a child of the gem and moves along with it. Otherwise it copies
// the gem's position and rotation once and stays there.
void DropGemParticleSystem::PlayOn(Gems::Gem& gem, bool attach) {
  auto& t = GetTransform();
  t.SetLocalScale(Engine::Vector3::One());
  if (attach) {
    AttachAtOrigin(*this, gem.GetTransform());
  } else {
    t.SetPosition(gem.GetTransform().Position());
    t.SetRotation(gem.GetTransform().Rotation());
  }
  SetGem(gem);
  Play();
}
void DropGemParticleSystem::SetGem(Gems::Gem& gem) {
  const Color avg = AverageColor(gem);
  Each({sparklesSystem, hightlightsSystem}, [&](Engine::ParticleSystem& ps) { SetMesh(ps, gem.Mesh(), gem.Size()); });
  // The amount follows the gem's width alone: a gem twice as wide as defaultVroskSize gets twice
  // the particles.
  UpdateEmission(gem.Size().x / defaultVroskSize);
  if (sparklesSystem) SetStartColor(*sparklesSystem, ColorParticleMinInHSV(avg), avg);
  if (hightlightsSystem) SetStartColor(*hightlightsSystem, avg, kWhite);
}
// Multiplies the remembered base count by the effect's density, the given scale and the manager's
// screen scale. It asks VFXManager for its instance, so the manager has to exist before SetGem or
// PlayOn is called.
void DropGemParticleSystem::UpdateEmission(float scale) {
  const float screen = VFXManager::Instance().screenScale;
  if (sparklesSystem) SetFirstBurst(*sparklesSystem, sparklesEmission * density * scale * screen);
  if (hightlightsSystem) SetFirstBurst(*hightlightsSystem, highlightsEmission * density * scale * screen);
}
// Works from the sizes recorded in Awake, so calls do not accumulate: 0.5 on a range of 6 to 14
// always gives 3 to 7. The speed is scaled by the same factor, which keeps the burst's
// proportions.
void DropGemParticleSystem::SetParticleScale(float s) {
  if (sparklesSystem) {
    SetStartSizeMinMax(*sparklesSystem, {s * sparklesStartSize.constantMin, s * sparklesStartSize.constantMax});
    SetParticleSpeedModifierMultiplier(*sparklesSystem, s);
  }
  if (hightlightsSystem) {
    SetStartSizeMinMax(*hightlightsSystem, {s * highlightsStartSize.constantMin, s * highlightsStartSize.constantMax});
    SetParticleSpeedModifierMultiplier(*hightlightsSystem, s);
  }
}

// --- Falling, fan, focus, gem card

void FallingParticleSystem::SetRadius(float radius) {
  for (PS ps : SubParticleSystems) SetShapeRadius(*ps, radius);
}
void FanParticleSystem::SetColor(Color c) {
  if (sparklesSystem) SparkleRamp(*sparklesSystem, c);
}
void FocusParticleSystem::SetRadius(float radius) {
  if (!_starsSystem) return;
  SetShapeRadius(*_starsSystem, radius);
  // The rate grows in step with the radius, with 200 as the radius at which the default rate
  // applies: a radius of 100 gives half of it.
  SetEmissionRate(*_starsSystem, _starsDefaultRate * radius / 200);
}
void FocusParticleSystem::PlayOn(Engine::Transform& transform) {
  AttachReset(*this, transform);
  Play();
}
void GemCardParticleSystem::SetWidth(float w) {
  // The shape radius is half the length covered, hence w / 2.
  Each({_sparklesSystem, _starsSystem, _whiteSparklesSystem}, [&](Engine::ParticleSystem& ps) { SetShapeRadius(ps, w / 2); });
}
void GemCardParticleSystem::SetColor(Color c) {
  if (_sparklesSystem) SparkleRamp(*_sparklesSystem, c);
}

// --- Halo

void HaloParticleSystem::SetColor(Color c) {
  const Color orange{1, 0.576f, 0.063f, 1};
  Each({_slowHaloSystem, _haloSystem, _starsSystem}, [&](Engine::ParticleSystem& ps) { SetStartColor(ps, kWhite, orange); });
  if (_sparklesSystem) SetColorOverLifetime(*_sparklesSystem, {kWhite, 0.4f}, {kWhite, 0.8f}, {c, 0.2f}, {kWhite, 0.6f});
  // Sets the background to its full alpha of 0.6 at once. Play starts again from 0, so call this
  // before Play to get a clean fade-in.
  if (auto* bg = _background.Get()) bg->SetColor({c.r, c.g, c.b, 0.6f});
}
void HaloParticleSystem::SetRadius(float radius) {
  for (PS ps : SubParticleSystems) SetShapeRadius(*ps, radius);
}
void HaloParticleSystem::SetBackgroundDepth(const std::string& layer, int order) {
  if (auto* bg = _background.Get()) {
    bg->SetSortingLayerName(layer);
    bg->SetSortingOrder(order);
  }
}
// The delay postpones the first burst. The system's duration is the length of one cycle, so for a
// looping system it is the time between bursts.
void HaloParticleSystem::SetBurstTiming(float startDelay, float interval) {
  if (!_sparklesSystem) return;
  _sparklesSystem->main.startDelay = startDelay;
  _sparklesSystem->main.duration = interval;
}
// Switches emission only; it does not clear particles that are already alive.
void HaloParticleSystem::ToggleSparkles(bool enable) {
  Each({_starsSystem, _sparklesSystem}, [&](Engine::ParticleSystem& ps) { ps.emission.enabled = enable; });
}
void HaloParticleSystem::Play() {
  // BackgroundFade starts from whatever alpha it finds, so the background is made transparent
  // first to get a full fade from 0 to 0.6.
  if (auto* bg = _background.Get()) {
    Color c = bg->GetColor();
    c.a = 0;
    bg->SetColor(c);
  }
  StartRoutine(BackgroundFade(0.6f, 1));
  GemParticleSystem::Play();
}
// Fades out from the present alpha, so stopping halfway through the fade-in does not make the
// background jump.
void HaloParticleSystem::Stop() {
  StartRoutine(BackgroundFade(0, 0.6f));
  GemParticleSystem::Stop();
}
void HaloParticleSystem::OnReturnedToPool() {
  // Routines go first, or a fade still running could write its own alpha again after the reset
  // below.
  StopAllRoutines();
  if (auto* bg = _background.Get()) {
    Color c = bg->GetColor();
    c.a = 0;
    bg->SetColor(c);
  }
}
// Moves the background's alpha in a straight line to `to`. Fading from 0 to 0.6 over 1 second, it
// stands at 0.3 after half a second. The reference is tested again after each wait, because the
// sprite may be destroyed between frames.
Engine::Routine HaloParticleSystem::BackgroundFade(float to, float duration) {
  if (!_background) co_return;
  const float from = _background->GetColor().a;
  for (float t = 0; _background && t < duration; t += Engine::Time::DeltaTime()) {
    // The colour is read afresh on each frame and only its alpha replaced, so a SetColor during
    // the fade keeps its tint.
    Color c = _background->GetColor();
    c.a = from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f);
    _background->SetColor(c);
    co_await Engine::NextFrame();
  }
  // The loop ends once t reaches the duration, without having written the final value, so the
  // exact target is set here. This also covers a duration of 0.
  if (auto* bg = _background.Get()) {
    Color c = bg->GetColor();
    c.a = to;
    bg->SetColor(c);
  }
}

// --- Highlight

void HighlightParticleSystem::SetGem(Gems::Gem& gem) {
  // Sets the shape type back to Mesh, because an earlier SetRadius may have left the systems on
  // Circle. The two methods exclude each other and the last call wins.
  for (PS ps : SubParticleSystems) ps->shape.type = Engine::ParticleSystemShapeType::Mesh;
  Each({_sparklesSystem, _starsSystem}, [&](Engine::ParticleSystem& ps) { SetMesh(ps, gem.Mesh(), gem.Size()); });
  SetColor(AverageColor(gem));
}
void HighlightParticleSystem::SetColor(Color c) {
  if (_sparklesSystem)
    SetColorOverLifetime(*_sparklesSystem, {ColorParticleMinInHSV(c), 0.4f}, {kWhite, 0}, {c, 0.4f}, {kWhite, 0});
}
void HighlightParticleSystem::SetRadius(float radius) {
  for (PS ps : SubParticleSystems) {
    ps->shape.type = Engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = radius;
  }
}
void HighlightParticleSystem::PlayOn(Gems::Gem& gem) {
  AttachReset(*this, gem.GetTransform());
  SetGem(gem);
  Play();
}

// --- Launch of a collected gem

void LaunchCollectedGemParticleSystem::PlayOn(Gems::Gem& gem) {
  AtWorldOrigin(*this);
  SetGem(gem);
  Play();
}
// Takes only the average colour from the gem. The white reflects and the stars keep the colours
// they were built with.
void LaunchCollectedGemParticleSystem::SetGem(Gems::Gem& gem) {
  const Color avg = AverageColor(gem);
  if (_reflects) SetStartColor(*_reflects, avg);
  if (_sparklesSystem) SparkleRamp(*_sparklesSystem, avg);
}
void LaunchCollectedGemParticleSystem::SetEmissionRateRatio(float r) {
  if (_reflects) SetEmissionRate(*_reflects, reflectsDefaultRate * r);
  if (_whiteReflects) SetEmissionRate(*_whiteReflects, whiteDefaultRate * r);
  if (_sparklesSystem) SetEmissionRate(*_sparklesSystem, sparklesSystemRate * r);
  if (_starsSystem) SetEmissionRate(*_starsSystem, starsSystemRate * r);
}

// --- Paint

void PaintParticleSystem::SetGemInfos(const Gems::GemInfos& record) { SetColor(record.avgColor); }
void PaintParticleSystem::SetColor(Color c) {
  if (sparklesSystem) SparkleRamp(*sparklesSystem, c);
}
// With `clear` the living particles vanish at once; without it emission ends and they live out
// their time.
void PaintParticleSystem::Stop(bool clear) {
  for (PS ps : SubParticleSystems)
    ps->Stop(true, clear ? Engine::ParticleSystemStopBehavior::StopEmittingAndClear
                         : Engine::ParticleSystemStopBehavior::StopEmitting);
}
void PaintParticleSystem::SetEmissionRateRatio(float r) {
  if (sparklesSystem) SetEmissionRate(*sparklesSystem, sparklesDefaultRate * r);
  if (starsSystem) SetEmissionRate(*starsSystem, starsDefaultRate * r);
}
// Stars are drawn one order above the sparkles, so the effect occupies both `order` and `order +
// 1` in the layer.
void PaintParticleSystem::SetDepth(const std::string& layer, int order) {
  auto depth = [](PS ps, const std::string& l, int o) {
    if (!ps) return;
    if (auto* r = ps->GetGameObject().GetComponent<Engine::ParticleSystemRenderer>()) {
      r->SetSortingLayerName(l);
      r->SetSortingOrder(o);
    }
  };
  depth(sparklesSystem, layer, order);
  depth(starsSystem, layer, order + 1);
}

// --- Sparkle frame

void OblongEdgeParticles::SetBurstAmountRatio(float r) {
  if (sparklesSystem) SetFirstBurst(*sparklesSystem, sparklesDefaultRate * r);
  if (starsSystem) SetFirstBurst(*starsSystem, starsDefaultRate * r);
  if (whiteSparklesSystem) SetFirstBurst(*whiteSparklesSystem, whiteSparklesDefaultRate * r);
}
void OblongEdgeParticles::SetColor(Color c) {
  if (sparklesSystem) SparkleRamp(*sparklesSystem, c);
}
void OblongEdgeParticles::SetShapeRadius(float radius) {
  // The free function has to be named with its namespace, because this method's own name hides it.
  for (PS ps : particleSystems())
    if (ps) ParticleSystemExtension::SetShapeRadius(*ps, radius);
}

// Splits a rounded rectangle into straight half-lengths a and b and corner radius r, plus each
// part's share of the outline. For 200 by 100 with radius 20, a is 80, b is 30 and the perimeter
// about 566; a side edge gets 0.106, a top or bottom edge 0.283 and a corner 0.056. The two, two
// and four shares add up to 1.
RectParticleSystem::Layout RectParticleSystem::ComputeLayout(float w, float h, float r) {
  Layout l;
  l.r = std::max(0.0f, r);
  // A radius beyond half the width or height leaves no straight stretch rather than a
  // negative one.
  l.a = std::max(0.0f, w / 2 - l.r);
  l.b = std::max(0.0f, h / 2 - l.r);
  const float perimeter = 2 * std::numbers::pi_v<float> * l.r + 4 * l.a + 4 * l.b;
  // An empty rectangle gets shares of 0, which also avoids dividing by a perimeter of 0.
  if (w <= 0 || h <= 0 || perimeter <= 0) return {l.a, l.b, l.r, 0, 0, 0};
  l.edgeX = 2 * l.b / perimeter;
  l.edgeY = 2 * l.a / perimeter;
  l.corner = std::numbers::pi_v<float> * l.r / 2 / perimeter;
  return l;
}

void RectParticleSystem::PlayOnRect(Engine::UI::RectTransform& rect, float cornerRadius, Color c) {
  AttachAtOrigin(*this, rect);
  const Engine::Rect area = rect.GetRect();
  // Moves from the rectangle's pivot to its centre, since the parts below are placed around the
  // centre. With x = 0 and a width of 200 that is 100 to the right.
  GetTransform().SetLocalPosition({area.x + area.width / 2, area.y + area.height / 2, 0});
  const float w = area.width, h = area.height;
  const Layout l = ComputeLayout(w, h, cornerRadius);
  struct Stretch {
    OblongEdgeParticles* part;
    Engine::Vector3 at;
    float radius, ratio;
  };
  // Edges sit at the middle of their side with half its straight length as radius. Corners sit at
  // the centre of their rounding: with the 200 by 100 example the top left one is at (-80, 30),
  // and radius 20 reaches x = -100 and y = 50.
  const Stretch stretches[] = {
      {leftEdgeParticles, {-w / 2, 0, 0}, l.b, l.edgeX},      {topLeftCornerParticles, {-l.a, l.b, 0}, l.r, l.corner},
      {topEdgeParticles, {0, h / 2, 0}, l.a, l.edgeY},        {topRightCornerParticles, {l.a, l.b, 0}, l.r, l.corner},
      {rightEdgeParticles, {w / 2, 0, 0}, l.b, l.edgeX},      {bottomRightCornerParticles, {l.a, -l.b, 0}, l.r, l.corner},
      {bottomEdgeParticles, {0, -h / 2, 0}, l.a, l.edgeY},    {bottomLeftCornerParticles, {-l.a, -l.b, 0}, l.r, l.corner},
  };
  for (const Stretch& s : stretches) {
    if (!s.part) continue;
    s.part->GetTransform().SetLocalPosition(s.at);
    s.part->SetShapeRadius(s.radius);
    // Has to happen before Play, because the bursts are due at time 0.
    s.part->SetBurstAmountRatio(s.ratio);
    s.part->SetColor(c);
  }
  Play();
}

// --- Star field on a rectangle

void RectStarsParticleSystem::PlayOnRect(Engine::UI::RectTransform& rect, float density) {
  AttachAtOrigin(*this, rect);
  const Engine::Rect area = rect.GetRect();
  GetTransform().SetLocalPosition({area.x + area.width / 2, area.y + area.height / 2, 0});
  if (starsParticleSystem) {
    SetShapeScale(*starsParticleSystem, area.width, area.height, 0);
    // starsEmissionRate is meant per 10000 square units, which keeps the stars equally dense on
    // any size: 200 by 100 gives twice that rate, times `density`.
    SetEmissionRate(*starsParticleSystem, area.height * area.width * (starsEmissionRate / 10000) * density);
  }
  RestartParticlesDeterministically();
  Play();
}
// Drops the living particles and simulates 0 seconds, so the next Play begins from an empty field
// instead of continuing the last one. PlayOnRect calls it after shape and rate are set.
void RectStarsParticleSystem::RestartParticlesDeterministically() {
  for (PS ps : SubParticleSystems) {
    ps->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Clear(true);
    ps->Simulate(0, true, true, true);
  }
}
void RectStarsParticleSystem::SetMaskable(bool enable) {
  for (PS ps : SubParticleSystems)
    ParticleSystemExtension::SetMaskable(*ps, enable ? Engine::SpriteMaskInteraction::VisibleInsideMask
                                                     : Engine::SpriteMaskInteraction::None);
}

// --- Text sweep

void ShowTextParticleSystem::PlayOn(Engine::UI::Label& text) {
  auto& rect = static_cast<Engine::UI::RectTransform&>(text.GetTransform());
  const Engine::Vector2 size = text.GetRenderedValues();
  const Engine::Vector3 scale = rect.LossyScale();
  PlayOn(rect, text.Color(), size.x * scale.x, size.y * scale.y);
}
void ShowTextParticleSystem::PlayOn(Engine::UI::RectTransform& rect, Color c, float width, float height) {
  const Engine::Rect area = rect.GetRect();
  const Engine::Vector3 scale = rect.LossyScale();
  // The rectangle's centre lies away from its pivot by an offset in local units, which the world
  // scale converts: x = 0, width 200 and scale 0.5 give 50.
  const Engine::Vector3 at = rect.Position() + Engine::Vector3{scale.x * (area.x + area.width / 2),
                                                               scale.y * (area.y + area.height / 2), 0};
  PlayOn(at, rect.Rotation(), c, width, height);
}
void ShowTextParticleSystem::PlayOn(Engine::Transform& transform, Color c, float width, float height) {
  PlayOn(transform.Position(), transform.Rotation(), c, width, height);
}
void ShowTextParticleSystem::PlayOn(Engine::Vector3 position, Engine::Quaternion rotation, Color c, float width,
                                    float height) {
  GetTransform().SetPosition(position);
  GetTransform().SetRotation(rotation);
  SetColor(c);
  // Gives the shapes a size for the moment of Play; MoveAnimation then changes it on each frame.
  SetWordHeight(height);
  Play();
  StartRoutine(MoveAnimation(kSweepDuration, width, height));
}
void ShowTextParticleSystem::SetColor(Color c) {
  Each({_leftSparklesSystem, _rightSparklesSystem}, [&](Engine::ParticleSystem& ps) { SparkleRamp(ps, c); });
}
void ShowTextParticleSystem::SetWordHeight(float h) {
  Each({_leftSparklesSystem, _leftStarsSystem, _leftWhiteSparklesSystem, _rightSparklesSystem, _rightStarsSystem,
        _rightWhiteSparklesSystem},
       [&](Engine::ParticleSystem& ps) { SetShapeRadius(ps, h / 2); });
}
void ShowTextParticleSystem::SetEmissionRateRatio(float r) {
  Each({_leftSparklesSystem, _leftWhiteSparklesSystem, _rightSparklesSystem, _rightWhiteSparklesSystem},
       [&](Engine::ParticleSystem& ps) { SetEmissionRate(ps, _emissionRate * r); });
  Each({_leftStarsSystem, _rightStarsSystem}, [&](Engine::ParticleSystem& ps) { SetEmissionRate(ps, _starsEmissionRate * r); });
}
// Rises from 0 to 1 along a cosine in the first half and falls back in a straight line in the
// second. For d = 2 it gives 0.5 at t = 0.5, 1 at t = 1 and 0.5 at t = 1.5. The caller's loop only
// runs with t below d, so d is above 0 here.
float ShowTextParticleSystem::HeightFactor(float t, float d) {
  const float half = d / 2;
  if (t < half) return (1 - std::cos(std::numbers::pi_v<float> * t / half)) / 2;
  return 1 - (t - half) / half;
}
// Sends the two groups past each other across the text, from 0.8 widths left and right of the
// centre to the opposite side. Only x is replaced, so each group keeps its own y and z at the
// start.
Engine::Routine ShowTextParticleSystem::MoveAnimation(float duration, float width, float height) {
  Engine::Vector3 leftStart, rightStart;
  if (auto* left = _leftSystemsTransform.Get()) {
    leftStart = left->LocalPosition();
    leftStart.x = -0.8f * width;
    left->SetLocalPosition(leftStart);
  }
  if (auto* right = _rightSystemsTransforms.Get()) {
    rightStart = right->LocalPosition();
    rightStart.x = 0.8f * width;
    right->SetLocalPosition(rightStart);
  }
  float t = 0;
  while (_leftSystemsTransform && _rightSystemsTransforms && t < duration) {
    const float k = std::clamp(t / duration, 0.0f, 1.0f);
    _leftSystemsTransform->SetLocalPosition(Engine::Vector3::Lerp(leftStart, rightStart, k));
    _rightSystemsTransforms->SetLocalPosition(Engine::Vector3::Lerp(rightStart, leftStart, k));
    // SetWordHeight halves its argument, so the factor 2 makes the radius equal the curve times
    // the height: for a height of 40 it peaks at 40 in mid-sweep.
    SetWordHeight(HeightFactor(t, duration) * height * 2);
    t += Engine::Time::DeltaTime();
    co_await Engine::NextFrame();
  }
  // The last frame rarely falls exactly on the duration, so the end positions are set outright.
  if (_leftSystemsTransform && _rightSystemsTransforms) {
    _leftSystemsTransform->SetLocalPosition(rightStart);
    _rightSystemsTransforms->SetLocalPosition(leftStart);
    SetWordHeight(0);
  }
  // Reached also when a side disappeared during the sweep, so emission ends in either case.
  GemParticleSystem::Stop();
}
void ShowTextParticleSystem::OnReturnedToPool() {
  // Stops a running sweep first, as it would otherwise move the groups again after this reset.
  StopAllRoutines();
  if (auto* left = _leftSystemsTransform.Get()) left->SetLocalPosition({});
  if (auto* right = _rightSystemsTransforms.Get()) right->SetLocalPosition({});
  SetWordHeight(0);
}

// --- Square border

void SquareBorderParticleSystem::SetColor(Color c) {
  if (sparklesSystem) SetStartColor(*sparklesSystem, kWhite, c);
}
// Particle size follows the width only: x = 100 gives a shape 85 wide and particles of 2.5 to 5.5.
void SquareBorderParticleSystem::SetSize(float x, float y) {
  if (!sparklesSystem) return;
  SetShapeScale(*sparklesSystem, 0.85f * x, 0.85f * y, 0);
  SetStartSizeMinMax(*sparklesSystem, {0.025f * x, 0.055f * x});
}
void SquareBorderParticleSystem::SetEmissionRateRatio(float r) {
  if (sparklesSystem) SetEmissionRate(*sparklesSystem, emissionRate * r);
}

// --- Star

void StarParticleSystem::SetColor(Color c) {
  if (_sparklesSystem) SparkleRamp(*_sparklesSystem, c);
  Each({_haloSparklesSystem, _shockSystem}, [&](Engine::ParticleSystem& ps) { SetStartColor(ps, c); });
}
// The three main systems burst with the full count, the halo with a sixth of it. The ambient stars
// get a twelfth as a continuous rate: a count of 60 gives bursts of 60 and 10 and a rate of 5.
void StarParticleSystem::SetEmissionRateRatio(float r) {
  const float e = static_cast<float>(emission) * r;
  Each({_sparklesSystem, _starsSystem, _whiteSparklesSystem}, [&](Engine::ParticleSystem& ps) { SetFirstBurst(ps, e); });
  if (_haloSparklesSystem) SetFirstBurst(*_haloSparklesSystem, e / 6);
  if (_ambientStars) SetEmissionRate(*_ambientStars, e / 12);
}
void StarParticleSystem::SetStarSize(float s) {
  for (PS ps : SubParticleSystems) SetShapeScale(*ps, s);
  // The highlight and the shock take the star's size as their particle size, on top of the shape
  // scale given to all systems.
  Each({_highlightSystem, _shockSystem}, [&](Engine::ParticleSystem& ps) { SetStartSizeMinMax(ps, s); });
}
void StarParticleSystem::SetSpeedMultiplier(float m) {
  for (PS ps : SubParticleSystems) SetParticleSpeedModifierMultiplier(*ps, m);
}
void StarParticleSystem::SetMaskable(bool enable) {
  for (PS ps : SubParticleSystems)
    ParticleSystemExtension::SetMaskable(*ps, enable ? Engine::SpriteMaskInteraction::VisibleInsideMask
                                                     : Engine::SpriteMaskInteraction::None);
}
// Restores everything the setters above change except the colour, so a reused star needs a new
// SetColor call.
void StarParticleSystem::ResetValues() {
  SetSpeedMultiplier(1);
  SetStarSize(30);
  SetEmissionRateRatio(1);
  GemParticleSystemExtensions::SetSimulationSpace(*this, Engine::ParticleSystemSimulationSpace::World);
  SetMaskable(false);
}

}  // namespace Velmo::VFX

namespace Velmo::Sparvo {

void SparvoRayParticleSystem::SetColor(Engine::Color c) {
  float h = 0, s = 0, v = 0;
  Engine::ColorUtility::RGBToHSV(c, h, s, v);
  // Keeps hue and saturation but raises the brightness to full: (0.2, 0.1, 0) becomes (1, 0.5, 0),
  // with alpha 0.7 whatever the input's alpha was.
  Engine::Color ray = Engine::ColorUtility::HSVToRGB(h, s, 1);
  ray.a = 0.7f;
  for (VFX::PS ps : {_haloSystem, _flareSystem})
    if (ps) VFX::ParticleSystemExtension::SetStartColor(*ps, ray);
}

}  // namespace Velmo::Sparvo
