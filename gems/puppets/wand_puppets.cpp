/*
 * Runs wand tricks for three characters: the animator gets a trigger, a paint effect is taken from
 * VFXManager, moved or parented near the wand, then stopped and released. The booster and Vure
 * share TrickSequence, which drives the effect along MagicTrick's spiral and then reports its last
 * position to the caller; Zod with his wand instead parents an effect borrowed from Vure's class
 * and stops it with a delayed call. Each character keeps its current trick effect in
 * particleSystem, the handle StopPathVFX works on. Wand level changes go through a private
 * material copy, so Instance makes that copy after the theme event has been applied.
 */
#include "gems/puppets/wand_puppets.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "foundation/device/device_utility.h"
#include "gems/catalogue/gem_db.h"
#include "engine/physics/collider2d.h"
#include "gems/puppets/puppet_instances.h"
#include "gems/puppets/puppet_template.h"
#include "gems/themes/theme_events.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"

namespace Velmo::Puppet {

using Velmo::Utility::DeviceUtility;

namespace {

float ScreenWidth() { return static_cast<float>(DeviceUtility::Width()); }
float ScreenHeight() { return static_cast<float>(DeviceUtility::Height()); }

// The sorting layer and order of a character's first sorting group ("Default", 0 without).
std::pair<std::string, int> FirstDepth(const Puppet& puppet) {
  // Null entries are skipped, so the first group that exists decides even when it isn't at index
  // 0.
  for (auto* group : puppet.sortingGroups)
    if (group) return {group->SortingLayerName(), group->SortingOrder()};
  return {"Default", 0};
}

// Without loaded theme data the character keeps the look of its template. The data is read at the
// moment of the call, so a theme loaded later does not reach a character that is already set up.
void ApplyThemeEvent(PuppetParts& puppet) {
  if (auto data = Velmo::Sparvo::ThemeEventManager::Data()) puppet.ApplyEventConfig(data->PuppetEventId());
}

// Points go in threes for a cubic Bezier path: the point to reach, then the two control points
// that bend the way there. The number of points must therefore be a multiple of three. The link
// ends the tween together with the effect's object, so it doesn't go on moving a destroyed
// transform.
Engine::Tween PathTween(Engine::Transform& effect, std::vector<Engine::Vector3> points, float duration, Engine::Ease ease) {
  return Engine::DOPath(effect, std::move(points), duration, Engine::PathType::CubicBezier, Engine::PathMode::Ignore, 10)
      .SetEase(ease)
      .SetLink(effect.GetGameObject())
      .SetId("DOLaunchAsMagicEffect");
}

// The fifteen points of the curve thrown down to an end height, scaled by the drop.
constexpr float kCurve[15][2] = {{0.113f, -0.682f}, {0.173f, -0.129f}, {0.309f, -0.424f}, {-0.278f, -0.729f},
                                 {0.015f, -0.811f}, {-0.185f, -0.812f}, {-0.309f, -0.488f}, {-0.361f, -0.656f},
                                 {-0.362f, -0.563f}, {0.021f, -0.444f}, {-0.235f, -0.384f}, {-0.066f, -0.374f},
                                 {0.076f, -1.0f}, {0.21f, -0.596f}, {0.208f, -0.823f}};

// Uses only the height of end; the horizontal finish comes from the table. From (100, 500) to a
// height of 300 the drop k is 200, and the last point reached, table row 12, is (100 + 200 x
// 0.076, 500 - 200) = (115.2, 300). The start is read here, so the effect must be at its starting
// place before the call. An end above the start makes k negative and turns the curve over both
// ways; equal heights collapse it onto the start.
Engine::Tween CurveTween(Engine::Transform& effect, Engine::Vector3 end, float duration) {
  const Engine::Vector3 start = effect.Position();
  const float k = start.y - end.y;
  std::vector<Engine::Vector3> points;
  for (const auto& q : kCurve) points.push_back({start.x + k * q[0], start.y + k * q[1], 0});
  return PathTween(effect, std::move(points), duration, Engine::Ease::OutSine);
}

// The trick's sequence: the wait, the path effect made, its spiral, the callback, the rest.
Engine::Sequence TrickSequence(Engine::GameObject& owner, const MagicTrick& trick, float endWait,
                               std::function<VFX::PaintParticleSystem&(Engine::Vector3)> makeEffect,
                               Engine::Ref<VFX::PaintParticleSystem>& particleSystem,
                               std::function<void(Engine::Vector3)> onTrigger, std::function<void()> stop) {
  // The callbacks keep the address of the owner's particle field and a reference to its trick, so
  // both must live as long as the sequence. That is why the sequence is linked to the owner's
  // object. The field is looked up at each step because the effect does not exist until the delay
  // is over and may be released early.
  auto* held = &particleSystem;
  auto spiral = Engine::Tweening::Float(0, 1, trick.effectDuration, [held, &trick](float t) {
                  if (auto* effect = held->Get()) effect->GetTransform().SetPosition(trick.EffectPosition(t));
                })
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([held, onTrigger = std::move(onTrigger), stop = std::move(stop)] {
                      // The position is read before stop, which clears the handle. If the effect
                      // has already gone, the caller still gets its callback, with the zero
                      // vector.
                      if (onTrigger) onTrigger(held->Get() ? held->Get()->GetTransform().Position() : Engine::Vector3{});
                      stop();
                    });
  // With a delay of 0.5, a duration of 1 and an end wait of 1, the effect appears at 0.5,
  // onTrigger and stop run at 1.5 and the sequence ends at 2.5. The effect is made at progress 0
  // of the spiral, so it doesn't jump when the movement begins.
  return Engine::Tweening::NewSequence()
      .AppendInterval(trick.effectDelay)
      .AppendCallback([held, &trick, makeEffect = std::move(makeEffect)] {
        *held = Engine::Ref<VFX::PaintParticleSystem>(&makeEffect(trick.EffectPosition(0)));
      })
      .Append(spiral)
      .AppendInterval(endWait)
      .SetId("TriggerDedUdivoTrick")
      .SetLink(owner);
}

// The effect is given up to ReleaseAfterDisappearance and the handle cleared at once, so the owner
// can start another effect while the old one is still vanishing. A second call finds an empty
// handle and does nothing.
void StopAndRelease(Engine::Ref<VFX::PaintParticleSystem>& particleSystem) {
  if (auto* effect = particleSystem.Get()) {
    effect->Stop(false);
    VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(*effect);
  }
  particleSystem.Reset();
}

}  // namespace

// Both fields are optional. The order of the texture names is the order of the wand levels,
// because SetLevel uses the level as an index. The pictures are appended, so reading twice into
// the same wand would double the list.
void Wand::Read(const PuppetBuild& build) {
  const auto fields = build.Fields();
  if (auto part = fields.Optional<std::string>("wandRenderer", ""); !part.empty())
    wandRenderer = build.Part(part, "wandRenderer").GetComponent<Engine::SpriteRenderer>();
  for (const auto& name : fields.Optional<std::vector<std::string>>("wandTextures", {}))
    wandTextures.push_back(build.Picture(name, "wandTextures")->GetTexture());
}

// SetLevel changes the material's texture, and on the shared material that change would show on
// other renderers using it. Without a renderer or a material nothing is recorded, so a later call
// tries again.
void Wand::MakePrivateMaterial() {
  if (privateMaterial_ || !wandRenderer || !wandRenderer->SharedMaterial()) return;
  privateMaterial_ = Engine::Material::Copy(*wandRenderer->SharedMaterial());
  wandRenderer->SetSharedMaterial(privateMaterial_);
}

// An invalid level leaves the current picture as it is, though the private copy may already have
// been made. The test for a negative level comes before the conversion to size_t, which would turn
// -1 into a huge index.
void Wand::SetLevel(int level) {
  MakePrivateMaterial();
  if (!privateMaterial_ || level < 0 || level >= static_cast<int>(wandTextures.size())) return;
  privateMaterial_->SetMainTexture(wandTextures[static_cast<size_t>(level)]);
}

void MagicTrick::Read(const PuppetBuild& build) {
  const auto fields = build.Fields();
  if (auto part = fields.Optional<std::string>("effectStartingPosition", ""); !part.empty())
    effectStartingPosition = &build.Part(part, "effectStartingPosition").GetTransform();
  fields.Get("effectDelay", effectDelay);
  fields.Get("effectDuration", effectDuration);
  fields.Get("effectRoundCount", effectRoundCount);
  fields.Get("effectMaxOffsetDistance", effectMaxOffsetDistance);
  // Without a curve in the template the distance runs from 0 at the beginning to the full offset
  // at the end, so the spiral opens outwards from the starting position.
  distanceCurve = Engine::AnimationCurve(fields.Optional<Engine::CurveKeys>("distanceCurve", {{0, 0}, {1, 1}}));
}

// The start is read on each call, so the spiral follows the wand while the animation moves it.
// With the start at (0, 0), an offset of 60 and one round, a curve value of 0.25 at t = 0.25 gives
// a distance of 15 and a quarter turn: (0, -15). At t = 1 with a curve value of 1 it is back on
// the right, at (60, 0). Subtracting the sine is what makes the turn clockwise.
Engine::Vector3 MagicTrick::EffectPosition(float t) const {
  const Engine::Vector3 start = effectStartingPosition ? effectStartingPosition->Position() : Engine::Vector3{};
  const float distance = distanceCurve.Evaluate(t) * effectMaxOffsetDistance;
  const float angle = t * 2 * std::numbers::pi_v<float> * effectRoundCount;  // clockwise: about (0, 0, -1)
  return {start.x + distance * std::cos(angle), start.y - distance * std::sin(angle), start.z};
}

// --- Zod with his wand ---

void DedUdivoPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
  collider = build.Root().GetComponent<Engine::BoxCollider2D>();
  wand.Read(build);
  const auto fields = build.Fields();
  if (auto part = fields.Optional<std::string>("effectStartingPosition", ""); !part.empty())
    effectStartingPosition = &build.Part(part, "effectStartingPosition").GetTransform();
  // Listed in level order: GetWandTargetAtLevel takes the level as the index into this list.
  for (const auto& name : fields.Optional<std::vector<std::string>>("wandGemTransforms", {}))
    wandGemTransforms.push_back(&build.Part(name, "wandGemTransforms").GetTransform());
}

