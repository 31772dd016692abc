/*
 * Builds the templates of the settings list and fills and arranges its cells. One cell template
 * carries the elements for all kinds of row: SetData stores the row and shows the elements its
 * kind needs, and SetLayout places them by the stored kind, so the data has to be set first. The
 * toggle's handler is attached once, in Init, and looks up the stored row at each change, so it
 * follows the cell when it is given another row. Section titles have a simpler cell of their own,
 * and the list lays its cells out vertically.
 */
#include "shell/settings/settings_collection_view.h"

#include "engine/core/templates.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/collection_template.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using Cell = SettingsCollectionViewCell;
using Kind = SettingsCellDataType;

const Engine::Color kTextColor{0.29f, 0.27f, 0.28f, 1};
const Engine::Color kSubTextColor{0.55f, 0.52f, 0.53f, 1};
const Engine::Color kIconColor{0.75f, 0.72f, 0.73f, 1};
const Engine::Color kToggleOnColor{0.91f, 0.46f, 0.61f, 1};
const Engine::Color kToggleOffColor{0.78f, 0.75f, 0.76f, 1};
constexpr Engine::Vector2 kToggleSize{52, 30};
constexpr float kIconSize = 18;

// Anchored on the cell's top-left corner, as the list places its cells.
Engine::UI::RectTransform& CellRoot(Engine::GameObject& root, Engine::Vector2 size) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Both anchors sit on the same point, so the size set below is the cell's real size and does not
  // depend on the parent's.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta(size);
  return rect;
}

Engine::UI::Label& CellText(Engine::Transform& parent, const char* name, float fontSize, Engine::Color color) {
  using namespace Components::TemplateBuilding;
  auto& label = AddLabel(Stretched(parent, name).GetGameObject(), fontSize, color);
  label.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  // Text too long for its space shrinks, down to a size of 8; the upper limit is set later by
  // Style.
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(8);
  return label;
}

// An element hung on the cell's right edge, vertically centred.
Engine::UI::RectTransform& OnTheRight(Engine::Transform& parent, const char* name, Engine::Vector2 size) {
  return Components::TemplateBuilding::At(parent, name, {1, 0.5f}, size);
}

// Text, SubText, Toggle (track > cursor), Arrow, Copy.
const Engine::TemplateRegistration kCellTemplate("SettingsCollectionViewCell", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  Components::ComponentSprites::Register();
  CellRoot(root, {300, 50});
  auto& cell = root.AddComponent<Cell>();
  cell._text = &CellText(root.GetTransform(), "Text", 20, kTextColor);
  cell._subText = &CellText(root.GetTransform(), "SubText", 10, kSubTextColor);
  auto& track = OnTheRight(root.GetTransform(), "Toggle", kToggleSize);
  auto& trackImage = AddImage(track.GetGameObject(), UI::PackagedSprites::Load("UIRoundedBar"), kToggleOffColor);
  // Slicing stretches only the middle of the sprite, so the bar's round ends keep their shape at
  // 52 by 30.
  trackImage.SetType(Engine::UI::Image::Type::Sliced);
  trackImage.SetRaycastTarget(true);  // the switch flips on a press anywhere on its track
  // The cursor is 30 - 6 = 24 units across, which leaves 3 above and below it, the same 3 given to
  // the toggle as its margin.
  auto& cursor = At(track, "Cursor", {0, 0.5f}, {kToggleSize.y - 6, kToggleSize.y - 6});
  AddImage(cursor.GetGameObject(), UI::PackagedSprites::Load("UICircle"), Engine::Color::White());
  auto& toggle = track.GetGameObject().AddComponent<UI::ToggleWithCursor>();
  toggle._targetImage = &trackImage;
  toggle._cursorTransform = &cursor;
  toggle._onColor = kToggleOnColor;
  toggle._offColor = kToggleOffColor;
  toggle._margin = 3;
  cell._toggle = &toggle;
  cell._arrowIcon = &AddImage(OnTheRight(root.GetTransform(), "Arrow", {kIconSize, kIconSize}).GetGameObject(),
                              UI::PackagedSprites::Load("IconArrow"), kIconColor, true);
  cell._copyIcon = &AddImage(OnTheRight(root.GetTransform(), "Copy", {kIconSize, kIconSize}).GetGameObject(),
                             UI::PackagedSprites::Load("UIHoleRoundedSquare"), kIconColor, true);
});

