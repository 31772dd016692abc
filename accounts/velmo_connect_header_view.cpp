/*
 * Registers a template that builds the header's parts and wires them into the view, then styles
 * and stacks them from a VelmoConnectHeaderData. Init sets the fonts and the link's click once;
 * SetData only stores the values, and SetLayout applies them and works out the height. New data
 * therefore shows after the next SetLayout. ResizeHeight adjusts a header that has already been
 * laid out.
 */
#include "accounts/velmo_connect_header_view.h"

#include "accounts/account_layout.h"
#include "accounts/account_sprites.h"
#include "accounts/account_template_building.h"
#include "accounts/font_styles_keys.h"
#include "engine/core/templates.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Connect {
namespace {

using UI::Extensions;
using Utility::ColorExtensions;

// Logo (the module's mark) > Title, SubTitle, LinkContainer > LinkText, LinkButton.
const Engine::TemplateRegistration kTemplate("VelmoConnectHeaderView", [](Engine::GameObject& root) {
  using namespace AccountTemplates;
  auto& rect = Engine::UI::RequireRectTransform(root);
  // Anchors and pivot sit at the top centre, so a change of height moves the bottom edge and
  // leaves the top in place.
  rect.SetAnchorMin({0.5f, 1});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({300, 120});
  auto& view = root.AddComponent<VelmoConnectHeaderView>();
  auto& logo = Part(root.GetTransform(), "Logo", {300, 46});
  Components::TemplateBuilding::AddImage(logo.GetGameObject(), AccountSprites::Logo(), Engine::Color::White(), true);
  view.logo = &logo;
  view.title = &Text(root.GetTransform(), "Title", VelmoConnectHeaderView::DEFAULT_TITLE_SIZE, Engine::Color::White());
  view.subtitle = &Text(root.GetTransform(), "SubTitle", 15, ColorExtensions::ToColor("#757575"));
  const Link link = MakeLink(root.GetTransform(), "Link", 15, Engine::Color::White());
  view.linkContainer = link.container;
  view.linkText = link.text;
  view.linkButton = link.button;
});

}  // namespace

void VelmoConnectHeaderView::Init() {
  UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStylesKeys::Title_Colored);
  Loc::LocalisationPackageExtensions::SetFontStyle(*subtitle, FontStylesKeys::SubTitle_Colored);
  Loc::LocalisationPackageExtensions::SetFontStyle(*linkText, FontStylesKeys::SecondSubTitle);
  linkButton->OnClick.Subscribe([this] {
    // The action is looked up in `data` at the click, so this single subscription also serves data
    // set later. An empty action makes the click do nothing.
    if (data.LinkAction) data.LinkAction();
  });
}

void VelmoConnectHeaderView::SetData(const VelmoConnectHeaderData& value) { data = value; }

void VelmoConnectHeaderView::SetLayout() {
  UIView::SetLayout();
  UI::RectFrame& self = RectFrame();
  const float width = Extensions::Width(self);
  auto& titleRect = static_cast<UI::RectFrame&>(title->GetTransform());
  auto& subtitleRect = static_cast<UI::RectFrame&>(subtitle->GetTransform());
  const bool hasTitle = data.HasTitle(), hasSubTitle = data.HasSubTitle(), hasLink = data.HasSubTitleLink();
  titleRect.GetGameObject().SetActive(hasTitle);
  subtitleRect.GetGameObject().SetActive(hasSubTitle);
  linkContainer->GetGameObject().SetActive(hasLink);
  // Widths come first because the text heights below depend on where lines wrap.
  for (UI::RectFrame* rect : {&titleRect, &subtitleRect, linkContainer.Get()}) Extensions::SetWidth(*rect, width);
  Extensions::MoveToTopMargin(*logo, 0);

  title->SetText(data.Title);
  title->SetColor(data.TitleColor.value_or(ColorExtensions::ToColor(DEFAULT_TITLE_COLOR)));
  title->SetFontSize(data.TitleFontSize.value_or(DEFAULT_TITLE_SIZE));
  AccountLayout::FitHeight(*title);
  subtitle->SetText(data.SubTitle);
  AccountLayout::FitHeight(*subtitle);
  linkText->SetText(data.SubTitleLink);
  linkText->SetColor(data.LinkColor.value_or(ColorExtensions::ToColor(DEFAULT_LINK_COLOR)));
  // The huge height limit leaves the width as the only constraint, so the result is the full
  // height of the wrapped link text.
  Extensions::SetHeight(*linkContainer, linkText->GetPreferredValues(width, 1e9f).y);

  // `lowest` follows the last visible part, so hidden parts leave no gap. With a logo 46 high, a
  // title of 22 and a link of 18 but no subtitle, the title starts at 46 + 13 = 59, the link at
  // 81, and the header ends at 99.
  const UI::RectFrame* lowest = logo.Get();
  if (hasTitle) {
    Extensions::MoveUnder(titleRect, *logo, 13);
    lowest = &titleRect;
    if (hasSubTitle) {
      Extensions::MoveUnder(subtitleRect, titleRect, 0);
      lowest = &subtitleRect;
    }
  } else if (hasSubTitle) {
    // Without a title the subtitle sits 7 under the logo, closer than the 13 a title gets.
    Extensions::MoveUnder(subtitleRect, *logo, 7);
    lowest = &subtitleRect;
  }
  if (hasLink) {
    // The link keeps a gap of 7 only when it follows the logo directly; under text it adds none.
    Extensions::MoveUnder(*linkContainer, *lowest, lowest == logo.Get() ? 7 : 0);
    lowest = linkContainer.Get();
  }
  Extensions::ExpandHeightUnderChild(self, *lowest, 0);
}

void VelmoConnectHeaderView::ResizeHeight(float height) {
  const float present = Extensions::Height(RectFrame());
  // Guards the division below when the header has no height yet, as before a first layout.
  if (present <= 0) return;
  // Going from 120 to 90 gives r = 0.75: a title of 24 becomes 18 and a subtitle of 20 becomes 15.
  // The subtitle is moved after the title shrinks, since its place depends on the title's new
  // bottom edge.
  const float r = height / present;
  auto& titleRect = static_cast<UI::RectFrame&>(title->GetTransform());
  auto& subtitleRect = static_cast<UI::RectFrame&>(subtitle->GetTransform());
  Extensions::SetHeight(titleRect, Extensions::Height(titleRect) * r);
  Extensions::MoveUnder(subtitleRect, titleRect, 0);
  Extensions::SetHeight(subtitleRect, Extensions::Height(subtitleRect) * r);
}

}  // namespace Velmo::Connect
