/*
 * Builds the tab bar, hands its tabs their parameters and works out its geometry. The functions in
 * TabSelectorDetail do the work of the TabSelectorBase template on plain rects and Tab entries, so
 * they need not know the concrete tab type. LayOut fixes the row's height, has SetButtonsLayout
 * size the tabs and the row's width, and then aligns the row in the padding container.
 */
#include "ui_components/controls/tab_selector.h"

#include <stdexcept>

#include "engine/core/templates.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/typed_views/alignment_names.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

constexpr int kTemplateTabs = 3;

// Root (the view) > Background (stretched; the bar's oblong) and PaddingContainer (top-left
// anchored) > ContentContainer (the row) > three TabButtons, anchored at the row's left.
const Engine::TemplateRegistration kTemplate("TabSelector", [](Engine::GameObject& root) {
  using namespace TemplateBuilding;
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({300, 48});
  TabSelector& view = root.AddComponent<TabSelector>();
  auto& background = Stretched(rect, "Background");
  AddImage(background.GetGameObject(), nullptr, Engine::Color::White());
  view._oblong = &background.GetGameObject().AddComponent<UI::Oblong>();
  auto& padding = At(rect, "PaddingContainer", {0, 1}, {300, 48});
  auto& row = At(padding, "ContentContainer", {0.5f, 0.5f}, {300, 48});
  view._paddingContainer = &padding;
  view._contentContainer = &row;
  for (int i = 0; i < kTemplateTabs; ++i) {
    Engine::GameObject& tab = Engine::Templates::Instantiate("TabButton", &row);
    auto& tabRect = Engine::UI::RequireRectTransform(tab);
    // With the pivot on the left edge, a change of width moves only the tab's right edge.
    tabRect.SetAnchorMin({0, 0.5f});
    tabRect.SetAnchorMax({0, 0.5f});
    tabRect.SetPivot({0, 0.5f});
    view._buttons.push_back(tab.GetComponent<TabButton>());
  }
  root.SetActive(true);
});

const bool kRegistered = [] {
  UI::ParamViewTypes::Register<ParamViewTabSelector>("ParamViewTabSelector");
  return true;
}();

}  // namespace

void ParamViewTabSelectorCommon::ReadTabSelectorCommon(const Engine::AssetReader& r) {
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.GetEnum("Alignment", Alignment, UI::TryParseAlignment);
  r.Get("MaxSize", MaxSize);
  r.Get("EnableMaxSize", EnableMaxSize);
  r.Get("BackgroundColorTop", BackgroundColorTop);
  r.Get("BackgroundColorBottom", BackgroundColorBottom);
  r.Get("ButtonsHeightRatio", ButtonsHeightRatio);
  r.Get("ButtonsSpaceBetweenRatio", ButtonsSpaceBetweenRatio);
  r.Get("AdaptHeightToContent", AdaptHeightToContent);
}

void ParamViewTabSelector::Read(const Engine::AssetReader& r) {
  // The common part leaves RejectUnread to this method, because the tab list is still to be read.
  ReadTabSelectorCommon(r);
  // The tabs' parameter assets by resource name.
  for (const Engine::AssetReader& tab : r.Elements("ParamViewTabButtons"))
    ParamViewTabButtons.push_back(Engine::EditorAssets::Load<ParamViewTabButton>(tab.As<std::string>()));
  r.RejectUnread();
}

TabSelector& TabSelector::Create(std::shared_ptr<ParamViewTabSelector> params, ITabSelectorEvents* handler) {
  // The tabs need their parameters here because the selector's Init reads each tab's ButtonId from
  // them.
  return CreateInstance<TabSelector>("TabSelector", params, handler, [params](UI::UIView& instance) {
    auto& selector = static_cast<TabSelector&>(instance);
    // Tabs and parameters are paired by position, up to the end of the shorter list.
    for (size_t i = 0; i < selector._buttons.size() && i < params->ParamViewTabButtons.size(); ++i)
      SetupSubInstance(*selector._buttons[i], params->ParamViewTabButtons[i], &selector);
  });
}

