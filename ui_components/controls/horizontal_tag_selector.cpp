/*
 * Shows a row of text chips that can be selected, centred when they fit and scrollable when they
 * don't. The templates build the row and its cells, and the row's asset supplies spacing,
 * selection mode and a style for each state. The collection view is its own data source and
 * delegate: it sizes each chip from its data and state, then fills a reused cell with that data. A
 * selection change is written to the data first, then to the visible cell, and a reload follows
 * because the styles may give different widths. The map of selected cells is keyed by index, so it
 * holds only for the current list.
 */
#include "ui_components/controls/horizontal_tag_selector.h"

#include <stdexcept>

#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui/typed_views/text_size_calculator.h"
#include "ui_components/controls/selectable_selector_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using State = HorizontalTagSelectorState;
using UI::Extensions;

// Passed as the last argument when chip text is measured; it is large so that the limit does not
// cut into ordinary labels.
constexpr float kMeasureWidth = 10000;

// Each style object is checked for unread keys on its own, so a new style field needs its Get
// above RejectUnread.
void ReadStyle(const Engine::AssetReader& r, HorizontalTagSelectorStateStyle& style) {
  r.Get("CellHeight", style.CellHeight);
  r.Get("ButtonTextRelativeHeightPadding", style.ButtonTextRelativeHeightPadding);
  r.Get("ButtonExternIconPaddingRatio", style.ButtonExternIconPaddingRatio);
  r.Get("ButtonExternIconMarginModifier", style.ButtonExternIconMarginModifier);
  r.Get("ButtonInternIconPaddingRatio", style.ButtonInternIconPaddingRatio);
  r.Get("FontStyle", style.FontStyle);
  r.Get("TextColor", style.TextColor);
  r.Get("IconColor", style.IconColor);
  r.Get("OblongTopColor", style.OblongTopColor);
  r.Get("OblongBottomColor", style.OblongBottomColor);
  r.RejectUnread();
}

// The serialised row of a chip-row template ("Templates/<template name>"): its size and its
// configuration.
class TagRowTemplateParams : public Engine::EditorAsset {
 public:
  Engine::Vector2 size{360, 40};
  Engine::Color backgroundColor{1, 1, 1, 0};  // clear, but it takes the drags between chips
  HorizontalTagSelectorCollectionConfiguration config;
  // Both styles are optional; a missing one keeps the defaults of HorizontalTagSelectorStateStyle.
  // The selector's common settings are read into the same config, and must be read before
  // RejectUnread.
  void Read(const Engine::AssetReader& r) override {
    r.Get("size", size);
    r.Get("backgroundColor", backgroundColor);
    SelectableSelector::ReadSelectorConfiguration(r, config);
    r.Get("CellsSpacing", config.CellsSpacing);
    r.Get("HorizontalPadding", config.HorizontalPadding);
    if (auto style = r.OptionalObject("DefaultStyle")) ReadStyle(*style, config.StateConfig.DefaultStyle);
    if (auto style = r.OptionalObject("SelectedStyle")) ReadStyle(*style, config.StateConfig.SelectedStyle);
    r.RejectUnread();
  }
};

void BuildRow(Engine::GameObject& root, const std::string& templateName) {
  // The right side of an assignment is evaluated first, so the image, mask and scroll rect are on
  // the object before the collection view is added.
  root.AddComponent<HorizontalTagSelectorCollectionView>().config = BuildTagSelectorRow(root, templateName);
}

const Engine::TemplateRegistration kRowTemplate("HorizontalTagSelectorCollectionView", [](Engine::GameObject& root) {
  BuildRow(root, "HorizontalTagSelectorCollectionView");
});
// The onboarding's favourite-category picker: larger chips, several of them selected.
const Engine::TemplateRegistration kPickerTemplate("FavoriteCategoryTagSelector", [](Engine::GameObject& root) {
  BuildRow(root, "FavoriteCategoryTagSelector");
});

