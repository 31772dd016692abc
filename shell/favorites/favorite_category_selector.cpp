/*
 * Builds a scrolling grid of selectable picture cells and remembers which are selected, in slot
 * order. The two template registrations assemble the objects, and the collection's template also
 * loads the configuration, which must be in place before Init and SetLayout read it. SetLayout
 * turns the view's width into a cell width and paddings, lets the base class lay out the content,
 * then decides on scrolling and reloads the cells, which CellForItemAt fills from the shared data
 * list. Selection changes pass through SelectTag, which applies the rule, to SetTagToState, which
 * keeps the selection, the cell's data and the visible cell in step.
 */
#include "shell/favorites/favorite_category_selector.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "browsing/previews/preview_utils.h"
#include "engine/core/templates.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/collection/collection_template.h"
#include "ui/collection/ui_collection_view_flow_layout.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/selectable_selector_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using State = FavoriteCategorySelectorState;
using UI::Extensions;

constexpr float kScrollBarWidth = 4;
constexpr float kScrollBarMargin = 4;
// The preview is inset by this much on each side, so a rim of the outline behind it stays visible
// and can show the state's colour.
constexpr float kPictureInset = 4;
const Engine::Color kScrollHandleColor{0.906f, 0.463f, 0.612f, 0.8f};

void ReadStyle(const Engine::AssetReader& r, FavoriteCategorySelectorStateStyle& style) {
  r.Get("FontStyle", style.FontStyle);
  r.Get("TextColor", style.TextColor);
  r.Get("OutlineColor", style.OutlineColor);
  r.Get("OblongTopColor", style.OblongTopColor);
  r.Get("OblongBottomColor", style.OblongBottomColor);
  // Must stay after the last Get: a key read later would still count as unread here and be
  // rejected.
  r.RejectUnread();
}

// "Templates/FavoriteCategorySelectorCollectionView": the grid's configuration and its
// categories.
class CollectionTemplateParams : public Engine::EditorAsset {
 public:
  FavoriteCategorySelectorCollectionConfiguration config;
  std::shared_ptr<FavoriteCategoryDataAsset> categoryData;
  // The flat keys fill the phone and tablet variants side by side; the device's variant is chosen
  // only when the configuration's accessors are called.
  void Read(const Engine::AssetReader& r) override {
    Selector::ReadSelectorConfiguration(r, config);
    r.Get("MinHorizontalPadding_Phone", config.MinHorizontalPadding_Phone);
    r.Get("MinHorizontalPadding_Tablet", config.MinHorizontalPadding_Tablet);
    r.Get("CellsHorizontalSpacing_Phone", config.CellsHorizontalSpacing_Phone);
    r.Get("CellsHorizontalSpacing_Tablet", config.CellsHorizontalSpacing_Tablet);
    r.Get("CellsVerticalSpacing_Phone", config.CellsVerticalSpacing_Phone);
    r.Get("CellsVerticalSpacing_Tablet", config.CellsVerticalSpacing_Tablet);
    r.Get("NumberOfCellsPerLine_Phone", config.NumberOfCellsPerLine_Phone);
    r.Get("NumberOfCellsPerLine_Tablet", config.NumberOfCellsPerLine_Tablet);
    r.Get("VerticalPadding_Phone", config.VerticalPadding_Phone);
    r.Get("VerticalPadding_Tablet", config.VerticalPadding_Tablet);
    r.Get("MaxCellWidth", config.MaxCellWidth);
    // ComputeGrid divides by this number, so zero must not get through. Only keys present in the
    // asset are checked; absent ones are covered by the defaults of 2 and 3.
    for (const char* key : {"NumberOfCellsPerLine_Phone", "NumberOfCellsPerLine_Tablet"})
      if (r.Has(key) && r.Required<int>(key) < 1) r.Fail(key, "a line holds at least one cell");
    if (auto style = r.OptionalObject("DefaultStyle")) ReadStyle(*style, config.StateConfig.DefaultStyle);
    if (auto style = r.OptionalObject("SelectedStyle")) ReadStyle(*style, config.StateConfig.SelectedStyle);
    r.RequireReference("CategoryData", categoryData);
    r.RejectUnread();
  }
};

