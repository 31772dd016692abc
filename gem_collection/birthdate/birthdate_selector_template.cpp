// The birth-date picker: a root filling the screen (the view) > Title; Days and Months (each a
// wheel container: the container's components, and the masked wheel across it); Validate (the
// round button with its gem icon, the ring that fills around it, and its label under it).
// Wheel items: ItemDay (64 wide) and ItemMonth (150 wide), one script label each.
#include "engine/core/templates.h"
#include "engine/ui/rect_mask_2d.h"
#include "gem_collection/birthdate/birthdate_selector_view.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Glyptar {

namespace TB = Components::TemplateBuilding;

namespace {

const Engine::Color kItemColor{0.55f, 0.24f, 0.45f, 1};
const Engine::Color kButtonColor{0.91f, 0.46f, 0.61f, 1};
const Engine::Color kRingColor{1, 1, 1, 1};
const Engine::Color kRingTrackColor{1, 1, 1, 0.35f};

// The wheel across a container; items are added to it by the container's adder.
template <class Wheel>
Wheel& AddWheel(Engine::UI::RectTransform& container) {
  // Stretched over the container, so the wheel's width, from which the fade is computed, is the
  // container's width.
  auto& rect = TB::Stretched(container, "Wheel");
  TB::AddImage(rect.GetGameObject(), nullptr, {1, 1, 1, 0}).SetRaycastTarget(true);  // catches the drags
  // Clips the row to the container; without it the items further along the row would be drawn
  // across the rest of the screen.
  rect.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  return rect.GetGameObject().AddComponent<Wheel>();
}

// Shared by both item templates. The label is made before the Item component because the
// component's Awake searches the children for a label to style, and the wheel can only fade items
// whose label was found.
template <class Item>
void BuildItem(Engine::GameObject& root, Engine::Vector2 size, float fontSize) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta(size);
  auto& text = TB::Stretched(rect, "Text");
  TB::AddLabel(text.GetGameObject(), fontSize, kItemColor);
  root.AddComponent<Item>();
}

}  // namespace

void BuildItemDay(Engine::GameObject& root) { BuildItem<ItemDay>(root, {64, 70}, 34); }
void BuildItemMonth(Engine::GameObject& root) { BuildItem<ItemMonth>(root, {150, 70}, 30); }

// Builds the parts and stores them in the view's fields; the texts, wheel items and listeners come
// later, in the view's Init. The rows are placed by offsets from the screen's centre: the days, 80
// high at 100, span 60 to 140, and the months, 80 high at 0, span -40 to 40, which leaves 20
// between them.
void BuildBirthdateSelectorView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rootRect = TB::Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<BirthdateSelectorView>();

  auto& title = TB::At(rootRect, "Title", {0.5f, 0.5f}, {320, 50});
  title.SetAnchoredPosition({0, 190});
  view.titleText = &TB::AddLabel(title.GetGameObject(), 26, kItemColor);

  auto& days = TB::At(rootRect, "Days", {0.5f, 0.5f}, {300, 80});
  days.SetAnchoredPosition({0, 100});
  auto& dayContainer = days.GetGameObject().AddComponent<DayContainer>();
  // Read when SetAllDays adds the items. A 64 wide item and this margin give a step of 80, so the
  // 300 wide container shows a little under four days at once.
  dayContainer.itemMargin = 16;
  dayContainer.dayDirectionnalSnapWheel = &AddWheel<DayDirectionnalSnapWheel>(days);
  dayContainer.addDays = &days.GetGameObject().AddComponent<AddDays>();
  // Must be the name under which the item template is registered, since the adder instantiates it
  // by this string.
  dayContainer.addDays->itemTemplate = "ItemDay";
  // The adder and the container must share one wheel: the adder puts items into its own, while the
  // container lays out, positions and reads the other reference.
  dayContainer.addDays->wheel = dayContainer.dayDirectionnalSnapWheel.Get();
  view.dayContainer = &dayContainer;

  auto& months = TB::At(rootRect, "Months", {0.5f, 0.5f}, {340, 80});
  months.SetAnchoredPosition({0, 0});
  auto& monthContainer = months.GetGameObject().AddComponent<MonthContainer>();
  // A 150 wide item and this margin give a step of 170, half of the container's 340.
  monthContainer._itemMargin = 20;
  monthContainer._monthDirectionnalSnapWheel = &AddWheel<MonthDirectionnalSnapWheel>(months);
  monthContainer._addMonths = &months.GetGameObject().AddComponent<AddMonths>();
  monthContainer._addMonths->itemTemplate = "ItemMonth";
  monthContainer._addMonths->wheel = monthContainer._monthDirectionnalSnapWheel.Get();
  view.monthContainer = &monthContainer;

  auto& validate = TB::At(rootRect, "Validate", {0.5f, 0.5f}, {96, 96});
  validate.SetAnchoredPosition({0, -140});
  // The circle takes the pointer for the button, so it has to be a raycast target.
  TB::AddImage(validate.GetGameObject(), UI::PackagedSprites::Load("UICircle"), kButtonColor).SetRaycastTarget(true);
  view.validateButton = &validate.GetGameObject().AddComponent<UI::BetterButton>();
  auto& icon = TB::At(validate, "Icon", {0.5f, 0.5f}, {48, 48});
  TB::AddImage(icon.GetGameObject(), UI::PackagedSprites::Load("IconGem"), Engine::Color::White(), true);
  // The faint ring has the size and sprite of the filling one and is made before it, so it lies
  // underneath and shows where the fill has not yet arrived.
  auto& track = TB::At(validate, "RingTrack", {0.5f, 0.5f}, {124, 124});
  TB::AddImage(track.GetGameObject(), UI::PackagedSprites::Load("UIRing"), kRingTrackColor, true);
  auto& ring = TB::At(validate, "FillingCircle", {0.5f, 0.5f}, {124, 124});
  auto& fill = TB::AddImage(ring.GetGameObject(), UI::PackagedSprites::Load("UIRing"), kRingColor, true);
  // The fill amount only shows on an image of the Filled type; the view then drives it from 0
  // (empty) to 1 (whole ring).
  fill.SetType(Engine::UI::Image::Type::Filled);
  fill.SetFillMethod(Engine::UI::Image::FillMethod::Radial360);
  fill.SetFillOrigin(2);  // from the top
  fill.SetFillClockwise(true);
  view.fillingCircleImage = &fill;
  auto& label = TB::At(validate, "Label", {0.5f, 0}, {260, 40});
  // Hung by its top edge from the button's bottom edge. The 124 ring reaches 14 below the 96
  // button, (124 - 96) / 2, so an offset of 22 leaves 8 between ring and label.
  label.SetPivot({0.5f, 1});
  label.SetAnchoredPosition({0, -22});
  view.validateText = &TB::AddLabel(label.GetGameObject(), 24, kItemColor);
}

}  // namespace Velmo::Glyptar
