// The library's tag row and its chips: each chip carries a thin rounded gauge along its
// bottom, inset from the chip's rounded ends.
#include "browsing/library/tag_progression_selector.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;

constexpr float kGaugeHeight = 3;
constexpr float kGaugeBottom = 4;
// Left free at each end of the chip, so the gauge is 24 narrower than the chip.
constexpr float kGaugeInset = 12;
const Engine::Color kGaugeBack{0.92f, 0.87f, 0.89f, 1};
const Engine::Color kGaugeFill{0.906f, 0.463f, 0.612f, 1};

}  // namespace

void BuildTagProgressionSelectorRow(Engine::GameObject& root) {
  const auto config = Components::BuildTagSelectorRow(root, "HorizontalTagProgressionSelectorCollectionView");
  root.AddComponent<HorizontalTagProgressionSelectorCollectionView>().config = config;
}

void BuildTagProgressionSelectorCell(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& cell = root.AddComponent<HorizontalTagProgressionSelectorCell>();
  Components::BuildTagSelectorCell(root, cell);
  auto bar = UI::PackagedSprites::Load("UIRoundedBar");

  auto& gauge = TB::Child(root.GetTransform(), "Gauge");
  // Anchored along the chip's whole bottom edge, so the gauge follows the chip's width. On a chip
  // 100 wide the size delta of -24 gives a gauge 76 wide, from 12 to 88, and with its pivot at the
  // bottom it spans heights 4 to 7.
  gauge.SetAnchorMin({0, 0});
  gauge.SetAnchorMax({1, 0});
  gauge.SetPivot({0.5f, 0});
  gauge.SetSizeDelta({-2 * kGaugeInset, kGaugeHeight});
  gauge.SetAnchoredPosition({0, kGaugeBottom});
  TB::AddImage(gauge.GetGameObject(), bar, kGaugeBack);
  cell.gaugeContainer = &gauge;

  auto& fill = TB::Stretched(gauge.GetGameObject().GetTransform(), "Fill");
  auto& image = TB::AddImage(fill.GetGameObject(), bar, kGaugeFill);
  // The fill keeps the full size of the gauge and is cut off by its fill amount, from the left, so
  // progress changes no layout.
  image.SetType(Engine::UI::Image::Type::Filled);
  image.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
  image.SetFillOrigin(static_cast<int>(Engine::UI::Image::OriginHorizontal::Left));
  // Empty until UpdateGaugeDisplay sets the real amount, which it can do only through the two
  // references stored in the cell.
  image.SetFillAmount(0);
  cell.gaugeForeground = &image;
}

}  // namespace Velmo::Sparvo