// The view, its scroll bar along the right edge (a track with its handle).
const Engine::TemplateRegistration kCollectionTemplate("FavoriteCategorySelectorCollectionView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  Engine::UI::RequireRectTransform(root).SetSizeDelta({360, 480});
  UI::AddScrollingListParts(root);
  auto& view = root.AddComponent<FavoriteCategorySelectorCollectionView>();
  const auto params = UI::LoadTemplateParams<CollectionTemplateParams>("FavoriteCategorySelectorCollectionView");
  // Init takes its spacings from this configuration and SetLayout its paddings, so it has to be
  // assigned before either runs. The view keeps its own copy, and cells later point into that
  // copy.
  view.config = params->config;
  view.CategoryData = params->categoryData;
  auto& track = Child(root.GetTransform(), "ScrollBar");
  track.SetAnchorMin({1, 0});
  track.SetAnchorMax({1, 1});
  track.SetPivot({1, 0.5f});
  // The vertical anchors span the parent, so the height is relative to it: a view 480 high gets a
  // track of 480 - 8 = 472. The horizontal anchors coincide, so the width is simply 4; with the
  // pivot on the right edge and the offset of -4, the track covers x 352 to 356 in a view 360
  // wide.
  track.SetSizeDelta({kScrollBarWidth, -2 * kScrollBarMargin});
  track.SetAnchoredPosition({-kScrollBarMargin, 0});
  auto& handle = Stretched(track, "Handle");
  AddRoundedBox(handle, 1, kScrollHandleColor, kScrollHandleColor);
  auto& bar = track.GetGameObject().AddComponent<Engine::UI::Scrollbar>();
  // Value 0 is then the top, which matches UpdateScrollBar, where the value grows as the content
  // moves up.
  bar.SetDirection(Engine::UI::Scrollbar::Direction::TopToBottom);
  bar.SetHandleRect(&handle);
  view.scrollBar = &bar;
  view.scrollBarRt = &track;
});

// Top-left anchored: TitleContainer > TitleButton; SparvoContainer > Outline, Preview, FrameButton.
const Engine::TemplateRegistration kCellTemplate("FavoriteCategorySelectorCell", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  // An initial size only, 150 by 186; the grid asks for its real cell size through ItemSizeFor.
  rect.SetSizeDelta(FavoriteCategorySelectorCell::GetPreferredSize(150));
  auto& cell = root.AddComponent<FavoriteCategorySelectorCell>();
  auto& title = AlongTop(root.GetTransform(), "TitleContainer", FavoriteCategorySelectorCell::TitleButtonHeight);
  Engine::GameObject& buttonObject = Engine::Templates::Instantiate("VelmoButton", &title);
  auto& buttonRect = Engine::UI::RequireRectTransform(buttonObject);
  buttonRect.SetAnchorMin({0.5f, 0.5f});
  buttonRect.SetAnchorMax({0.5f, 0.5f});
  buttonRect.SetPivot({0.5f, 0.5f});
  buttonRect.SetAnchoredPosition({0, 0});
  auto& picture = Child(root.GetTransform(), "SparvoContainer");
  picture.SetAnchorMin({0, 1});
  picture.SetAnchorMax({0, 1});
  picture.SetPivot({0, 1});
  auto& outlineRect = Stretched(picture, "Outline");
  auto& outline = AddRoundedBox(outlineRect, 0.12f);
  auto& previewRect = Stretched(picture, "Preview");
  previewRect.SetOffsetMin({kPictureInset, kPictureInset});
  previewRect.SetOffsetMax({-kPictureInset, -kPictureInset});
  auto& preview = AddImage(previewRect.GetGameObject(), nullptr, Engine::Color::White(), true);
  auto& frameRect = Stretched(picture, "FrameButton");
  // Fully transparent, but a raycast target, so that a tap anywhere on the picture reaches the
  // frame button.
  AddImage(frameRect.GetGameObject(), nullptr, {1, 1, 1, 0}).SetRaycastTarget(true);
  cell.titleButton = buttonObject.GetComponent<UI::VelmoButton>();
  cell.frameButton = &frameRect.GetGameObject().AddComponent<UI::BetterButton>();
  cell.titleContainer = &title;
  cell.sparvoContainer = &picture;
  cell.outline = outline.Image();
  cell.preview = &preview;
});

}  // namespace

Uri FavoriteCategorySelectorCellData::GetPreviewUri() const {
  return PreviewUtils::GetCompletedPreviewUriForByNumbers(VisualDrawingId, VisualByNumberId);
}

const FavoriteCategorySelectorStateStyle& FavoriteCategorySelectorStateConfiguration::GetStyle(State state) const {
  if (state == State::Default) return DefaultStyle;
  if (state == State::Selected) return SelectedStyle;
  throw std::logic_error("State not defined");
}