void DedUdivoPuppet::SetWandLevel(int level) { wand.SetLevel(level); }

// Returns null for a level outside the list, so callers must test the result.
Engine::Transform* DedUdivoPuppet::GetWandTargetAtLevel(int level) const {
  return level >= 0 && level < static_cast<int>(wandGemTransforms.size()) ? wandGemTransforms[static_cast<size_t>(level)]
                                                                           : nullptr;
}

// The previous effect is stopped before the new one is made, because PlayPathVFX overwrites the
// handle and the old effect could then no longer be stopped from here. The delayed call holds a
// Ref instead of a plain this, since the character may be destroyed during that second.
void DedUdivoPuppet::TriggerMagicTrick(const Gems::GemInfos& record) {
  if (animator) animator->SetTrigger("Cast");
  StopPathVFX();
  PlayPathVFX(record);
  Engine::Ref<DedUdivoPuppet> self(this);
  Engine::Tweening::DelayedCall(1, [self] {
    if (self) self->StopPathVFX();
  })
      .SetTarget(&GetGameObject())
      .SetId("MagicTrickVFXDelayedCall");
}

// Borrows Vure's effect factory, so the first call may also create the Vure character.
void DedUdivoPuppet::PlayPathVFX(const Gems::GemInfos& record) {
  auto& effect = PuppetVureFrontWand::CreateMagicPathVFX({0, 0, 0}, record.avgColor);
  if (effectStartingPosition) effect.GetTransform().SetParent(effectStartingPosition, false);
  effect.GetTransform().SetLocalPosition({0, 0, 0});
  // Cancels the character's own world scale, so that the parented effect does not grow or shrink
  // with it: a scale of 2 gives a local scale of 0.5. The x scale stands for all three axes, and a
  // scale of 0 falls back to 1 to avoid the division.
  const float scaleX = GetTransform().LossyScale().x;
  const float inverse = scaleX != 0 ? 1 / scaleX : 1;
  effect.GetTransform().SetLocalScale({inverse, inverse, inverse});
  effect.Play();
  particleSystem = Engine::Ref<VFX::PaintParticleSystem>(&effect);
}

