/*
 * Builds, fills and moves a flying copy of an artwork cell. The template leaves both badges
 * hidden, and Init has to run next, because it finds the canvas, images and labels that the other
 * methods use. SetSparvo then picks the picture and at most one badge, and Animate reads that
 * choice back from the badges' active flags. Positions stay in world units while sizes are
 * converted to the parent's local units.
 */
#include "browsing/cells/sparvo_view_cell_animated.h"

#include <string>

#include "browsing/cells/cell_sprites.h"
#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using Utility::ColorExtensions;

const Engine::TemplateRegistration kTemplate("SparvoViewCellAnimated", BuildSparvoViewCellAnimated);

void SetAlpha(Engine::UI::Graphic* graphic, float alpha) {
  if (graphic) graphic->SetColor(ColorExtensions::WithAlpha(graphic->Color(), alpha));
}

}  // namespace

// Root (centred pivot, own canvas) > Picture, New (badge and text), Counter (badge and text),
// the badges at the top right as on the cell.
void BuildSparvoViewCellAnimated(Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  CellSprites::Register();
  const bool active = root.ActiveSelf();
  // The root stays inactive while parts are added and gets its former state back at the end, so
  // the references are assigned before it can be active.
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Both anchors sit on one point, so the size delta is the full width and height, and the centred
  // pivot makes the position the centre. PlaceOn and Animate count on both.
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta({180, 180});
  root.AddComponent<Engine::UI::Canvas>();
  auto& view = root.AddComponent<SparvoViewCellAnimated>();
  auto& picture = Stretched(rect, "Picture");
  auto& image = picture.GetGameObject().AddComponent<Engine::UI::RawImage>();
  image.SetRaycastTarget(false);
  const auto badge = [&](const char* name) -> Engine::GameObject& {
    auto& badgeRect = At(rect, name, {1, 1}, {76, 27});
    badgeRect.SetAnchoredPosition({-10, -10});
    auto& back = AddImage(badgeRect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), {0.17f, 0.14f, 0.25f, 0.62f});
    back.SetType(Engine::UI::Image::Type::Sliced);
    auto& textRect = Stretched(badgeRect, "Text");
    textRect.SetOffsetMin({9, 3});
    textRect.SetOffsetMax({-9, -3});
    auto& text = AddLabel(textRect.GetGameObject(), 19, Engine::Color::White());
    text.SetEnableAutoSizing(true);
    text.SetFontSizeMin(6);
    badgeRect.GetGameObject().SetActive(false);
    return badgeRect.GetGameObject();
  };
  view.rawImage = &image;
  view.iconNew = &badge("New");
  view.counterContainer = &badge("Counter");
  root.SetActive(active);
}

void SparvoViewCellAnimated::Init() {
  UIView::Init();
  canvas = GetGameObject().GetComponent<Engine::UI::Canvas>();
  if (iconNew) {
    iconNewImage = iconNew->GetComponent<Engine::UI::Image>();
    // The badges start hidden, so the search has to include inactive objects (the true) or it
    // would find no label.
    iconNewText = iconNew->GetComponentInChildren<Engine::UI::Label>(true);
  }
  if (counterContainer) {
    counterImage = counterContainer->GetComponent<Engine::UI::Image>();
    counterText = counterContainer->GetComponentInChildren<Engine::UI::Label>(true);
  }
  if (iconNewText) {
    LocalisationPackageExtensions::SetLocalizedContent(*iconNewText, "thumbnail.new");
    LocalisationPackageExtensions::SetFontStyle(*iconNewText, FontStyleName(FontStyle::ScriptThinOutline_Colored));
  }
  if (counterText) LocalisationPackageExtensions::SetFontStyle(*counterText, FontStyleName(FontStyle::ScriptThinOutline_Colored));
}