// This and the next four accessors ask for the device type at every call and store nothing, so the
// asset's two variants stay untouched.
int FavoriteCategorySelectorCollectionConfiguration::MinHorizontalPadding() const {
  return Utility::DeviceUtility::IsTablet() ? MinHorizontalPadding_Tablet : MinHorizontalPadding_Phone;
}
float FavoriteCategorySelectorCollectionConfiguration::CellsHorizontalSpacing() const {
  return Utility::DeviceUtility::IsTablet() ? CellsHorizontalSpacing_Tablet : CellsHorizontalSpacing_Phone;
}
float FavoriteCategorySelectorCollectionConfiguration::CellsVerticalSpacing() const {
  return Utility::DeviceUtility::IsTablet() ? CellsVerticalSpacing_Tablet : CellsVerticalSpacing_Phone;
}
int FavoriteCategorySelectorCollectionConfiguration::NumberOfCellsPerLine() const {
  return Utility::DeviceUtility::IsTablet() ? NumberOfCellsPerLine_Tablet : NumberOfCellsPerLine_Phone;
}
int FavoriteCategorySelectorCollectionConfiguration::VerticalPadding() const {
  return Utility::DeviceUtility::IsTablet() ? VerticalPadding_Tablet : VerticalPadding_Phone;
}

// ---- Cell.

void FavoriteCategorySelectorCell::Init() {
  UICollectionViewCell::Init();
  // The handler holds a Ref and tests it at click time, so a click that arrives once the cell is
  // gone does nothing. Title and picture share one handler and therefore behave the same.
  Engine::Ref<FavoriteCategorySelectorCell> self(this);
  const auto click = [self] {
    if (self) self->OnClick();
  };
  if (titleButton) titleButton->OnClick += click;
  if (frameButton) frameButton->OnClick += click;
}

// Stacks the title (25), the margin (11) and a square as wide as the cell. This must add up to
// GetPreferredSize, which the grid uses as the item size: a cell 152 wide is 188 high. Does
// nothing beyond the base layout until the template's parts are assigned.
void FavoriteCategorySelectorCell::SetLayout() {
  UICollectionViewCell::SetLayout();
  if (!titleContainer || !sparvoContainer || !titleButton) return;
  const float width = Extensions::Width(RectFrame());
  Extensions::SetHeight(*titleContainer, TitleButtonHeight);
  Extensions::MoveToTopMargin(*titleContainer, 0);
  UI::RectFrame& button = titleButton->GetRectFrame();
  Extensions::SetSize(button, Extensions::Width(*titleContainer), TitleButtonHeight);
  titleButton->SetButtonMaxSize({Extensions::Width(*titleContainer), TitleButtonHeight});
  Extensions::SetSize(*sparvoContainer, width, width);
  Extensions::MoveToLeftMargin(*sparvoContainer, 0);
  Extensions::MoveUnder(*sparvoContainer, *titleContainer, TitleButtonBottomMargin);
}

void FavoriteCategorySelectorCell::SetData(std::shared_ptr<FavoriteCategorySelectorCellData> cellData) {
  SelectableSelectorCell::SetData(std::move(cellData));
  // The parameter has been moved from, so from here on only the member data may be read.
  if (titleButton) titleButton->SetText(Loc::LocalisationPackageExtensions::Localized(data->CategoryId));
  // Cells are reused while scrolling: without the cancel, a slow load for the previous category
  // could still put its picture into this cell. An id of 0 means that no load is pending.
  if (previewLoadingId != 0) ImageProvider::CancelLoading(previewLoadingId);
  previewLoadingId = 0;
  if (!preview) return;
  preview->SetEnabled(false);
  previewLoadingId = ImageExtensions::LoadURI(*preview, data->GetPreviewUri());
}

// Styling is skipped while Config is null, so the collection assigns it before binding data. With
// a Config, a state other than Default or Selected makes GetStyle throw after the base class has
// already taken the new state.
void FavoriteCategorySelectorCell::SetState(State newState) {
  SelectableSelectorCell::SetState(newState);
  if (!Config || !titleButton) return;
  const FavoriteCategorySelectorStateStyle& style = Config->GetStyle(newState);
  if (Engine::UI::Label* label = titleButton->TextComponent())
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, style.FontStyle);
  titleButton->SetGradient(style.OblongTopColor, style.OblongBottomColor);
  titleButton->SetTextColor(style.TextColor);
  // Comes after the font style, since another font can change the space the text needs.
  titleButton->ForceLayoutRebuild(false);
  if (outline) outline->SetColor(style.OutlineColor);
}

// ---- The selection's order.