void DedUdivoPuppet::StopPathVFX() { StopAndRelease(particleSystem); }

// The animated way leaves the object active while the animation plays, since deactivating it at
// once would cut the animation off. The routine switches it off when it sees the end.
void DedUdivoPuppet::Hide(bool animate) {
  if (!animate) {
    GetGameObject().SetActive(false);
    return;
  }
  if (animator) animator->SetTrigger("Hide");
  Engine::Ref<DedUdivoPuppet> self(this);
  StartRoutine(CompleteAnimationCallback([self] {
    if (self) self->GetGameObject().SetActive(false);
  }, false));
}

void DedUdivoPuppet::Show(bool animate) {
  // Activation comes before the trigger, so the animator is running when it is asked to show.
  GetGameObject().SetActive(true);
  if (animate && animator) animator->SetTrigger("Show");
}

// Polls layer 0 once per frame against the state found at the start. If that state plays to its
// end, the callback runs; if another state replaces it first, the callback runs only with
// triggerOnKill. The callback is taken by value because the coroutine outlives the statement that
// starts it, and a reference to the caller's lambda would dangle after the first wait.
Engine::Routine DedUdivoPuppet::CompleteAnimationCallback(std::function<void()> callback, bool triggerOnKill) {
  if (!animator) co_return;
  const Engine::AnimatorStateInfo recorded = animator->GetCurrentAnimatorStateInfo(0);
  // Only a warning: the polling below still goes on.
  if (recorded.loop) Engine::Debug::LogWarning("End cannot be detected if animation is looping", this);
  for (;;) {
    const Engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    // The state change is tested before the progress, because after a change normalizedTime
    // belongs to the new state and says nothing about the recorded one.
    if (now.fullPathHash != recorded.fullPathHash) {
      if (triggerOnKill) callback();
      co_return;
    }
    if (now.normalizedTime >= 1) {
      callback();
      co_return;
    }
    co_await Engine::NextFrame();
  }
}

