#include "browsing/grid/sparvo_grid_template.h"

#include "browsing/cells/cell_sprites.h"
#include "engine/ui/image.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo::SparvoGridTemplate {

namespace {
constexpr float kBarWidth = 5;
const Engine::Color kHandle{0.17f, 0.14f, 0.25f, 0.35f};
}  // namespace

Parts BuildParts(Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  CellSprites::Register();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({400, 800});
  root.AddComponent<Engine::UI::Image>().SetColor({1, 1, 1, 0});  // takes the touches between cells
  auto& mask = root.AddComponent<Engine::UI::RectMask2D>();
  auto& scroll = root.AddComponent<UI::VelmoScrollRect>();
  scroll.SetHorizontal(false);
  scroll.SetVertical(true);

  // The bar hangs from the top-right corner; the grid gives it its height (the whole grid, or
  // from under its menu down to the tab bar).
  auto& barRect = At(rect, "ScrollBar", {1, 1}, {kBarWidth, 800});
  barRect.SetAnchoredPosition({-3, 0});
  auto& handleArea = Stretched(barRect, "SlidingArea");
  auto& handleRect = Stretched(handleArea, "Handle");
  auto& handle = AddImage(handleRect.GetGameObject(), UI::PackagedSprites::Load("SparvoCellCard"), kHandle);
  handle.SetType(Engine::UI::Image::Type::Sliced);
  handle.SetPixelsPerUnitMultiplier(8);
  auto& bar = barRect.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  bar.SetHandleRect(&handleRect);
  bar.SetDirection(Engine::UI::Scrollbar::Direction::TopToBottom);
  bar.SetTargetGraphic(&handle);
  return {&mask, &bar, &barRect};
}

}  // namespace Velmo::Sparvo::SparvoGridTemplate
