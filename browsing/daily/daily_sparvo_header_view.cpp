/*
 * Builds the header band of the daily tab in code and runs it. The registered template creates the
 * title and the calendar button and stores them in the view's references, which Init then needs to
 * style the title and forward clicks to the action delegate. SetLayout trims the title so that it
 * ends short of the button, and SetTitle fills in the localised date.
 */
#include "browsing/daily/daily_sparvo_header_view.h"

#include "browsing/daily/daily_sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "foundation/util/date_time_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using namespace Components::TemplateBuilding;

constexpr float kButtonSide = 40;
constexpr float kButtonRightMargin = 16;

// A band across the top of the screen: the title on the left, the calendar button on the right.
const Engine::TemplateRegistration kTemplate("DailySparvoHeaderView", [](Engine::GameObject& root) {
  // Registered first, because the icon is loaded by name further down.
  DailySprites::Register();
  const bool active = root.ActiveSelf();
  // The root stays inactive while it is built, so the view does not come to life before its
  // references are set; its former state is restored at the end.
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({1, 1});
  rect.SetPivot({0.5f, 1});
  // The anchors already span the parent's width, so a width delta of 0 means exactly as wide as
  // the parent.
  rect.SetSizeDelta({0, DailySparvoHeaderView::Height});
  auto& view = root.AddComponent<DailySparvoHeaderView>();

  auto& titleRect = Child(rect, "Title");
  titleRect.SetAnchorMin({0, 0});
  titleRect.SetAnchorMax({1, 1});
  auto& title = AddLabel(titleRect.GetGameObject(), 30, Utility::ColorExtensions::ToColor("#F0657A"));
  // A long date shrinks from 30 down to 12 at the least to fit the width SetLayout leaves.
  title.SetEnableAutoSizing(true);
  title.SetFontSizeMin(12);
  title.SetFontSizeMax(30);
  view.title = &title;

  auto& container = At(rect, "CalendarButtonContainer", {1, 0.5f}, {kButtonSide, kButtonSide});
  container.SetAnchoredPosition({-kButtonRightMargin, 0});
  auto& area = AddImage(container.GetGameObject(), nullptr, Engine::Color::Clear());
  // The invisible image takes the touches, so the whole 40 by 40 square is tappable and not just
  // the icon's drawing.
  area.SetRaycastTarget(true);
  AddImage(Stretched(container, "Icon").GetGameObject(), DailySprites::Load("DailyCalendarButton"),
           Utility::ColorExtensions::ToColor("#F0657A"), true);
  auto& button = container.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&area);
  view.calendarButton = &button;
  view.calendarButtonContainer = &container;
  root.SetActive(active);
});

}  // namespace

void DailySparvoHeaderView::Init() {
  UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  // The handler holds a Ref and checks it, so a click after the view's destruction does nothing;
  // neither does one without a delegate.
  Engine::Ref<DailySparvoHeaderView> self(this);
  calendarButton->OnClick += [self] {
    if (self && self->ActionDelegate) self->ActionDelegate->OnCalendarClick();
  };
}

// The title runs from the left margin to the button's container, TitleMargin away from both.
void DailySparvoHeaderView::SetLayout() {
  UIView::SetLayout();
  auto& rect = Engine::UI::RequireRectTransform(title->GetGameObject());
  // The container's x is negative, so subtracting it adds the right margin: 40 - (-16) = 56 from
  // the right edge to the button's left side. With TitleMargin the title ends 20 further in, at
  // 76.
  const float buttonLeft = UI::Extensions::Width(*calendarButtonContainer) - calendarButtonContainer->AnchoredPosition().x;
  rect.SetOffsetMin({TitleMargin, 0});
  rect.SetOffsetMax({-(buttonLeft + TitleMargin), 0});
}

void DailySparvoHeaderView::SetTitle(const Engine::DateTime& date) {
  title->SetText(DateTimeExtensions::Localized(date, DateTimeExtensions::Format::DMY));
}

}  // namespace Velmo::Sparvo