// --- Zod's booster ---

Engine::Vector2 DedUdivoBoosterPuppet::DefaultPosition() { return {-ScreenWidth() / 2, 0}; }
float DedUdivoBoosterPuppet::DefaultSize() { return ScreenWidth() * 0.7f; }

// The gem is looked up on the first call and its address kept for the rest of the process, so the
// GemDB entry must stay where it is.
const Gems::GemInfos& DedUdivoBoosterPuppet::DefaultGemInfos() {
  static const Gems::GemInfos* cachedGemInfos = &Gems::GemDB::GetGemInfos("brillant-028");
  return *cachedGemInfos;
}

// The result is a pointer that can be null, so test it before use. In the setup the wand's
// material is copied last, from whatever material the wand has once the theme event is applied;
// copied earlier, the private material could miss the theme's changes.
DedUdivoBoosterPuppet* DedUdivoBoosterPuppet::Instance() {
  return CachedPuppet<DedUdivoBoosterPuppet>([](DedUdivoBoosterPuppet& zod) {
    zod.SetSize(DefaultSize());
    const Engine::Vector2 at = DefaultPosition();
    zod.SetPosition(at.x, at.y);
    zod.DisplayOver("VFX", 100);
    ApplyThemeEvent(zod);
    zod.wand.MakePrivateMaterial();
  });
}

void DedUdivoBoosterPuppet::Clean() { CleanCachedPuppet<DedUdivoBoosterPuppet>(); }

void DedUdivoBoosterPuppet::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
  trick.Read(build);
  wand.Read(build);
}