// The cell component is added while the argument is evaluated, so it exists before its button is
// created and assigned.
const Engine::TemplateRegistration kCellTemplate("HorizontalTagSelectorCell", [](Engine::GameObject& root) {
  BuildTagSelectorCell(root, root.AddComponent<HorizontalTagSelectorCell>());
});

}  // namespace

// Adds the parts a row needs apart from the collection view, and returns a copy of the
// configuration. The caller adds its own view and stores the copy there.
HorizontalTagSelectorCollectionConfiguration BuildTagSelectorRow(Engine::GameObject& root, const std::string& templateName) {
  const auto params = UI::LoadTemplateParams<TagRowTemplateParams>(templateName);
  Engine::UI::RequireRectTransform(root).SetSizeDelta(params->size);
  root.AddComponent<Engine::UI::Image>().SetColor(params->backgroundColor);
  // Clips the chips that are scrolled beyond the row's edges.
  root.AddComponent<Engine::UI::RectMask2D>();
  root.AddComponent<UI::VelmoScrollRect>();
  return params->config;
}

void BuildTagSelectorCell(Engine::GameObject& root, HorizontalTagSelectorCell& cell) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Anchors and pivot sit at the parent's top left corner, so a cell's position is the offset of
  // its own top left corner from there.
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  rect.SetSizeDelta({80, 24});
  Engine::GameObject& buttonObject = Engine::Templates::Instantiate("VelmoButton", &root.GetTransform());
  auto& buttonRect = Engine::UI::RequireRectTransform(buttonObject);
  // Anchors spread over the whole parent with a zero size delta make the button exactly as large
  // as the cell, and it follows when the cell is resized.
  buttonRect.SetAnchorMin({0, 0});
  buttonRect.SetAnchorMax({1, 1});
  buttonRect.SetSizeDelta({0, 0});
  buttonRect.SetAnchoredPosition({0, 0});
  cell.button = buttonObject.GetComponent<UI::VelmoButton>();
}

// Only the two drawable states have a style. None ends in the exception, which is why SetData
// turns away entries in that state before they can be measured.
const HorizontalTagSelectorStateStyle& HorizontalTagSelectorStateConfiguration::GetStyle(State state) const {
  if (state == State::Selected) return SelectedStyle;
  if (state == State::Default) return DefaultStyle;
  throw std::logic_error("State not defined");
}

// Takes the taller of the two styles, so the row's vertical padding does not depend on which chips
// are selected.
float HorizontalTagSelectorStateConfiguration::GetMaxCellHeight() const {
  return std::max(DefaultStyle.CellHeight, SelectedStyle.CellHeight);
}

void HorizontalTagSelectorCell::Init() {
  UICollectionViewCell::Init();
  // The handler captures a Ref and tests it on each click, so a click does nothing once the Ref no
  // longer holds the cell.
  Engine::Ref<HorizontalTagSelectorCell> self(this);
  if (button)
    button->OnClick += [self] {
      if (self) self->HandleClick();
    };
}

// The base call comes first because it takes over the pointer. After the move cellData is empty,
// so the rest reads the data member. The icon sprite is set only when the data has one.
void HorizontalTagSelectorCell::SetData(std::shared_ptr<HorizontalTagSelectorCellData> cellData) {
  SelectableSelectorCell::SetData(std::move(cellData));
  if (!button) return;
  button->SetText(data->Text);
  button->SetIconOption(data->IconOption);
  if (data->Icon) button->SetIconSprite(data->Icon);
}

