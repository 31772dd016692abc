/*
 * Sizes, places, sorts and tints a character built from many sprite renderers. Awake collects the
 * renderers and replaces their materials with private copies; the alpha, look-up table, stencil
 * and clip setters then write to those copies, so they have no effect before it. The lists are not
 * refreshed later, so parts added or activated after Awake are not reached. Position and size are
 * kept as fields, from which the transform is computed again on each change and in each Update.
 */
#include "gems/puppets/puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "ui/controllers/ui_view_controller.h"

namespace Velmo::Puppet {

namespace {
void CollectUnder(Engine::Transform& at, std::vector<Engine::SpriteRenderer*>& out) {
  // An inactive object ends the search for its whole subtree, while a disabled renderer is skipped
  // but its children are still visited. Parents come before children.
  if (!at.GetGameObject().ActiveSelf()) return;
  if (auto* r = at.GetGameObject().GetComponent<Engine::SpriteRenderer>(); r && r->Enabled()) out.push_back(r);
  for (Engine::Transform* child : at.Children()) CollectUnder(*child, out);
}
}  // namespace

void Puppet::Awake() {
  clipRect = NoClip();
  alpha = 2;
  CollectRenderers();
  MakeMaterialInstances();
}

void Puppet::CollectRenderers() {
  meshRenderers.clear();
  CollectUnder(GetTransform(), meshRenderers);
  sortingGroups.clear();
  // A part without a sorting group leaves a null entry, which keeps the indices in step with
  // meshRenderers.
  for (auto* r : meshRenderers) sortingGroups.push_back(r->GetGameObject().GetComponent<Engine::SortingGroup>());
  rendererSortingOffsets.assign(meshRenderers.size(), 0);
}

// Makes one copy per distinct material. For materials A, B, A the first pass gives renderers 0 and
// 2 the same copy of A; when the loop reaches renderer 2, its material is already a copy and is
// skipped.
void Puppet::MakeMaterialInstances() {
  for (size_t i = 0; i < meshRenderers.size(); ++i) {
    const std::shared_ptr<Engine::Material> shared = meshRenderers[i]->SharedMaterial();
    if (!shared || std::find(MaterialInstances.begin(), MaterialInstances.end(), shared) != MaterialInstances.end())
      continue;
    auto copy = Engine::Material::Copy(*shared);
    MaterialInstances.push_back(copy);
    MaterialSources.push_back(shared);
    for (size_t j = i; j < meshRenderers.size(); ++j)
      if (meshRenderers[j]->SharedMaterial() == shared) meshRenderers[j]->SetSharedMaterial(copy);
  }
}

void Puppet::OnDestroy() {
  while (!MaterialInstances.empty()) MaterialInstances.pop_back();  // last first
  MaterialSources.clear();
  meshRenderers.clear();
  sortingGroups.clear();
}

// Applying the size again each frame makes a change to the public defaultSize or relativeAnchors
// take effect.
void Puppet::Update() { SetSize(size); }

Engine::Vector3 Puppet::Position() const {
  const Engine::Transform* parent = GetTransform().Parent();
  return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Puppet::SetLocalPosition(float x, float y) {
  localPosition = {x, y, 0};
  // localPosition keeps the anchor point, and only the transform is shifted: x = 100 with size 200
  // and anchor 0.5 puts the pivot at 0.
  GetTransform().SetLocalPosition({x - size * relativeAnchors.x, y - size * relativeAnchors.y, 0});
}

void Puppet::SetPosition(float x, float y) {
  Engine::Vector3 p{x, y, 0};
  if (const Engine::Transform* parent = GetTransform().Parent()) p = parent->InverseTransformPoint(p);
  SetLocalPosition(p.x, p.y);
}

void Puppet::SetSize(float newSize) {
  size = newSize;
  // A zero defaultSize gives scale 0 instead of a division by zero.
  const float scale = defaultSize != 0 ? size / defaultSize : 0;
  GetTransform().SetLocalScale({scale, scale, 1});
  // The pivot's shift depends on the size, so the position has to be computed again.
  SetLocalPosition(localPosition.x, localPosition.y);
}

void Puppet::SetLayer(std::string_view layerName) {
  const int layer = Engine::Layers::NameToLayer(layerName);
  // A negative index means an unknown name; the objects then keep their layers.
  if (layer < 0) {
    Engine::Debug::LogWarning("[Puppet] No layer named '" + std::string(layerName) + "'", this);
    return;
  }
  GetGameObject().SetLayer(layer);
  for (auto* r : meshRenderers) r->GetGameObject().SetLayer(layer);
}

void Puppet::DisplayOver(std::string_view sortingLayerName, int orderInLayer) {
  for (auto* group : sortingGroups) {
    if (!group) continue;
    group->SetSortingLayerName(sortingLayerName);
    // Keeps each part's offset within the character: a group at 3 goes to 103 for order 100, then
    // to 13 for order 10. currentOrderInLayer must therefore change only after the loop.
    group->SetSortingOrder(orderInLayer + (group->SortingOrder() - currentOrderInLayer));
  }
  currentOrderInLayer = orderInLayer;
}

void Puppet::DisplayOver(const Engine::UI::Canvas& canvas) { DisplayOver(canvas.SortingLayerName(), canvas.SortingOrder()); }

void Puppet::DisplayOver(const Velmo::UI::UIViewController& controller) {
  if (const auto* canvas = controller.MainViewCanvas()) DisplayOver(*canvas);
}

float Puppet::GetAlpha() const { return std::clamp(alpha, 0.0f, 1.0f); }

void Puppet::SetAlpha(float a) {
  a = std::clamp(a, 0.0f, 1.0f);
  if (a != alpha && !MaterialInstances.empty()) {
    // The first copy's colour stands for the character: its red, green and blue go to all copies
    // with the new alpha.
    Engine::Color color = MaterialInstances.front()->GetColor("_Color");
    color.a = a;
    for (const auto& m : MaterialInstances) m->SetColor("_Color", color);
  }
  alpha = a;
}

void Puppet::UpdateAlpha(float t, Engine::Ease ease) {
  SetAlpha(Engine::Evaluate(ease, t));
  Engine::GameObject& object = GetGameObject();
  // SetAlpha has clamped the value, so the exact test against 0 holds even when the ease
  // overshoots below zero.
  if (alpha > 0 && !object.ActiveSelf()) object.SetActive(true);
  else if (alpha == 0 && object.ActiveSelf()) object.SetActive(false);
}

void Puppet::SetLUT(std::shared_ptr<Engine::Texture> texture) {
  for (const auto& m : MaterialInstances) {
    if (texture) {
      m->EnableKeyword("USELUT");
      m->SetTexture("_LutTex", texture);
    } else {
      // A null texture only turns the look-up off; the last `_LutTex` stays set.
      m->DisableKeyword("USELUT");
    }
  }
}

void Puppet::SetStencil(int stencil, int comparison) {
  for (const auto& m : MaterialInstances) {
    m->SetInt("_Stencil", stencil);
    m->SetInt("_StencilComp", comparison);
    m->SetInt("_StencilOp", 0);
  }
}

void Puppet::SetSpriteMaskVisibleInsideMask() { SetStencil(1, 4); }
void Puppet::SetSpriteMaskVisibleOutsideMask() { SetStencil(1, 6); }
void Puppet::SetSpriteMaskVisibleAlways() { SetStencil(0, 8); }

void Puppet::EnableAndSetClipRect(Engine::Rect r, Engine::Vector2 smooth) {
  // Only the rectangle is compared, so repeated calls with the same one cost nothing and do not
  // convert it to pixels again.
  if (r == clipRect) return;
  clipRect = r;
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return;
  const Engine::Vector3 p0 = camera->WorldToScreenPoint({r.x, r.y, 0});
  const Engine::Vector3 p1 = camera->WorldToScreenPoint({r.x + r.width, r.y + r.height, 0});
  // The corner moved by `smooth` gives the fade's width in pixels as its distance from p0.
  const Engine::Vector3 p2 = camera->WorldToScreenPoint({r.x + smooth.x, r.y + smooth.y, 0});
  // Our screen coordinates start at the bottom, as the renderer's do.
  const float bottom = p0.y, top = p1.y;
  const float w = static_cast<float>(camera->PixelWidth()), h = static_cast<float>(camera->PixelHeight());
  const float left = std::floor(std::clamp(p0.x, 0.0f, w)), right = std::floor(std::clamp(p1.x, 0.0f, w));
  const float low = std::floor(std::clamp(bottom, 0.0f, h)), high = std::floor(std::clamp(top, 0.0f, h));
  // Each fade is limited to half the visible width, so the two sides cannot overlap: edges at 100
  // and 300 allow at most 100. The inner max keeps the upper bound from falling below 0, which
  // std::clamp does not allow.
  const float fadeX = std::floor(std::clamp(p2.x - p0.x, 0.0f, std::max(0.0f, (right - left) / 2)));
  const float fadeY = std::floor(std::clamp(p2.y - p0.y, 0.0f, std::max(0.0f, (high - low) / 2)));
  for (const auto& m : MaterialInstances) {
    m->EnableKeyword("USECLIP");
    m->SetVector("_PuppetClipRect", {left, low, right, high});
    m->SetFloat("_PuppetClipRectFadeX", fadeX);
    m->SetFloat("_PuppetClipRectFadeY", fadeY);
  }
}

void Puppet::DisableClipRect() {
  for (const auto& m : MaterialInstances) m->DisableKeyword("USECLIP");
  // Forgetting the rectangle lets the same one be enabled again later.
  clipRect = NoClip();
}

// Leaves the materials clipping as they are, but makes the next EnableAndSetClipRect compute its
// pixels even for an unchanged rectangle.
void Puppet::ResetClipRect() { clipRect = NoClip(); }

void Puppet::PlayAudioID(const std::string& audioId) {
  if (!OnAnimationEventPlayAudioID.Empty()) OnAnimationEventPlayAudioID.Invoke(audioId);
}

void Puppet::OnAnimationEvent(const Engine::AnimationEvent& event) {
  if (event.functionName == "PlayAudioID") PlayAudioID(event.stringParameter);
}

}  // namespace Velmo::Puppet