// A null record means the default gem. The effect is already playing when it is returned but is
// not stored in particleSystem here, so StopPathVFX doesn't reach it unless the caller stores it,
// as TrickSequence does.
VFX::PaintParticleSystem& DedUdivoBoosterPuppet::CreateMagicPathVFX(Engine::Vector3 position, const Gems::GemInfos* record) {
  auto& effect = VFX::VFXManager::Get<VFX::PaintParticleSystem>();
  effect.SetDepth(FirstDepth(*this).first, 2000);
  effect.GetTransform().SetLocalScale({1, 1, 1});
  effect.GetTransform().SetPosition(position);
  effect.SetGemInfos(record ? *record : DefaultGemInfos());
  effect.Play();
  return effect;
}

// The lighter trail takes just the gem's average colour, where the paint effect takes the whole
// gem record. Stopping and releasing it is left to the caller.
VFX::DragTrailParticleSystem& DedUdivoBoosterPuppet::CreateLightMagicPathVFX(Engine::Vector3 position,
                                                                             const Gems::GemInfos* record, float rateRatio) {
  auto& effect = VFX::VFXManager::Get<VFX::DragTrailParticleSystem>();
  VFX::GemParticleSystemExtensions::SetDepth(effect, FirstDepth(*this).first, 2000);
  effect.GetTransform().SetLocalScale({1, 1, 1});
  effect.GetTransform().SetPosition(position);
  effect.SetColor((record ? *record : DefaultGemInfos()).avgColor);
  effect.SetSize(10);
  effect.SetEmissionRateRatio(rateRatio);
  effect.Play();
  return effect;
}

// Puts the burst in front of the character and the aura behind it: with a first sorting group at
// order 100 they get 110 and 90. Both are handed over for release right after they start, so the
// caller has nothing to keep or stop.
void DedUdivoBoosterPuppet::PlayMagicExplosionVFX(Engine::Vector3 position, const Gems::GemInfos* record) {
  const Engine::Color color = (record ? *record : DefaultGemInfos()).avgColor;
  const auto [layer, order] = FirstDepth(*this);
  auto& explosion = VFX::VFXManager::Get<VFX::AmbientExplosionParticleSystem>();
  explosion.ResetValues();
  explosion.SetColor(color);
  explosion.SetRadius(60);
  explosion.SetEmissionRateRatio(2);
  explosion.SetSpeedMultiplier(1.5f);
  VFX::GemParticleSystemExtensions::SetDepth(explosion, layer, order + 10);
  explosion.GetTransform().SetPosition(position);
  explosion.Play();
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(explosion);
  auto& aura = VFX::VFXManager::Get<VFX::AuraParticleSystem>();
  aura.SetColor(color);
  VFX::GemParticleSystemExtensions::SetDepth(aura, layer, order - 10);
  aura.GetTransform().SetPosition(position);
  aura.Play();
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(aura);
}

// A single Bezier segment: the end, then the two control points. The first lies 300 units from the
// start, down to the right at 45 degrees; the second lies 800 units from the end, mostly below it.
// The effect thus dips first and rises into its target from underneath. The offsets are fixed, so
// a short throw bends as widely as a long one.
Engine::Tween DedUdivoBoosterPuppet::DOLaunchAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration) {
  const Engine::Vector3 start = effect.Position();
  return PathTween(effect,
                   {end, {start.x + 212.13203f, start.y - 212.13203f, 0}, {end.x - 118.67237f, end.y - 791.1491f, 0}},
                   duration, Engine::Ease::OutCubic);
}

Engine::Tween DedUdivoBoosterPuppet::DOCurveAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration) {
  return CurveTween(effect, end, duration);
}

void DedUdivoBoosterPuppet::TriggerMagicTrick(std::function<void(Engine::Vector3)> onTrigger, const Gems::GemInfos* record) {
  const Engine::Vector2 at = DefaultPosition();
  TriggerMagicTrick(at.x, at.y, DefaultSize(), std::move(onTrigger), record);
}

void DedUdivoBoosterPuppet::TriggerMagicTrick(float x, float y, std::function<void(Engine::Vector3)> onTrigger,
                                              const Gems::GemInfos* record) {
  TriggerMagicTrick(x, y, DefaultSize(), std::move(onTrigger), record);
}