// Applies the state's style to the button. Config has to be assigned beforehand, as CellForItemAt
// does; without it, or without a button, only the base state changes.
void HorizontalTagSelectorCell::SetState(State newState) {
  SelectableSelectorCell::SetState(newState);
  if (!button || !Config) return;
  const HorizontalTagSelectorStateStyle& style = Config->GetStyle(newState);
  button->RelativeHeightPadding = style.ButtonTextRelativeHeightPadding;
  if (Engine::UI::Label* label = button->TextComponent())
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, style.FontStyle);
  button->SetGradient(style.OblongTopColor, style.OblongBottomColor);
  button->SetTextColor(style.TextColor);
  // A chip's own icon colour wins over the style's colour, in both states.
  if (Engine::UI::Image* icon = button->IconComponent())
    icon->SetColor(data && data->IconColor ? *data->IconColor : style.IconColor);
  // Comes last, since the padding and font set above change how the button's content is laid out.
  button->ForceLayoutRebuild(false);
}

// Computes the size from data and style alone, so chips can be measured before they have a cell.
// The terms should match the button's real layout, or text and chip width drift apart.
Engine::Vector2 HorizontalTagSelectorCell::GetPreferredSize(const HorizontalTagSelectorCellData& data,
                                                            const HorizontalTagSelectorStateStyle& style) {
  const float h = style.CellHeight;
  // The text is measured at the height left inside the vertical padding: a 24 high cell with a
  // padding ratio of 0.25 gives 24 x (1 - 0.5) = 12.
  const float textWidth = TextSizeCalculator::Instance().GetPreferredWidth(
      data.Text, h * (1 - 2 * style.ButtonTextRelativeHeightPadding), style.FontStyle, kMeasureWidth);
  // Without an icon, half a cell height is added for each side: text 50 wide in a 24 high cell
  // gives 74.
  if (data.IconOption == UI::VelmoButton::IconOption::None) return {textWidth + h, h};
  // From the left: outer icon margin, icon, gap to the text, text, and half a height at the end.
  // With h = 24, outer ratio 0.2, modifier 1 and inner ratio 0.1 that is 4.8 + 14.4 + 2.4 + text +
  // 12, so text 50 wide gives 83.6.
  const float width = h * style.ButtonExternIconPaddingRatio * style.ButtonExternIconMarginModifier +
                      h * (1 - 2 * style.ButtonExternIconPaddingRatio) + h * style.ButtonInternIconPaddingRatio +
                      textWidth + h * 0.5f;
  return {width, h};
}

void HorizontalTagSelectorCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Horizontal);
  // Copied to the layout here only, whereas the paddings are taken from config again on every
  // SetLayout.
  collectionViewLayout->lineSpacing = config.CellsSpacing;
  eventDelegate = this;
  dataSource = this;
  RegisterCellType<HorizontalTagSelectorCell>();
}

// Sets the paddings before the base layout runs, because the content width read afterwards depends
// on them.
void HorizontalTagSelectorCollectionView::SetLayout() {
  UI::RectFrame& frame = RectFrame();
  const float width = Extensions::Width(frame), height = Extensions::Height(frame);
  UI::RectOffset& padding = collectionViewLayout->padding;
  padding.left = padding.right = config.HorizontalPadding;
  // Centres the tallest chip vertically. A 40 high row with 25 high chips leaves 7.5 on each side,
  // which the cast cuts to 7.
  padding.top = padding.bottom = static_cast<int>((height - config.StateConfig.GetMaxCellHeight()) * 0.5f);
  UICollectionView::SetLayout();

  UI::VelmoScrollRect* scroll = ScrollRect();
  const float contentWidth = Extensions::Width(Content());
  const bool overflows = contentWidth > width;
  // Splits the free space evenly: content 300 wide in a row of 360 gets 30 on each side. Content
  // that overflows starts at the edge.
  const float margin = overflows ? 0 : (width - contentWidth) * 0.5f;
  if (scroll && scroll->Enabled() != overflows) {
    scroll->SetEnabled(overflows);
    Extensions::MoveToLeftMargin(Content(), margin);
    Extensions::MoveToRightMargin(Content(), margin);
  }
  Reload();
}