void SparvoViewCellAnimated::SetSorting(const std::string& layerName, int orderInLayer) {
  // Before Init has found the canvas this does nothing. The override is switched on because a
  // nested canvas otherwise keeps its parent's sorting.
  if (!canvas) return;
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayerName(layerName);
  canvas->SetSortingOrder(orderInLayer);
}

void SparvoViewCellAnimated::SetSparvo(const std::shared_ptr<Drawing>& drawing, std::shared_ptr<Engine::Texture> sparvoTexture) {
  if (rawImage) {
    // The null test comes before the move on the next line, which empties the pointer.
    rawImage->GetGameObject().SetActive(sparvoTexture != nullptr);
    rawImage->SetTexture(std::move(sparvoTexture));
  }
  // No drawing counts as 0 of 0, which takes the branch below and hides both badges. With 3 of 12
  // levels done the counter reads "3 / 12".
  const auto [completed, levels] = drawing ? drawing->Progress() : std::pair<int, int>{0, 0};
  if (completed == 0) {
    if (counterContainer) counterContainer->SetActive(false);
    if (iconNew) iconNew->SetActive(drawing && drawing->IsNew());
    return;
  }
  if (iconNew) iconNew->SetActive(false);
  if (counterContainer) counterContainer->SetActive(true);
  if (counterText) counterText->SetText(std::to_string(completed) + " / " + std::to_string(levels));
}

// The badge images keep their own colour and change just their alpha, while the texts are
// recoloured from categoryColor, so SetCategoryColor shows no effect until this runs.
void SparvoViewCellAnimated::SetComponentsAlpha(float alpha) {
  SetAlpha(counterImage.Get(), alpha);
  SetAlpha(iconNewImage.Get(), alpha);
  for (auto* text : {counterText.Get(), iconNewText.Get()})
    if (text) text->SetColor(ColorExtensions::WithAlpha(categoryColor, alpha));
}

// The tweens are all inserted at 0, so fade, resize and move run together. The badge is chosen by
// its active flag at the time of the call, so SetSparvo belongs before it.
Engine::Sequence SparvoViewCellAnimated::Animate(float duration, float targetComponentsAlpha, Engine::Rect targetRect) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject());
  const auto fade = [&](Engine::UI::Graphic* graphic) {
    if (graphic) sequence.Insert(0, Engine::DOFade(*graphic, targetComponentsAlpha, duration));
  };
  if (counterContainer && counterContainer->ActiveSelf()) {
    fade(counterImage.Get());
    fade(counterText.Get());
  } else if (iconNew && iconNew->ActiveSelf()) {
    fade(iconNewImage.Get());
    fade(iconNewText.Get());
  }
  sequence.Insert(0, Engine::DOSizeDelta(RectFrame(), LocalSizeOf(targetRect.Size()), duration));
  const Engine::Vector2 centre = targetRect.Center();
  sequence.Insert(0, Engine::DOMove(RectFrame(), {centre.x, centre.y, 0}, duration));
  return sequence;
}

// Divides by the parent's scale: under a scale of 0.5, 90 world units need a local size of 180. An
// axis with zero scale keeps the world size, which avoids a division by zero. The view's own scale
// is left out, so the fit is exact while that is 1.
Engine::Vector2 SparvoViewCellAnimated::LocalSizeOf(Engine::Vector2 worldSize) const {
  const Engine::Transform* parent = GetTransform().Parent();
  const Engine::Vector3 scale = parent ? parent->LossyScale() : Engine::Vector3{1, 1, 1};
  return {scale.x != 0 ? worldSize.x / scale.x : worldSize.x, scale.y != 0 ? worldSize.y / scale.y : worldSize.y};
}

void SparvoViewCellAnimated::PlaceOn(const Engine::Rect& worldRect) {
  RectFrame().SetSizeDelta(LocalSizeOf(worldRect.Size()));
  const Engine::Vector2 centre = worldRect.Center();
  RectFrame().SetPosition({centre.x, centre.y, 0});
}

}  // namespace Velmo::Sparvo