void FavoriteCategorySelection::Add(int index, Data data) {
  if (Contains(index)) return;
  if (freed_.empty()) {
    slots_.push_back({index, std::move(data)});
    return;
  }
  slots_[freed_.back()] = {index, std::move(data)};
  freed_.pop_back();
}

// The slot is emptied rather than erased, so the other cells keep their places and the slot
// numbers in freed_ stay valid. An index that is not selected is ignored.
void FavoriteCategorySelection::Remove(int index) {
  for (size_t slot = 0; slot < slots_.size(); ++slot)
    if (slots_[slot].index == index) {
      slots_[slot] = {};
      freed_.push_back(slot);
      return;
    }
}

bool FavoriteCategorySelection::Contains(int index) const {
  return std::any_of(slots_.begin(), slots_.end(), [index](const Slot& slot) { return slot.index == index; });
}

// Both lists go together: Count subtracts one size from the other, and a leftover freed slot would
// make Add write outside slots_.
void FavoriteCategorySelection::Clear() {
  slots_.clear();
  freed_.clear();
}

// Returns a new list, so a caller may change the selection while walking through it, as SelectTag
// does in Single mode.
std::vector<FavoriteCategorySelection::Data> FavoriteCategorySelection::InOrder() const {
  std::vector<Data> out;
  for (const Slot& slot : slots_)
    if (slot.index >= 0) out.push_back(slot.data);
  return out;
}

// ---- Collection.

FavoriteCategorySelectorCollectionView::Grid FavoriteCategorySelectorCollectionView::ComputeGrid(
    float width, int minHorizontalPadding, float cellsHorizontalSpacing, int cellsPerLine, float maxCellWidth) {
  const float n = static_cast<float>(cellsPerLine);
  // Example with padding 20, spacing 16, two cells and a maximum of 220: a width of 360 gives (360
  // - 40 - 16) / 2 = 152 and keeps the padding of 20. A width of 600 gives 272, so 52 per cell is
  // spare: h becomes 40 + 104 = 144, the cells 220 and each side 72.
  float d = (width - 2.0f * minHorizontalPadding - cellsHorizontalSpacing * (n - 1)) / n;
  float h = 2.0f * minHorizontalPadding;
  if (d > maxCellWidth) {
    h += (d - maxCellWidth) * n;
    d = maxCellWidth;
  }
  // Both values are rounded down, so a full line never becomes wider than the view and the last
  // cell is not pushed to the next line.
  return {std::floor(d), static_cast<int>(std::floor(h / 2))};
}

void FavoriteCategorySelectorCollectionView::Init() {
  UICollectionView::Init();
  collectionViewLayout =
      std::make_unique<UI::UICollectionViewFlowLayout>(*this, UI::UICollectionViewFlowLayout::ScrollDirection::Vertical);
  collectionViewLayout->lineSpacing = config.CellsVerticalSpacing();
  collectionViewLayout->interitemSpacing = config.CellsHorizontalSpacing();
  // The view is its own data source and delegate, so the base class gets item counts, sizes and
  // cells from the overrides here.
  eventDelegate = this;
  dataSource = this;
  RegisterCellType<FavoriteCategorySelectorCell>();
  if (UI::VelmoScrollRect* scroll = ScrollRect()) {
    Engine::Ref<FavoriteCategorySelectorCollectionView> self(this);
    scroll->onValueChanged().Subscribe([self](Engine::Vector2) {
      if (self) self->UpdateScrollBar();
    });
  }
}

void FavoriteCategorySelectorCollectionView::SetLayout() {
  const Grid grid = ComputeGrid(Extensions::Width(RectFrame()), config.MinHorizontalPadding(),
                                config.CellsHorizontalSpacing(), config.NumberOfCellsPerLine(), config.MaxCellWidth);
  // A very narrow view makes the computed width negative: 40 wide with padding 20 and spacing 16
  // gives -8. The width is stored before the base layout because ItemSizeFor reports it.
  cellWidth = std::max(0.0f, grid.cellWidth);
  UI::RectOffset& padding = collectionViewLayout->padding;
  padding.left = padding.right = grid.horizontalPadding;
  // The header and footer bring part of the gap themselves, so their margins are subtracted: the
  // phone defaults leave 30 - 15 = 15 above and 30 - 20 = 10 below.
  padding.top = config.VerticalPadding() - HeaderCollectionMargin;
  padding.bottom = config.VerticalPadding() - FooterCollectionMargin;
  UICollectionView::SetLayout();

  // The content's height is read only after the base layout, which has applied the new cell width
  // and paddings.
  const bool overflows = Extensions::Height(Content()) > Extensions::Height(RectFrame());
  if (UI::VelmoScrollRect* scroll = ScrollRect()) scroll->SetEnabled(overflows);
  if (scrollBarRt) scrollBarRt->GetGameObject().SetActive(overflows);
  if (overflows) UpdateScrollBar();
  Reload();
}

