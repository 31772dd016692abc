// The templates of the week bar: a light line behind seven day circles, coral connectors and
// outlines for checked days, the chosen day's title on a pill. The circles, connectors and
// line are sized by the week bar's layout; the sizes here only stand until then.
#include "browsing/daily/day_circle_connector_view.h"
#include "browsing/daily/day_circle_view.h"
#include "browsing/daily/week_bar_cell.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using namespace Components::TemplateBuilding;
using Utility::ColorExtensions;

const Engine::Color kAccent = ColorExtensions::ToColor("#F0657A");
const Engine::Color kCircle = ColorExtensions::ToColor("#EFEAF4");
const Engine::Color kLine = ColorExtensions::ToColor("#E2DCE9");

// With both anchors on the parent's centre, the size delta is the real size and positions count
// from that centre, which is what WeekBarCell::SetLayout assumes for its circles.
Engine::UI::RectTransform& Centred(Engine::GameObject& root, Engine::Vector2 size) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(size);
  return rect;
}

UI::BetterButton& ClickArea(Engine::UI::RectTransform& rect) {
  // The image has no sprite and a clear colour: it draws nothing visible but gives the button a
  // surface that raycasts can hit.
  auto& target = AddImage(rect.GetGameObject(), nullptr, Engine::Color::Clear());
  target.SetRaycastTarget(true);
  auto& button = rect.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&target);
  return button;
}

}  // namespace

// Both the single circle and the week bar take their look from here. The values are positional, so
// their order must follow the declaration of Config.
DayCircleView::Config DefaultDayCircleConfig() {
  return {ColorExtensions::ToColor("#6F6880"), kAccent, ColorExtensions::ToColor("#3D3650"), kAccent, 0.78f};
}

void BuildDayCircleView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  const bool active = root.ActiveSelf();
  // The root stays inactive while its parts are added, so the view does not come alive with
  // references still unset. The state found at the start is put back at the end.
  root.SetActive(false);
  auto& rect = Centred(root, {60, 60});
  auto& view = root.AddComponent<DayCircleView>();
  view.circleCanvasGroup = &root.AddComponent<Engine::UI::CanvasGroup>();

  // Children draw in the order they are added: circle, outline, check, then the title. Reordering
  // these blocks changes what covers what.
  AddImage(Stretched(rect, "Circle").GetGameObject(), UI::PackagedSprites::Load("UICircle"), kCircle);
  auto& outline = AddImage(Stretched(rect, "Outline").GetGameObject(), UI::PackagedSprites::Load("UIRing"), kAccent);
  auto& check = Stretched(rect, "CheckContainer");
  check.SetPivot({0.5f, 0.5f});
  auto& checkGroup = check.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  auto& mark = Stretched(check, "Check");
  // The mark takes the middle 48 percent of the circle each way, 28.8 of 60. Being set by anchors,
  // it scales when the layout resizes the circle.
  mark.SetAnchorMin({0.26f, 0.26f});
  mark.SetAnchorMax({0.74f, 0.74f});
  AddImage(mark.GetGameObject(), UI::PackagedSprites::Load("IconCheck"), kAccent, true);
  auto& circleButton = ClickArea(Stretched(rect, "CircleButton"));

  // The title hangs above the circle, centred on it.
  auto& title = Centred(Child(rect, "TitleContainer").GetGameObject(), {60, 32});
  // Replaces the fixed size given by Centred: with the anchors spread from 0 to 1, a delta of 0
  // makes the title as wide as the circle, while its height stays 32.
  title.SetSizeDelta({0, 32});
  title.SetAnchorMin({0, 0.5f});
  title.SetAnchorMax({1, 0.5f});
  auto& pillRect = Centred(Child(title, "SelectedTitleBackground").GetGameObject(), {32, 32});
  // The other way round from the title: the pill's height follows its parent and its width starts
  // at 32. It is added before the labels so that it lies behind their text.
  pillRect.SetAnchorMin({0.5f, 0});
  pillRect.SetAnchorMax({0.5f, 1});
  pillRect.SetSizeDelta({32, 0});
  auto& pillImage = AddImage(pillRect.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), Engine::Color::White());
  auto& pill = pillRect.GetGameObject().AddComponent<UI::ImageGradient>();
  pill.image = &pillImage;
  auto& main = AddLabel(Stretched(title, "MainTitle").GetGameObject(), 20, Engine::Color::White());
  // A title too long for the circle's width shrinks, down to size 6.
  main.SetEnableAutoSizing(true);
  main.SetFontSizeMin(6);
  auto& selected = AddLabel(Stretched(title, "SelectedTitle").GetGameObject(), 20, Engine::Color::White());
  selected.SetEnableAutoSizing(true);
  selected.SetFontSizeMin(6);
  // Added after both labels, so the click area lies over them.
  auto& titleButton = ClickArea(Stretched(title, "TitleButton"));

  view.circleButton = &circleButton;
  view.titleButton = &titleButton;
  view.mainTitleText = &main;
  view.selectedTitleText = &selected;
  view.titleContainer = &title;
  view.selectedTitleBackgroundRt = &pillRect;
  view.selectedTitleBackground = &pill;
  view.outline = &outline;
  view.checkContainer = &check;
  view.checkCanvasGroup = &checkGroup;
  // Comes after the wiring, so the view has its parts when the colours arrive. WeekBarCell::Init
  // later hands its own dayCircleConfig to the circles it creates.
  view.SetConfig(DefaultDayCircleConfig());
  root.SetActive(active);
}

void BuildDayCircleConnectorView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Centred(root, {40, 6});
  auto& view = root.AddComponent<DayCircleConnectorView>();
  auto& line = AddImage(Stretched(rect, "ColoredLine").GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), kAccent);
  // The fill amount counts only for a filled image. At 0 nothing of the coral line is drawn, so a
  // new connector starts out empty.
  line.SetType(Engine::UI::Image::Type::Filled);
  line.SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
  line.SetFillAmount(0);
  view.coloredLine = &line;
  root.SetActive(active);
}

void BuildWeekBarCell(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  const bool active = root.ActiveSelf();
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Anchored and pivoted at the top left, so the cell's position is that of its top-left corner
  // within the list.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({400, 130});
  auto& cell = root.AddComponent<WeekBarCell>();
  auto& line = Centred(Child(rect, "BackgroundLine").GetGameObject(), {300, 10});
  line.SetPivot({0, 0.5f});  // placed at the first circle's centre, as long as the shown days
  // Slicing keeps the rounded ends in shape while SetLayout stretches the line.
  AddImage(line.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), kLine).SetType(Engine::UI::Image::Type::Sliced);
  // WeekBarCell::Init reads the line's sibling index and the circle config, so both are set before
  // the root can become active again.
  cell.backgroundLine = &line;
  cell.dayCircleConfig = DefaultDayCircleConfig();
  root.SetActive(active);
}

}  // namespace Velmo::Sparvo
