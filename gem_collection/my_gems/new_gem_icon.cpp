/*
 * Builds the icon's template and runs the trail that follows it. Show borrows a pooled trail and
 * Hide gives it back, so trailVFX is set only while the icon holds a trail. Layer and order are
 * kept in fields, so SetDepth works before a trail exists as well as during the flight.
 */
#include "gem_collection/my_gems/new_gem_icon.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "foundation/util/color_extensions.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "ui_components/controls/component_sprites.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace Effects = VFX::GemParticleSystemExtensions;

// A small white gem, hidden until its flight starts.
const Engine::TemplateRegistration kTemplate("NewGemIcon", [](Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({26, 26});
  auto& newGemIcon = root.AddComponent<NewGemIcon>();
  newGemIcon.icon = &Components::TemplateBuilding::AddImage(root, UI::PackagedSprites::Load("IconGem"),
                                                             Engine::Color::White(), true);
  newGemIcon.icon->SetEnabled(false);
});

}  // namespace

void NewGemIcon::Show() {
  TrailOn();
  if (icon) icon->SetEnabled(true);
}

void NewGemIcon::Hide() {
  TrailOff();
  if (icon) icon->SetEnabled(false);
}

void NewGemIcon::SetDepth(const std::string& layer, int order) {
  layerName = layer;
  sortingOrder = order;
  if (trailVFX) Effects::SetDepth(*trailVFX, layerName, sortingOrder);
}

// The callback comes last and nothing here touches the icon after it, so it may start work that no
// longer expects the icon.
void NewGemIcon::StopAndDestroy(const std::function<void()>& callback) {
  Hide();
  Engine::Destroy(&GetGameObject());
  if (callback) callback();
}

void NewGemIcon::OnDestroy() { TrailOff(); }

void NewGemIcon::TrailOn() {
  // A second Show without a Hide keeps the trail it has and only plays it again.
  if (!trailVFX) {
    auto& trail = VFX::VFXManager::Get<VFX::DragTrailParticleSystem>();
    Effects::SetDepth(trail, layerName, sortingOrder);
    // Its particles stay where they were emitted: the trail.
    Effects::SetSimulationSpace(trail, Engine::ParticleSystemSimulationSpace::World);
    trail.GetTransform().SetParent(&GetTransform(), false);
    trail.GetTransform().SetSiblingIndex(0);
    trail.GetTransform().SetLocalPosition({0, 0, 0});
    trail.SetColor(Utility::ColorExtensions::ToColor(kTrailColor));
    trail.SetSize(kTrailSize);
    trailVFX = &trail;
  }
  trailVFX->GetGameObject().SetActive(true);
  trailVFX->Play();
}

// The trail leaves the icon, keeping its place, and goes back to its pool once its last
// particles have died.
void NewGemIcon::TrailOff() {
  // The reference is cleared before the trail is released, so a second call returns early. That
  // happens when StopAndDestroy is followed by OnDestroy, and without it the trail would be
  // released twice.
  VFX::DragTrailParticleSystem* trail = trailVFX.Get();
  trailVFX = nullptr;
  if (!trail) return;
  trail->Stop();
  // The trail must leave the icon before the icon's object is destroyed, since a child goes with
  // its parent.
  trail->GetTransform().SetParent(GetTransform().Parent(), true);
  Effects::ReleaseAfterDisappearance(*trail);
}

}  // namespace Velmo::Sparvo
