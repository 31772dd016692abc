/*
 * Builds the account creation screen and lays it out in one of two ways: with room to spare, the
 * form and button are spread with equal gaps; otherwise the form scrolls between a fixed header
 * and a fixed button. Init creates the header and form views, SetData fills them, and SetLayout
 * measures them before it places anything. The order must be kept, since each step dereferences
 * what the one before it made. ScrollTo then brings a single field into sight while the form
 * scrolls.
 */
#include "accounts/create_account_view.h"

#include <algorithm>

#include "accounts/account_analytics.h"
#include "accounts/account_layout.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/controls/template_building.h"
#include "ui_components/forms/velmo_text_box.h"

namespace Velmo::Connect {
namespace {

using Engine::UI::Label;
using UI::Extensions;
using Utility::ColorExtensions;


// PopupContainer > Background, CloseButtonContainer, PaddingContainer > (the header),
// KeyboardContainer > ScrollRect > Content > (the form); SubmitButtonContainer,
// UnderButtonText; Footer > TermsContainer, PolicyContainer.
const Engine::TemplateRegistration kTemplate("CreateAccountView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  using Components::TemplateBuilding::Stretched;
  auto& view = root.AddComponent<CreateAccountView>();
  Engine::Transform& popup = AccountScreenView::BuildPopup(root, view);
  auto& padding = Part(popup, "PaddingContainer", {300, 600});
  // Pivoted on its centre: the keyboard scroller's container rests at local y 0 in it.
  padding.SetPivot({0.5f, 0.5f});
  view.paddingContainer = &padding;
  // The scroll area, the submit button and the text under it share this container, so they move
  // together with it; the footer hangs from the padding container and stays where it is.
  auto& keyboard = Stretched(padding, "KeyboardContainer");
  view.keyboardContainer = &keyboard;
  view.keyboardScroller = &keyboard.GetGameObject().AddComponent<Components::KeyboardScroller>();
  const ScrollArea area = MakeScrollArea(keyboard, "ScrollRect");
  view.scrollRectFrame = area.rect;
  view.scrollRect = area.scroll;
  view.scrollbar = area.scrollbar;
  view.scrollContent = area.content;
  // The button is a sibling of the scroll area and not part of its content, so it stays in view
  // while the fields scroll.
  const Button submit = MakeButton(keyboard, "SubmitButton", {300, CreateAccountView::kButtonHeight});
  view.submitButtonContainer = submit.container;
  view.submitButton = submit.button;
  view.underButtonText = &Text(keyboard, "UnderButtonText", 12, kPinkText);
  auto& footer = Part(padding, "Footer", {300, 20});
  view.footer = &footer;
  const Link terms = MakeLink(footer, "Terms", 13, ColorExtensions::ToColor("#3EA463"));
  view.termsContainer = terms.container;
  view.termsText = terms.text;
  view.termsButton = terms.button;
  const Link policy = MakeLink(footer, "Policy", 13, ColorExtensions::ToColor("#3EA463"));
  view.policyContainer = policy.container;
  view.policyText = policy.text;
  view.policyButton = policy.button;
});

}  // namespace

void CreateAccountView::Init() {
  using Loc::LocalisationPackageExtensions;
  WireClose(true);
  // The form view is created at the end of Init; this is fine because the handler looks it up when
  // the click comes.
  submitButton->OnClick.Subscribe([this] { formView->Form().Submit(submitButton.Get()); });
  termsButton->OnClick.Subscribe([this] {
    // The action is read from the stored data at the click, so a later SetData takes effect
    // without wiring again, and an empty action does nothing.
    if (data.CguLinkAction) data.CguLinkAction();
  });
  policyButton->OnClick.Subscribe([this] {
    if (data.PolicyLinkAction) data.PolicyLinkAction();
  });
  LocalisationPackageExtensions::SetLocalizedContent(*underButtonText, "accept.terms.policy");
  LocalisationPackageExtensions::SetLocalizedContent(*termsText, "terms.of.use");
  LocalisationPackageExtensions::SetLocalizedContent(*policyText, "account.privacy.policy");
  submitButton->SetText(LocalisationPackageExtensions::Localized("create.account"));
  LocalisationPackageExtensions::SetFontStyle(*underButtonText, FontStylesKeys::SecondaryButton_Colored);
  LocalisationPackageExtensions::SetFontStyle(*termsText, FontStylesKeys::DefaultText);
  LocalisationPackageExtensions::SetFontStyle(*policyText, FontStylesKeys::DefaultText);
  LocalisationPackageExtensions::SetFontStyle(*submitButton->TextComponent(), FontStylesKeys::Button);
  submitButton->SetIconOption(UI::VelmoButton::IconOption::None);
  submitButton->SetGradient(ColorExtensions::ToColor("#72D997"), ColorExtensions::ToColor("#3EA463"));
  submitButton->SetTextColor(Engine::Color::White());
  UIView::Init();
  headerView = &UI::UIFactory::Create<VelmoConnectHeaderView>(paddingContainer.Get());
  LinkSubView(*headerView);
  // The form goes into the scroll content, whereas the header above is a child of the padding
  // container and does not scroll.
  formView = &UI::UIFactory::Create<Velmo::Connect::FormView>(scrollContent.Get());
  LinkSubView(*formView);
}

