// The banner cell: Background (the banner's picture) > Band (white, along the bottom) >
// Title (left), and at the right one of FakeButton (an oblong with its text), Check (a tick in
// a disc) and Gauge. Anchored at its top-left corner, as collection cells are.
#include "browsing/library/new_banner_category_view_cell.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

const Engine::Color kPlaceholder{0.93f, 0.9f, 0.91f, 1};

// Anchors and pivot share the parent's right middle, so a negative x moves the child inwards.
// Button and tick use this and the gauge repeats it below, which lets the cell's SetLayout place
// all three with the same offset.
Engine::UI::RectTransform& AtRight(Engine::Transform& parent, const std::string& name, Engine::Vector2 size) {
  auto& rect = TB::Child(parent, name);
  rect.SetAnchorMin({1, 0.5f});
  rect.SetAnchorMax({1, 0.5f});
  rect.SetPivot({1, 0.5f});
  rect.SetSizeDelta(size);
  return rect;
}

}  // namespace

// Builds the hierarchy and wires each child into the cell's fields. The sizes are starting values
// for a 360 by 200 cell; the cell's SetLayout recomputes those of the band and its contents from
// the actual size.
void BuildNewBannerCategoryViewCell(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({360, 200});
  auto& cell = root.AddComponent<NewBannerCategoryViewCell>();
  TB::AddImage(root, nullptr, kPlaceholder);
  // Clips the children to the cell's rectangle, so that nothing drawn in it spills over its
  // neighbours.
  root.AddComponent<Engine::UI::RectMask2D>();

  cell.bannerBackgroundImage = &TB::AddImage(TB::Stretched(root.GetTransform(), "Background").GetGameObject(), nullptr,
                                             Engine::Color::White());

  auto& band = TB::Child(root.GetTransform(), "Band");
  // Spans the cell's width along the bottom edge and grows upwards from it, so the layout only has
  // to change the height.
  band.SetAnchorMin({0, 0});
  band.SetAnchorMax({1, 0});
  band.SetPivot({0.5f, 0});
  band.SetSizeDelta({0, 48});
  band.SetAnchoredPosition({0, 0});
  TB::AddImage(band.GetGameObject(), nullptr, Engine::Color::White());
  cell.band = &band;

  auto& title = TB::Child(band, "Title");
  // Fixed to the band's left middle without a size here; the cell's SetLayout supplies both width
  // and margin.
  title.SetAnchorMin({0, 0.5f});
  title.SetAnchorMax({0, 0.5f});
  title.SetPivot({0, 0.5f});
  auto& titleLabel = TB::AddLabel(title.GetGameObject(), 18, Engine::Color::Black());
  titleLabel.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  // Lets a long title shrink down to size 9 instead of overflowing the width that the right-hand
  // control leaves it.
  titleLabel.SetEnableAutoSizing(true);
  titleLabel.SetFontSizeMin(9);
  titleLabel.SetFontSizeMax(22);
  cell.bannerTitleText = &titleLabel;

  auto& button = AtRight(band, "FakeButton", {120, 30});
  auto& buttonImage = button.GetGameObject().AddComponent<Engine::UI::Image>();
  auto& oblong = button.GetGameObject().AddComponent<UI::Oblong>();
  // The oblong is handed the image on the same object, so the image has to be added first.
  oblong.SetImage(&buttonImage);
  cell.fakeButtonRt = &button;
  cell.fakeButtonOblong = &oblong;
  // Centred in the button, so when the button's width changes the label needs a new width but no
  // new position.
  auto& buttonText = TB::At(button, "Text", {0.5f, 0.5f}, {90, 30});
  cell.fakeButtonText = &TB::AddLabel(buttonText.GetGameObject(), 18, Engine::Color::White());

  auto& check = AtRight(band, "Check", {30, 30});
  TB::AddImage(check.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color{0.96f, 0.94f, 0.95f, 1});
  auto& tick = TB::Stretched(check, "Tick");
  // An inset of 4 on each side that holds at any disc size: a 30-unit disc leaves a 22-unit tick.
  tick.SetSizeDelta({-8, -8});
  // White is only the starting tint; UpdateColors replaces it with the banner's colour.
  cell.checkIcon = &TB::AddImage(tick.GetGameObject(), UI::PackagedSprites::Load("IconCheck"), Engine::Color::White(), true);
  cell.checkContainer = &check;

  Engine::GameObject& gauge = Engine::Templates::Instantiate("VelmoGauge", &band);
  // The gauge comes from its own template, so its anchors are overwritten here to match what
  // AtRight gives the other two controls.
  auto& gaugeRect = Engine::UI::RequireRectTransform(gauge);
  gaugeRect.SetAnchorMin({1, 0.5f});
  gaugeRect.SetAnchorMax({1, 0.5f});
  gaugeRect.SetPivot({1, 0.5f});
  gaugeRect.SetSizeDelta({130, 30});
  cell.gauge = gauge.GetComponent<Components::VelmoGauge>();
}

}  // namespace Velmo::Sparvo
