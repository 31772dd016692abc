// The special card: Card (a white rounded box, top-left anchored) > Emboss (a tinted rounded
// square at the right, holding the gem, the gift and the sparkle frame) > Gift; CenterContainer
// (the column at the left) > Title, SubTitle, PlayButton (a VelmoButton), Gauge (a VelmoGauge).
#include "engine/core/templates.h"
#include "gem_collection/my_gems/my_gems_special_gem_cell.h"
#include "gem_collection/my_gems/my_gems_sprites.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

}  // namespace

// Builds the card on an inactive root and gives the root its earlier state back at the end, so one
// that came in inactive stays so. The sizes set here are starting values: the cell's SetLayout
// recomputes the square and the column from the real cell size.
void BuildMyGemsSpecialGemCollectionViewCell(Engine::GameObject& root) {
  // Must come before the "MyGemsGift" sprite is loaded by name below.
  MyGemsSprites::Register();
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({300, 150});
  auto& cell = root.AddComponent<MyGemsSpecialGemCollectionViewCell>();
  TB::AddRoundedBox(rect, 0.18f);

  auto& emboss = TB::At(root.GetTransform(), "Emboss", {1, 0.5f}, {100, 100});
  TB::AddRoundedBox(emboss, 0.25f, {0.97f, 0.95f, 0.96f, 1}, {0.93f, 0.9f, 0.92f, 1});
  cell.embossTransform = &emboss;
  auto& gift = TB::Stretched(emboss, "Gift");
  // Leaves the gift 24 smaller than the square in both directions, 76 by 76 in a square of 100,
  // and it follows when the square is resized.
  gift.SetSizeDelta({-24, -24});
  auto& giftImage = TB::AddImage(gift.GetGameObject(), UI::PackagedSprites::Load("MyGemsGift"), Engine::Color::White(), true);
  cell.giftImage = &giftImage;
  auto& giftButton = gift.GetGameObject().AddComponent<UI::BetterButton>();
  giftButton.SetTargetGraphic(&giftImage);
  cell.giftButton = &giftButton;

  auto& column = TB::At(root.GetTransform(), "CenterContainer", {0, 0.5f}, {160, 100});
  cell.centerContainer = &column;
  auto& title = TB::AddLabel(TB::AlongTop(column, "Title", 45).GetGameObject(), 20, Engine::Color::Black());
  // The title holds a number, a gem name or the coming-soon text, so its font shrinks as far as 10
  // to fit.
  title.SetEnableAutoSizing(true);
  title.SetFontSizeMin(10);
  title.SetFontSizeMax(22);
  cell.title = &title;
  auto& subTitle = TB::AddLabel(TB::AlongTop(column, "SubTitle", 20).GetGameObject(), 14, Engine::Color::Black());
  cell.subTitle = &subTitle;

  Engine::GameObject& button = Engine::Templates::Instantiate("VelmoButton", &column);
  auto& buttonRect = Engine::UI::RequireRectTransform(button);
  buttonRect.SetAnchorMin({0, 1});
  buttonRect.SetAnchorMax({1, 1});
  buttonRect.SetPivot({0.5f, 1});
  // The anchors span the column, so the width is relative: 20 less than the column, 140 for a
  // column of 160.
  buttonRect.SetSizeDelta({-20, 35});
  buttonRect.SetAnchoredPosition({0, 0});
  // If the component were missing, this reference would stay empty and the cell's SetLayout and
  // AdaptLayout would return early.
  cell.playButton = button.GetComponent<UI::VelmoButton>();

  Engine::GameObject& gauge = Engine::Templates::Instantiate("VelmoGauge", &column);
  auto& gaugeRect = Engine::UI::RequireRectTransform(gauge);
  gaugeRect.SetAnchorMin({0, 1});
  gaugeRect.SetAnchorMax({1, 1});
  gaugeRect.SetPivot({0.5f, 1});
  gaugeRect.SetSizeDelta({0, 40});
  // Button and gauge both start at the top of the column; AdaptLayout moves the one in use under
  // the labels.
  gaugeRect.SetAnchoredPosition({0, 0});
  cell.gauge = gauge.GetComponent<Components::VelmoGauge>();
  root.SetActive(active);
}
}  // namespace Velmo::Sparvo