// The record is stored first and the child views are fed from the stored copy. The form is then
// set up, and its text boxes are registered with the keyboard scroller last, once the form has
// been built from the new data.
void CreateAccountView::SetData(CreateAccountData value) {
  data = std::move(value);
  headerView->SetData(data.HeaderData);
  formView->SetData(data.FormData);
  formView->SetForm();
  formView->RegisterTextBoxes(*keyboardScroller);
}

void CreateAccountView::SetFieldError(const std::string& key, const std::string& error) {
  formView->SetFieldError(key, error);
}

// Moves the content by the least distance that brings the field inside the visible area; a field
// already inside causes no movement.
void CreateAccountView::ScrollTo(Components::FormField& field) {
  if (!Scrolls()) return;
  const Engine::Rect view = UI::RectExtensions::GetWorldRect(*scrollRectFrame);
  const Engine::Rect box = UI::RectExtensions::GetWorldRect(field.RectFrame());
  // World units per local unit, needed because the distance is measured in world space but the
  // content moves in local units. The lower bound prevents a division by zero when the scroll area
  // has no height yet.
  const float scale = view.height / std::max(1e-6f, Extensions::Height(*scrollRectFrame));
  const float t = view.y + view.height, h = view.height;
  const float f = box.y + box.height, fh = box.height;
  float distance = 0;
  // World y grows upwards. With a view from 100 to 300, a field from 280 to 330 gives 300 - 330 =
  // -30 and the content moves down. A field from 80 to 130 gives 300 - 200 - 80 = 20 and the
  // content moves up, which is 10 local units at a scale of 2. The top edge is tested first, so a
  // field that sticks out at both ends is aligned by its top.
  if (f > t) distance = t - f;
  else if (f - fh < t - h) distance = t - h - (f - fh);
  if (distance == 0) return;
  // A scroll still running would compete for the same position; the new one starts from wherever
  // the content stands now.
  Engine::Tweening::KillTarget(*scrollContent.Get());
  Engine::DOAnchorPosY(*scrollContent, scrollContent->AnchoredPosition().y + distance / scale, 0.2f)
      .SetEase(Engine::Ease::InOutQuad);
}