// Checks the whole list before anything is replaced, so a bad entry throws while the old data and
// selection are still in place. The message gives the index and, if the entry is not null, its
// text.
void HorizontalTagSelectorCollectionView::SetData(std::vector<std::shared_ptr<HorizontalTagSelectorCellData>> list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i] || list[i]->State == State::None)
      throw std::invalid_argument("HorizontalTagSelectorCollectionView: entry " + std::to_string(i) + " ('" +
                                  (list[i] ? list[i]->Text : std::string()) + "') has no state (None)");
  SelectableSelectorCollectionView::SetData(std::move(list));
  // The old keys are indices into the previous list and would point at the wrong chips in the new
  // one.
  selectedCells.clear();
  if (config.selectionMode == SelectableSelector::SelectionMode::Single)
    for (size_t i = 0; i < cellsData.size(); ++i)
      if (cellsData[i]->State == State::Selected) selectedCells[static_cast<int>(i)] = cellsData[i];
}

// Handles a request to select a chip. An index outside the list is ignored, so an outdated one
// does no harm.
void HorizontalTagSelectorCollectionView::SelectTag(int index, bool canUnselectLastInMultipleMode) {
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
  const State state = cellsData[static_cast<size_t>(index)]->State;
  if (state == State::Default) {
    if (config.selectionMode == SelectableSelector::SelectionMode::Single) {
      // The indices are copied first because SetTagToState erases from selectedCells, which would
      // invalidate the iterator of a loop running over the map.
      std::vector<int> selected;
      for (const auto& [selectedIndex, data] : selectedCells) selected.push_back(selectedIndex);
      // These calls skip the reload; the one that selects the new chip asks for it, so the row is
      // not rebuilt for every chip switched off.
      for (int other : selected) SetTagToState(other, State::Default, false);
    }
    SetTagToState(index, State::Selected, true);
  } else if (state == State::Selected) {
    if (canUnselectLastInMultipleMode && config.selectionMode == SelectableSelector::SelectionMode::Multiple &&
        selectedCells.size() >= 2)
      SetTagToState(index, State::Default, true);
  }
}

// Keeps selectedCells, the data and the visible cell in step for one chip. The map changes only on
// a real move into or out of Selected, so setting the same state again leaves it alone.
void HorizontalTagSelectorCollectionView::SetTagToState(int index, State newState, bool reloadCollection) {
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
  const std::shared_ptr<HorizontalTagSelectorCellData>& data = cellsData[static_cast<size_t>(index)];
  const State old = data->State;
  if (newState == State::Selected && old == State::Default) selectedCells[index] = data;
  if (newState != State::Selected && old == State::Selected) selectedCells.erase(index);
  // Has to precede the reload, which measures the chips through ItemSizeFor from this state.
  data->State = newState;
  if (auto* cell = dynamic_cast<HorizontalTagSelectorCell*>(VisibleCellAt(UI::IndexPath(0, index)))) {
    cell->SetState(newState);
    if (reloadCollection) Reload();
  }
}

// The size follows the current state, so a chip can change width when selected and shift its
// neighbours.
Engine::Vector2 HorizontalTagSelectorCollectionView::ItemSizeFor(UI::UICollectionView&, const UI::IndexPath& indexPath) {
  const HorizontalTagSelectorCellData& data = *cellsData[static_cast<size_t>(indexPath.Item)];
  return HorizontalTagSelectorCell::GetPreferredSize(data, config.StateConfig.GetStyle(data.State));
}

UI::UICollectionViewCell& HorizontalTagSelectorCollectionView::CellForItemAt(UI::UICollectionView&,
                                                                            const UI::IndexPath& indexPath) {
  auto& cell = DequeueCell<HorizontalTagSelectorCell>(indexPath);
  cell.ActionDelegate = this;
  // The cell gets a pointer into this view's configuration, not a copy. It is set before SetData
  // so that the style is at hand as soon as a state is applied.
  cell.Config = &config.StateConfig;
  cell.SetData(cellsData[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

}  // namespace Velmo::Components