const Engine::TemplateRegistration kTitleTemplate("SettingsTitleCollectionViewCell", [](Engine::GameObject& root) {
  CellRoot(root, {300, 60});
  auto& cell = root.AddComponent<SettingsTitleCollectionViewCell>();
  cell.text = &CellText(root.GetTransform(), "Text", 20, Engine::Color::White());
  // Replaces the middle alignment set by CellText, so a title sits low in its cell, near the rows
  // it heads.
  cell.text->SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Bottom);
});

const Engine::TemplateRegistration kListTemplate("SettingsCollectionView", [](Engine::GameObject& root) {
  Engine::UI::RequireRectTransform(root).SetSizeDelta({300, 480});
  UI::AddScrollingListParts(root);
  root.AddComponent<SettingsCollectionView>();
});

// A null element is skipped, so callers can pass parts that a template may lack.
void Show(Engine::Component* element, bool shown) {
  if (element) element->GetGameObject().SetActive(shown);
}

// The sizes are written after the font style, so they have the last word. As the maximum equals
// the nominal size, a label styled at 20 can shrink to 8 but does not grow past 20.
void Style(Engine::UI::Label& label, FontStyle style, float maxSize) {
  Loc::LocalisationPackageExtensions::SetFontStyle(label, FontStyleName(style));
  label.SetFontSizeMax(maxSize);
  label.SetFontSize(maxSize);
}

// The text between the left margin and `rightInset` from the right edge, in the band of the
// cell's height from `bottom` to `top` (shares of the height).
void Band(Engine::UI::Label& label, float rightInset, float bottom, float top) {
  auto& rect = label.GetRectTransform();
  rect.SetAnchorMin({0, bottom});
  rect.SetAnchorMax({1, top});
  // Offsets count from the anchors, so the right one is negative to pull the edge inwards. The
  // zero vertical offsets make the band follow the cell's height: from 0.45 to 1 in a cell 50 high
  // is 27.5 units.
  rect.SetOffsetMin({Cell::cellMargin, 0});
  rect.SetOffsetMax({-rightInset, 0});
}

void AtRightMargin(Engine::Component& element) {
  // The elements are anchored on the right edge, so a negative x moves them into the cell.
  Engine::UI::RequireRectTransform(element.GetGameObject()).SetAnchoredPosition({-Cell::cellMargin, 0});
}

// The size delta equals the width only for an element anchored on a single point, as those made by
// OnTheRight are: 52 for the toggle and 18 for the icons.
float WidthOf(Engine::Component& element) { return Engine::UI::RequireRectTransform(element.GetGameObject()).SizeDelta().x; }

}  // namespace

void SettingsCollectionViewCell::Init() {
  UICollectionViewCell::Init();
  if (!_toggle) return;
  Engine::Ref<SettingsCollectionViewCell> self(this);
  // The row is read when the toggle changes, not when the handler is attached. The check of the
  // kind keeps a cell that now shows another kind of row from running a toggle callback.
  _toggle->OnValueChanged += [self](bool value) {
    if (self && self->cellData_.Type == Kind::Toggle && self->cellData_.OnToggleClick) self->cellData_.OnToggleClick(value);
  };
}