namespace TabSelectorDetail {

// Reads the row's height, so that must be set first. Example: height 48 and ratio 0.8 give tabs
// 38.4 high and a margin of 9.6. With no gap and a padding ratio of 0.5, three tabs take 115.2 of
// padding, so a limit of 300 leaves 175.2 for the texts. Texts totalling 219 are scaled by 0.8,
// one of 80 becomes 64, and the row comes out at 300.
void SetButtonsLayout(const ParamViewTabSelectorCommon& p, UI::RectFrame& row, const std::vector<Tab>& tabs,
                      float maxWidth) {
  const float rowHeight = Extensions::Height(row);
  const float tabHeight = rowHeight * p.ButtonsHeightRatio;
  const int n = static_cast<int>(tabs.size());
  std::vector<float> widths, paddings;
  float textWidths = 0, paddingWidths = 0;
  for (const Tab& tab : tabs) {
    // The height goes first because the tab's padding is a ratio of it.
    Extensions::SetHeight(*tab.rect, tabHeight);
    widths.push_back(tab.parts->GetPreferredTextWidth());
    paddings.push_back(tab.parts->GetTextHorizontalPadding());
    textWidths += widths.back();
    paddingWidths += paddings.back();
  }
  const float gap = rowHeight * p.ButtonsSpaceBetweenRatio;
  const float margin = rowHeight - tabHeight;
  const float available = maxWidth - margin - gap * static_cast<float>(n - 1) - paddingWidths;
  // Only the text widths shrink; paddings, gaps and margin keep their size.
  if (n > 0 && textWidths > available) {
    for (float& w : widths) w = available * w / textWidths;
  }
  // Without tabs the gap count would be -1, so it is held at 0 and the row is just the margin
  // wide.
  float rowWidth = margin + gap * static_cast<float>(std::max(0, n - 1));
  for (int i = 0; i < n; ++i) {
    Extensions::SetWidth(*tabs[i].rect, widths[i] + paddings[i]);
    // Each later tab is placed from the one before it, which must already have its final width and
    // place.
    if (i == 0)
      Extensions::MoveToLeftMargin(*tabs[i].rect, margin / 2);
    else
      Extensions::MoveRight(*tabs[i].rect, *tabs[i - 1].rect, gap);
    rowWidth += widths[i] + paddings[i];
  }
  Extensions::SetWidth(row, rowWidth);
}

void LayOut(UI::UIView& view, const ParamViewTabSelectorCommon& p, UI::RectFrame& paddingContainer, UI::RectFrame& row,
            const std::vector<Tab>& tabs) {
  UI::RectFrame& rect = view.RectFrame();
  p.Padding.ApplyPaddingToSize(rect, paddingContainer);
  const Engine::Vector2 padded = Extensions::Size(paddingContainer);
  float height = padded.y, maxWidth = padded.x;
  // The cap works on each axis alone: 300 x 48 under a MaxSize of 200 x 60 becomes 200 x 48. An
  // axis of 0 leaves no room on it.
  if (p.EnableMaxSize) {
    height = std::min(padded.y, p.MaxSize.y);
    maxWidth = std::min(padded.x, p.MaxSize.x);
  }
  Extensions::SetHeight(row, height);
  SetButtonsLayout(p, row, tabs, maxWidth);
  // The view takes the row's height plus padding, e.g. 40 + 4 + 4 = 48. The container was sized
  // from the old height, so it is fitted again.
  if (p.AdaptHeightToContent) {
    Extensions::SetHeight(rect, height + p.Padding.Top() + p.Padding.Bottom());
    p.Padding.ApplyPaddingToSize(rect, paddingContainer);
  }
  Extensions::MoveToTopMargin(paddingContainer, p.Padding.Top());
  Extensions::MoveToLeftMargin(paddingContainer, p.Padding.Left());
  // Alignment sets the row's anchor and pivot; the zero position then puts one on the other.
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(row, p.Alignment);
  row.SetAnchoredPosition({0, 0});
}

void ThemeBar(UI::UIView& view, const ParamViewTabSelectorCommon& p, const std::string& fallbackId, UI::Oblong& bar) {
  bar.SetTopColor(UI::CustomizeId::GetColor(&view, p.CustomizeId, fallbackId, p.BackgroundColorTop, "backgroundTop"));
  bar.SetBottomColor(
      UI::CustomizeId::GetColor(&view, p.CustomizeId, fallbackId, p.BackgroundColorBottom, "backgroundBottom"));
}

std::map<std::string, int> IndexIds(const std::vector<std::string>& ids) {
  std::map<std::string, int> index;
  for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
    // emplace leaves the map alone and returns false for a known key, so one call both stores and
    // checks. Ids "a" and "b" give 0 and 1; a second "a" throws, which also ends the selector's
    // Init.
    if (!index.emplace(ids[i], i).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + ids[i]);
  }
  return index;
}

}  // namespace TabSelectorDetail
}  // namespace Velmo::Components