// The other overloads fill in the default place or size and end here. The record's pointer is kept
// until the effect is made, after effectDelay, so the gem must live at least that long; null
// selects the default gem at that moment.
void DedUdivoBoosterPuppet::TriggerMagicTrick(float x, float y, float newSize, std::function<void(Engine::Vector3)> onTrigger,
                                              const Gems::GemInfos* record) {
  SetWandLevel(1);
  SetPosition(x, y);
  SetSize(newSize);
  if (animator) animator->SetTrigger("Animate");
  Engine::Ref<DedUdivoBoosterPuppet> self(this);
  // The end wait equals the effect's duration, so the sequence lasts the delay plus twice the
  // duration. The caller's callback comes after the first of the two.
  TrickSequence(
      GetGameObject(), trick, trick.effectDuration,
      [this, record](Engine::Vector3 at) -> VFX::PaintParticleSystem& { return CreateMagicPathVFX(at, record); },
      particleSystem, std::move(onTrigger), [self] {
        if (self) self->StopPathVFX();
      });
}

void DedUdivoBoosterPuppet::StopPathVFX() { StopAndRelease(particleSystem); }

// --- Vure with a front wand ---

float PuppetVureFrontWand::DefaultSize() { return DeviceUtility::IsTablet() ? 450.0f : 275.0f; }
float PuppetVureFrontWand::SecurityMargin() { return DeviceUtility::IsTablet() ? 50.0f : 30.0f; }

Engine::Vector2 PuppetVureFrontWand::CalculateDefaultPosition() {
  const float w = ScreenWidth(), h = ScreenHeight(), reach = DefaultSize() + SecurityMargin();
  if (h * 0.25f + reach > h) return {-w / 2, h / 2 - reach};
  return {-w / 2, h * 0.25f};
}

// Unlike the booster, this character starts inactive; Show(false) activates it. As with the
// booster, the wand's material is copied after the theme event. The size is set from the device
// type and the position from the screen when the character is set up.
PuppetVureFrontWand* PuppetVureFrontWand::Instance() {
  return CachedPuppet<PuppetVureFrontWand>([](PuppetVureFrontWand& vure) {
    vure.SetSize(DefaultSize());
    const Engine::Vector2 at = DefaultPosition();
    vure.SetPosition(at.x, at.y);
    vure.DisplayOver("VFX", 100);
    vure.SetLayer("VFX");
    ApplyThemeEvent(vure);
    vure.wand.MakePrivateMaterial();
    vure.GetGameObject().SetActive(false);
  });
}

void PuppetVureFrontWand::Clean() { CleanCachedPuppet<PuppetVureFrontWand>(); }

VFX::PaintParticleSystem& PuppetVureFrontWand::CreateMagicPathVFX(Engine::Vector3 position, Engine::Color color) {
  // A null instance is an expected case here, so callers get a playing effect either way.
  if (auto* vure = Instance()) return vure->MakeMagicPathVFX(position, color);
  // Without the character's template the effect is still made, on the default layer.
  auto& effect = VFX::VFXManager::Get<VFX::PaintParticleSystem>();
  effect.SetDepth("Default", 2000);
  effect.GetTransform().SetLocalScale({1, 1, 1});
  effect.GetTransform().SetPosition(position);
  effect.SetColor(color);
  effect.Play();
  return effect;
}

void PuppetVureFrontWand::ReadTemplateFields(const PuppetBuild& build) {
  animator = build.Root().GetComponent<Engine::Animator>();
  trick.Read(build);
  wand.Read(build);
}

VFX::PaintParticleSystem& PuppetVureFrontWand::MakeMagicPathVFX(Engine::Vector3 position, Engine::Color color) {
  auto& effect = VFX::VFXManager::Get<VFX::PaintParticleSystem>();
  effect.SetDepth(FirstDepth(*this).first, 2000);
  effect.GetTransform().SetLocalScale({1, 1, 1});
  effect.GetTransform().SetPosition(position);
  effect.SetColor(color);
  effect.Play();
  return effect;
}

