/*
 * Builds and lays out a card that shows one legal text under a title, scrolling only when the text
 * does not fit. The template creates the title bar and the scroll area and fills the view's
 * references, Init sets the fonts, and SetData puts in the localized title and text. SetLayout
 * then works from the measured text height to the scroll area, the card and finally the card's
 * position, so it has to follow SetData.
 */
#include "shell/consent/china_legal_text_popup_view.h"

#include <algorithm>

#include "accounts/account_template_building.h"
#include "browsing/popups/popup_card.h"
#include "engine/core/templates.h"
#include "engine/ui/scrollbar.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;

constexpr float kTitleHeight = 52;
// The card stays under the backdrop's close cross, its only way out.
constexpr float kUnderCross = UI::BlurEffectView::DefaultCrossOffsetFromTop + UI::BlurEffectView::DefaultCrossSize + 8;
constexpr float kSidePadding = 20;
const Engine::Color kTitleColor{0.91f, 0.46f, 0.61f, 1};
const Engine::Color kTextColor{0.29f, 0.27f, 0.28f, 1};

// Full screen > PopupContainer (white rounded card) > TitleContainer > Title; Scroll > Content.
const Engine::TemplateRegistration kTemplate("ChinaLegalTextPopupView", [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  using namespace Connect::AccountTemplates;
  auto& rootRect = Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<ChinaLegalTextPopupView>();
  // A starting size only: SetLayout sets the width and derives the height from the title and the
  // scroll area.
  auto& container = At(rootRect, "PopupContainer", {0.5f, 0.5f}, {320, 400});
  PopupCard::AddBackground(container);
  auto& titleBar = AlongTop(container, "TitleContainer", kTitleHeight);
  auto& title = Text(titleBar, "Title", 22, kTitleColor);
  auto& titleRect = Fill(title.GetRectTransform());
  // The title is stretched over its bar, so a negative size delta shrinks it: -40 in width leaves
  // 20 free on each side.
  titleRect.SetSizeDelta({-2 * kSidePadding, 0});
  ScrollArea area = MakeScrollArea(container, "ContentScroll");
  auto& content = Text(*area.content, "Content", 15, kTextColor, Engine::HorizontalAlignment::Left);
  // The text is set with its tags expanded, and rich text makes the label render them instead of
  // showing them as characters.
  content.SetRichText(true);
  content.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Top);
  view.popupContainer = &container;
  view.titleContainer = &titleBar;
  view.titleText = &title;
  view.contentScrollRect = area.scroll;
  view.contentText = &content;
});

}  // namespace

void ChinaLegalTextPopupView::Init() {
  UIView::Init();
  // Each reference is tested by itself, so a card lacking one label still gets the other styled.
  if (titleText) Loc::LocalisationPackageExtensions::SetFontStyle(*titleText, FontStyleName(FontStyle::LinealBold_Colored));
  if (contentText)
    Loc::LocalisationPackageExtensions::SetFontStyle(*contentText, FontStyleName(FontStyle::LinealMedium_Colored));
}

void ChinaLegalTextPopupView::SetData(const ChinaLegalTextPopupData& data) {
  if (titleText) Loc::LocalisationPackageExtensions::SetLocalizedContent(*titleText, data.title);
  if (contentText) contentText->SetText(Loc::LocalisationPackageExtensions::Localized(data.content, true));
}

void ChinaLegalTextPopupView::SetLayout() {
  UIView::SetLayout();
  // The layout needs all four parts and is left out entirely if one is missing. The scroll area
  // must also have its content object, which is dereferenced below.
  if (!popupContainer || !titleContainer || !contentScrollRect || !contentText) return;
  const Engine::Vector2 viewSize = Extensions::Size(RectFrame());
  const float width = std::min(kWidthShare * viewSize.x, kMaxWidth);
  Extensions::SetWidth(*popupContainer, width);
  Extensions::MoveToTopMargin(*titleContainer, 0);

  UI::RectFrame& scroll = contentScrollRect->RectFrame();
  UI::RectFrame& content = *contentScrollRect->content();
  UI::RectFrame& text = contentText->GetRectTransform();
  // The scroll area takes the card's full width and the padding comes from the narrower content: a
  // card of 340 holds a text of 300.
  Extensions::SetWidth(scroll, width);
  Extensions::SetWidth(content, width - 2 * kSidePadding);
  Extensions::SetWidth(text, width - 2 * kSidePadding);
  // Measured only after the width is set, because wrapping decides the height. The content gets
  // the full text height, so that scrolling can reach the last line.
  const float textHeight = contentText->PreferredHeight();
  Extensions::SetHeight(text, textHeight);
  Extensions::SetHeight(content, textHeight);
  Extensions::MoveToTopMargin(text, 0);
  Extensions::MoveToTopMargin(content, 0);
  // The smallest of the three wins. If the lower cap were 500, a text of 300 would get an area of
  // 300 and one of 900 an area of 500.
  const float scrollHeight = std::min({kScrollHeightShare * viewSize.y, textHeight, kMaxScrollHeight});
  Extensions::SetHeight(scroll, scrollHeight);
  Extensions::MoveUnder(scroll, *titleContainer, kScrollUnderTitle);
  // True only when a cap cut the area short; a text that fits has equal heights, and then both the
  // scrolling and the scrollbar are turned off.
  const bool scrolls = textHeight > scrollHeight;
  contentScrollRect->SetVertical(scrolls);
  if (auto* bar = contentScrollRect->verticalScrollbar()) bar->GetGameObject().SetActive(scrolls);
  Extensions::ExpandHeightUnderChild(*popupContainer, scroll, kBottomMargin);
  const float cardHeight = Extensions::Height(*popupContainer);
  // Half the free height is the gap above a centered card, and the card moves down by what that
  // gap lacks. If kUnderCross were 100, a card of 660 in a view of 800 would have a gap of 70 and
  // move down 30, while one of 500 has 150 and stays centered.
  popupContainer->SetAnchoredPosition({0, -std::max(0.0f, kUnderCross - (viewSize.y - cardHeight) / 2)});
  // The corners depend on the card's final size, so they are rounded after the height is fitted.
  if (auto* shape = popupContainer->GetGameObject().GetComponentInChildren<UI::Oblong>())
    PopupCard::RoundCorners(*shape, Extensions::Size(*popupContainer));
}

}  // namespace Velmo::Sparvo