void SettingsCollectionViewCell::SetData(const SettingsCellData& data) {
  // Stored before anything else, because setting the toggle at the end can raise its change and
  // the handler reads this copy. Stored later, the previous row's callback would receive the new
  // row's value.
  cellData_ = data;
  const Kind kind = data.Type;
  // Each element is switched on or off explicitly, so a cell that is given a second row keeps
  // nothing visible from the first.
  Show(_text.Get(), kind != Kind::Spacer);
  Show(_subText.Get(), kind == Kind::Copy);
  Show(_toggle.Get(), kind == Kind::Toggle);
  Show(_arrowIcon.Get(), kind == Kind::Button);
  Show(_copyIcon.Get(), kind == Kind::Copy);
  if (_text && kind != Kind::Spacer) {
    // A dynamic key is worked out here, once per call; the text follows a later change only when
    // SetData runs again.
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*_text, data.ShownTextKey());
    // The colour is set for both outcomes, or a row following a title in the same cell would stay
    // white.
    _text->SetColor(kind == Kind::Title ? Engine::Color::White() : kTextColor);
    switch (kind) {
      case Kind::Description: Style(*_text, FontStyle::LinealLight_Colored, 12); break;
      case Kind::Title: Style(*_text, FontStyle::ScriptLargeOutline_Colored, 20); break;
      // Covers buttons, toggles and copy rows; spacers have been excluded by the test above.
      default: Style(*_text, FontStyle::LinealLight_Colored, 20); break;
    }
  }
  if (_subText && kind == Kind::Copy) {
    Loc::LocalisationPackageExtensions::SetLocalizedContent(*_subText, data.ShownSubTextKey());
    Style(*_subText, FontStyle::LinealLight_Colored, 10);
  }
  // Showing the current value raises the toggle's change, which the setters take as no change.
  if (_toggle && kind == Kind::Toggle) _toggle->SetIsOn(data.GetDefaultToggleValue && data.GetDefaultToggleValue());
}

void SettingsCollectionViewCell::SetData(const std::string& titleTextKey) {
  // The key is wrapped in a row of kind Title so that both overloads share one path. This also
  // replaces the callbacks of any row the cell held before.
  SettingsCellData title;
  title.Type = Kind::Title;
  title.TextKey = titleTextKey;
  SetData(title);
}

void SettingsCollectionViewCell::SetLayout() {
  if (!_text) return;
  // The kind comes from the stored row; a cell that has had no data yet counts as a description,
  // the default kind.
  switch (cellData_.Type) {
    case Kind::Description:
    case Kind::Title:
      Band(*_text, cellMargin, 0, 1);
      break;
    case Kind::Button:
      AtRightMargin(*_arrowIcon);
      // The text ends one gap before the icon. If the margin were 15 and the gap 10, the inset
      // would be 15 + 18 + 10 = 43, and in a cell 300 wide the text would run from 15 to 257.
      Band(*_text, cellMargin + WidthOf(*_arrowIcon) + interElementMargin, 0, 1);
      break;
    case Kind::Toggle:
      AtRightMargin(*_toggle);
      // The same sum with the toggle's width of 52, so these texts have 34 units less than those
      // beside an icon.
      Band(*_text, cellMargin + WidthOf(*_toggle) + interElementMargin, 0, 1);
      break;
    case Kind::Copy: {
      AtRightMargin(*_copyIcon);
      const float inset = cellMargin + WidthOf(*_copyIcon) + interElementMargin;
      // The two lines share the height without overlapping: in a cell 50 high the main text gets
      // the upper 27.5 units and the second line the lower 22.5. The common inset keeps both clear
      // of the icon.
      Band(*_text, inset, 0.45f, 1);
      if (_subText) Band(*_subText, inset, 0, 0.45f);
      break;
    }
    // A spacer shows no element, so there is nothing to place.
    case Kind::Spacer: break;
  }
}

void SettingsTitleCollectionViewCell::SetData(const std::string& titleKey) {
  // Kept before the label is tested, so the key is recorded even in a cell without a label.
  cellTitleKey = titleKey;
  if (!text) return;
  Loc::LocalisationPackageExtensions::SetLocalizedContent(*text, titleKey);
  Style(*text, FontStyle::ScriptLargeOutline_Colored, 20);
}

void SettingsTitleCollectionViewCell::SetLayout() {
  if (text) Band(*text, cellMargin, 0, 1);
}

void SettingsCollectionView::Init() {
  UICollectionView::Init();
  // The layout is given a reference to this list and is owned by it.
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  // Both cell types are registered here, so the list can supply ordinary rows as well as section
  // titles.
  RegisterCellType<SettingsCollectionViewCell>();
  RegisterCellType<SettingsTitleCollectionViewCell>();
}

}  // namespace Velmo::Sparvo