void FavoriteCategorySelectorCollectionView::UpdateScrollBar() {
  if (!scrollBar || !scrollBarRt) return;
  const float viewHeight = Extensions::Height(RectFrame()), contentHeight = Extensions::Height(Content());
  const float track = Extensions::Height(*scrollBarRt);
  if (contentHeight <= 0 || track <= 0) return;
  // The handle shows the visible share of the content but never gets shorter than 10 units. On a
  // track of 392, a view of 400 over content of 1600 gives 0.25; over content of 20000 the share
  // of 0.02 is raised to 10 / 392, about 0.026.
  scrollBar->SetSize(std::max(viewHeight / contentHeight, ScrollHandleMinimalSize / track));
  const float range = contentHeight - viewHeight;
  // The content's offset over the scrollable range: 300 of 1600 - 400 = 1200 gives 0.25. The bar
  // only follows the content here, so it is set without notifying its listeners.
  if (range > 0) scrollBar->SetValueWithoutNotify(Content().AnchoredPosition().y / range);
}

// Old slots refer to positions in the previous list, so the selection is rebuilt. Cells that
// arrive already selected take their slots in list order; the entries must not be null.
void FavoriteCategorySelectorCollectionView::SetData(std::vector<std::shared_ptr<FavoriteCategorySelectorCellData>> list) {
  SelectableSelectorCollectionView::SetData(std::move(list));
  selectedCells.Clear();
  for (size_t i = 0; i < cellsData.size(); ++i)
    if (cellsData[i]->State == State::Selected) selectedCells.Add(static_cast<int>(i), cellsData[i]);
}

// An index outside the list is ignored, as is a cell in state None. In Single mode, tapping the
// selected cell leaves it selected.
void FavoriteCategorySelectorCollectionView::SelectTag(int index, bool canUnselectLastInMultipleMode) {
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
  const bool multiple = config.selectionMode == Selector::SelectionMode::Multiple;
  const State state = cellsData[static_cast<size_t>(index)]->State;
  if (state == State::Default) {
    // The others are cleared without a reload, leaving that to the final call for the tapped cell.
    // Each CellIndex must equal the cell's position in the list, since it is used as the index
    // here.
    if (!multiple)
      for (const auto& selected : selectedCells.InOrder()) SetTagToState(selected->CellIndex, State::Default, false);
    SetTagToState(index, State::Selected, true);
  } else if (state == State::Selected && multiple && (selectedCells.Count() > 1 || canUnselectLastInMultipleMode)) {
    SetTagToState(index, State::Default, true);
  }
}

void FavoriteCategorySelectorCollectionView::SetTagToState(int index, State newState, bool reloadCollection) {
  if (index < 0 || index >= static_cast<int>(cellsData.size())) return;
  const std::shared_ptr<FavoriteCategorySelectorCellData>& data = cellsData[static_cast<size_t>(index)];
  // Both comparisons need the old state, so the selection is updated before the state is
  // overwritten. Setting the state a cell already has leaves its slot alone.
  if (data->State == State::Default && newState == State::Selected) selectedCells.Add(index, data);
  if (data->State == State::Selected && newState != State::Selected) selectedCells.Remove(index);
  data->State = newState;
  // With no visible cell at this index, only the data and the selection change, and no reload
  // follows even when one was asked for.
  if (auto* cell = dynamic_cast<FavoriteCategorySelectorCell*>(VisibleCellAt(UI::IndexPath(0, index)))) {
    cell->SetState(newState);
    if (reloadCollection) Reload();
  }
}

UI::UICollectionViewCell& FavoriteCategorySelectorCollectionView::CellForItemAt(UI::UICollectionView&,
                                                                               const UI::IndexPath& indexPath) {
  auto& cell = DequeueCell<FavoriteCategorySelectorCell>(indexPath);
  cell.ActionDelegate = this;
  // Set before the data, so that a state applied while binding finds its style. The pointer leads
  // into this view's own configuration, which must therefore outlive the cell's use of it.
  cell.Config = &config.StateConfig;
  cell.SetData(cellsData[static_cast<size_t>(indexPath.Item)]);
  return cell;
}

void FavoriteCategorySelectorCollectionView::DidScrollOverItemAt(UI::UICollectionView&, const UI::IndexPath&) {
  Audio::AudioManager::Play("Scroll");
}

}  // namespace Velmo::Sparvo
