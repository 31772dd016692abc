// The counter: a rounded bar > Text (grey), GaugeMask (clips from the right) > Fill (pink bar),
// GaugeText (white). The root follows the grid's scrolling.
#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_sparvo_counter_view.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

// Shared by the grey and the white label, so that where the gauge covers the text the white
// letters match the grey ones in size.
constexpr float kFontSize = 14;
const Engine::Color kBar{1, 1, 1, 1};
const Engine::Color kText{0.54f, 0.48f, 0.5f, 1};
const Engine::Color kFill{1, 0.56f, 0.69f, 1};

// Sliced drawing keeps the rounded ends undistorted when the bar is stretched far beyond its
// sprite's width.
Engine::UI::Image& Bar(Engine::GameObject& object, Engine::Color color) {
  auto& image = TB::AddImage(object, UI::PackagedSprites::Load("UIRoundedBar"), color);
  image.SetType(Engine::UI::Image::Type::Sliced);
  return image;
}

}  // namespace

// The sprites are registered first because Bar loads "UIRoundedBar" by name straight after. Both
// anchors sit at the parent's top centre, so the size delta is the real size, 328 by 28, and a
// negative y offset moves the counter down.
void BuildLibrarySparvoCounterView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({328, 28});
  auto& view = root.AddComponent<LibrarySparvoCounterView>();
  root.AddComponent<LibraryCollectionScrollingFollower>();
  Bar(root, kBar);

  auto& textRect = TB::Stretched(root.GetTransform(), "Text");
  view.text = &TB::AddLabel(textRect.GetGameObject(), kFontSize, kText);

  auto& maskRect = TB::Stretched(root.GetTransform(), "GaugeMask");
  view.gaugeMask = &maskRect.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  // Fill and GaugeText are both children of the mask, so one edge cuts them together; past it the
  // grey Text underneath stays visible.
  Bar(TB::Stretched(maskRect, "Fill").GetGameObject(), kFill);
  view.gaugeText = &TB::AddLabel(TB::Stretched(maskRect, "GaugeText").GetGameObject(), kFontSize, Engine::Color::White());
}

}  // namespace Velmo::Sparvo