VFX::DragTrailParticleSystem& PuppetVureFrontWand::CreateLightMagicPathVFX(Engine::Vector3 position, Engine::Color color,
                                                                           float rateRatio) {
  auto& effect = VFX::VFXManager::Get<VFX::DragTrailParticleSystem>();
  VFX::GemParticleSystemExtensions::SetDepth(effect, FirstDepth(*this).first, 2000);
  effect.GetTransform().SetLocalScale({1, 1, 1});
  effect.GetTransform().SetPosition(position);
  effect.SetColor(color);
  effect.SetSize(10);
  effect.SetEmissionRateRatio(rateRatio);
  effect.Play();
  return effect;
}

// Returns the burst without arranging its release, unlike the booster's explosion, so the caller
// must do that. On a tablet k doubles all three values: radius 200, emission 4 and speed 2 instead
// of 100, 2 and 1.
VFX::AmbientExplosionParticleSystem& PuppetVureFrontWand::CreateMagicExplosionVFX(Engine::Vector3 position, Engine::Color color) {
  auto& explosion = VFX::VFXManager::Get<VFX::AmbientExplosionParticleSystem>();
  explosion.SetColor(color);
  explosion.GetTransform().SetPosition(position);
  const auto [layer, order] = FirstDepth(*this);
  VFX::GemParticleSystemExtensions::SetDepth(explosion, layer, order + 10);
  const float k = DeviceUtility::IsTablet() ? 2.0f : 1.0f;
  explosion.SetRadius(100 * k);
  explosion.SetEmissionRateRatio(2 * k);
  explosion.SetSpeedMultiplier(k);
  explosion.Play();
  return explosion;
}

Engine::Tween PuppetVureFrontWand::DOCurveAsMagicEffect(Engine::Transform& effect, Engine::Vector3 end, float duration) {
  return CurveTween(effect, end, duration);
}

void PuppetVureFrontWand::TriggerMagicTrick(Engine::Color color, std::function<void(Engine::Vector3)> onTrigger) {
  const Engine::Vector2 at = DefaultPosition();
  TriggerMagicTrick(at.x, at.y, DefaultSize(), color, std::move(onTrigger));
}

// Works like the booster's trick but keeps the sequence, so that Hide can break it off. The colour
// is copied into the callback, so nothing of the caller's has to outlive the delay apart from what
// onTrigger itself uses. The end wait is 1.5 seconds longer than the effect.
void PuppetVureFrontWand::TriggerMagicTrick(float x, float y, float newSize, Engine::Color color,
                                            std::function<void(Engine::Vector3)> onTrigger) {
  SetWandLevel(0);
  SetPosition(x, y);
  SetSize(newSize);
  if (animator) animator->SetTrigger("ShowCastHide");
  Engine::Ref<PuppetVureFrontWand> self(this);
  magicTrickSequence = TrickSequence(
      GetGameObject(), trick, trick.effectDuration + 1.5f,
      [this, color](Engine::Vector3 at) -> VFX::PaintParticleSystem& { return MakeMagicPathVFX(at, color); },
      particleSystem, std::move(onTrigger), [self] {
        if (self) self->StopPathVFX();
      });
}

void PuppetVureFrontWand::StopPathVFX() { StopAndRelease(particleSystem); }

// The sequence is killed as well as the effect: left alone during its delay, it would still make a
// new effect after the character was hidden. Killing without completing also means that a pending
// onTrigger is not called. The animated way just sets the trigger; the object is not deactivated
// here.
void PuppetVureFrontWand::Hide(bool animate) {
  StopPathVFX();
  magicTrickSequence.Kill(false);
  if (animate && animator) animator->SetTrigger("Hide");
  else GetGameObject().SetActive(false);
}

void PuppetVureFrontWand::Show(bool animate) {
  if (animate) throw std::logic_error("PuppetVureFrontWand: Show with animation is not implemented");
  GetGameObject().SetActive(true);
}

}  // namespace Velmo::Puppet