void CreateAccountView::SetLayout() {
  const AccountLayout::Margins margins = LayoutPopup(36, 36);
  const float W = Extensions::Width(*popupContainer), H = Extensions::Height(*popupContainer);
  const float column = 0.8f * W;
  Extensions::SetSize(*paddingContainer, column, H);
  Extensions::MoveToTopMargin(*paddingContainer, 0);

  // The header, form, button and texts get their widths first and are then measured, because their
  // heights feed the gap computed below.
  UI::RectFrame& header = headerView->RectFrame();
  Extensions::SetWidth(header, column);
  headerView->SetLayout();
  UI::RectFrame& form = formView->RectFrame();
  Extensions::SetWidth(form, column);
  formView->SetLayout();
  Extensions::SetSize(*submitButtonContainer, column, kButtonHeight);
  submitButton->ForceLayoutRebuild(true);
  auto& underRect = Extensions::GetRectFrame(*underButtonText);
  Extensions::SetWidth(underRect, column);
  AccountLayout::FitHeight(*underButtonText);
  Extensions::SetWidth(*footer, column);
  for (auto [container, text] : {std::pair{termsContainer.Get(), termsText.Get()}, {policyContainer.Get(), policyText.Get()}}) {
    // Each link takes at most half the column, so the two cannot overlap in the footer. In a
    // column of 288 a text that wants 170 is held to 144, and its height is measured at that
    // width, with 1e9 standing for no height limit.
    const float width = std::min(AccountLayout::PreferredWidth(*text), column / 2);
    Extensions::SetSize(*container, width, text->GetPreferredValues(width, 1e9f).y);
  }
  Extensions::SetHeight(*footer, Extensions::Height(*termsContainer));
  Extensions::MoveToTopMargin(*termsContainer, 0);
  Extensions::MoveToLeftMargin(*termsContainer, 0);
  Extensions::MoveToTopMargin(*policyContainer, 0);
  Extensions::MoveToRightMargin(*policyContainer, 0);

  const float headerHeight = Extensions::Height(header), formHeight = Extensions::Height(form);
  const float underHeight = Extensions::Height(underRect), footerHeight = Extensions::Height(*footer);
  // A quarter of the height left over. With H 800, margins 40 and 20, header 60, form 300, text 30
  // and footer 20, the remainder is 259 and the gap 64.75. The layout uses it above and below the
  // form; the rest, two gaps and the 7, stays free above the footer. The value turns negative when
  // the content is taller than the screen.
  gap = (H - margins.top - margins.bottom - 14 - headerHeight - formHeight - 7 - kButtonHeight - underHeight -
         footerHeight) /
        4;
  // Asked only after the gap has been stored for this layout. The answer switches dragging and the
  // scrollbar together and picks the placement further down.
  const bool scrolls = Scrolls();
  scrollRect->SetVertical(scrolls);
  scrollbar->GetGameObject().SetActive(scrolls);

  Extensions::SetSize(*closeButtonContainer, 44, 44);
  Extensions::MoveToTopMargin(*closeButtonContainer, margins.top);
  Extensions::MoveToRightMargin(*closeButtonContainer, Extensions::Width(*paddingContainer));
  Extensions::MoveToTopMargin(header, margins.top);
  Extensions::MoveToBottomMargin(*footer, margins.bottom);

  // The scroll rect reaches beyond the column, so that its scrollbar and the fields' outlines
  // are not clipped.
  Extensions::SetWidth(*scrollRectFrame, column + 2 * kScrollOutset);
  // The content keeps the plain column width, so the outset adds room around the fields without
  // making them wider.
  Extensions::SetWidth(*scrollContent, column);
  // Puts the content back to its top, so each layout also drops an offset left by ScrollTo.
  Extensions::MoveToTopMargin(*scrollContent, 0);
  if (scrolls) {
    // The scroll area takes what the fixed parts leave. Of the 35 subtracted, 10 goes under the
    // header, 5 above the button and 10 below it, which leaves 10 above the footer. With H 640,
    // margins of 60 in total, header 60, text 30 and footer 20, it is 385 high.
    Extensions::SetHeight(*scrollRectFrame, H - margins.top - margins.bottom - 30 - 5 - headerHeight - kButtonHeight -
                                                underHeight - footerHeight);
    Extensions::MoveUnder(*scrollRectFrame, header, 10);
    Extensions::MoveToTopMargin(form, 5);
    // The content follows the form's height with 25 to spare, so the last field can be scrolled
    // clear of the lower edge.
    Extensions::ExpandHeightUnderChild(*scrollContent, form, 25);
    Extensions::MoveUnder(*submitButtonContainer, *scrollRectFrame, 5);
    Extensions::MoveUnder(underRect, *submitButtonContainer, 10);
  } else {
    // The scroll area and its content both get exactly the form's height, so nothing is cut off
    // and there is nothing to scroll.
    Extensions::SetHeight(*scrollRectFrame, formHeight);
    Extensions::MoveUnder(*scrollRectFrame, header, gap);
    Extensions::MoveToTopMargin(form, 0);
    Extensions::SetHeight(*scrollContent, formHeight);
    Extensions::MoveUnder(*submitButtonContainer, *scrollRectFrame, gap);
    // This 14 is the one already subtracted in the gap's formula; changing one without the other
    // would shift the free space above the footer.
    Extensions::MoveUnder(underRect, *submitButtonContainer, 14);
  }
}

}  // namespace Velmo::Connect
