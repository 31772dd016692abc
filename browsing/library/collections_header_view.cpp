/*
 * Builds the header's frames and runs its two tabs. The builder creates the objects and stores
 * references to them in the view; Init then sets the texts and connects the buttons, and SetLayout
 * places the frames from the view's width and the top safe area inset. Tab taps and calls from the
 * owner both go through SelectTab, which repaints the tabs, stores the selection and then tells
 * the delegate whether it changed. The builder's sizes are partly provisional, so the header has
 * its real height only after SetLayout.
 */
#include "browsing/library/collections_header_view.h"

#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;
using Loc::LocalisationPackageExtensions;
using UI::Extensions;
using Utility::ColorExtensions;

const Engine::TemplateRegistration kTemplate("SparvoCollectionsHeaderView", BuildSparvoCollectionsHeaderView);

// With anchors and pivot in the parent's top-left corner, an anchored x is the distance from the
// left edge and a negative y the distance down. SetButtonsLayout counts on this when it sets the
// tabs side by side.
Engine::UI::RectTransform& HangTopLeft(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetPivot({0, 1});
  return rect;
}

UI::Oblong& Pill(Engine::GameObject& object, Engine::Color color) {
  auto& image = TB::AddImage(object, nullptr, color);
  auto& shape = object.AddComponent<UI::Oblong>();
  shape.SetImage(&image);
  shape.SetTopColor(color);
  shape.SetBottomColor(color);
  shape.SetRoundness(1);
  return shape;
}

SparvoCollectionsHeaderView::Tab MakeTab(Engine::UI::RectTransform& container, const char* name) {
  auto& rect = HangTopLeft(TB::Child(container, name));
  // The width is a placeholder until SetButtonsLayout fits the tab to its text. The height stays:
  // 38 - 6 = 32, which leaves 3 above and 3 below inside the bar.
  rect.SetSizeDelta({120, SparvoCollectionsHeaderView::ButtonHeight - 6});
  // The clear image shows nothing but takes the touches for the tab's whole frame, also while the
  // background is switched off.
  TB::AddImage(rect.GetGameObject(), nullptr, Engine::Color::Clear()).SetRaycastTarget(true);
  SparvoCollectionsHeaderView::Tab tab;
  tab.rect = &rect;
  tab.button = &rect.GetGameObject().AddComponent<UI::BetterButton>();
  auto& background = TB::Stretched(rect, "Background");
  Pill(background.GetGameObject(), ColorExtensions::ToColor(SparvoCollectionsHeaderView::ButtonOffTextColor));
  // Pill returns the shape and not the image it added, so the image is fetched from the object;
  // SetButtonState later switches that object on and off.
  tab.background = background.GetGameObject().GetComponent<Engine::UI::Image>();
  tab.text = &TB::AddLabel(TB::Stretched(rect, "Text").GetGameObject(), 18, Engine::Color::Black());
  return tab;
}

}  // namespace

// HeaderBackground (white, under the status bar too) > HeaderContainer (Back, Title);
// ButtonsContainer (a white pill) > MyCollection, Completed.
void BuildSparvoCollectionsHeaderView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 1});
  rootRect.SetAnchorMax({1, 1});
  rootRect.SetPivot({0.5f, 1});
  // The height of 120 holds only until SetLayout, which sets it from the inset and the constants.
  rootRect.SetSizeDelta({0, 120});
  auto& view = root.AddComponent<SparvoCollectionsHeaderView>();

  auto& background = TB::AlongTop(root.GetTransform(), "HeaderBackground", SparvoCollectionsHeaderView::TitleHeight);
  TB::AddImage(background.GetGameObject(), nullptr, Engine::Color::White()).SetRaycastTarget(true);
  view.headerBackground = &background;
  auto& container = TB::AlongTop(root.GetTransform(), "HeaderContainer", SparvoCollectionsHeaderView::TitleHeight);
  view.headerContainer = &container;
  auto& back = TB::Child(container, "Back");
  back.SetAnchorMin({0, 0.5f});
  back.SetAnchorMax({0, 0.5f});
  back.SetPivot({0, 0.5f});
  back.SetSizeDelta({44, 44});
  TB::AddImage(back.GetGameObject(), nullptr, Engine::Color::Clear()).SetRaycastTarget(true);
  view.backButton = &back.GetGameObject().AddComponent<UI::BetterButton>();
  view.backContainer = &back;
  auto& arrow = TB::Stretched(back, "Arrow");
  // The arrow is drawn 10 smaller than the 44 wide touch frame around it, so 34 by 34.
  arrow.SetSizeDelta({-10, -10});
  arrow.SetLocalScale({-1, 1, 1});  // the arrow points left
  TB::AddImage(arrow.GetGameObject(), UI::PackagedSprites::Load("IconArrow"),
               ColorExtensions::ToColor(SparvoCollectionsHeaderView::ButtonOffTextColor), true);
  auto& title = TB::At(container, "Title", {0.5f, 0.5f}, {200, SparvoCollectionsHeaderView::TitleHeight});
  view.title = &TB::AddLabel(title.GetGameObject(), 30, ColorExtensions::ToColor(SparvoCollectionsHeaderView::ButtonOffTextColor));

  auto& buttons = TB::Child(root.GetTransform(), "ButtonsContainer");
  buttons.SetAnchorMin({0.5f, 1});
  buttons.SetAnchorMax({0.5f, 1});
  buttons.SetPivot({0.5f, 1});
  buttons.SetSizeDelta({300, SparvoCollectionsHeaderView::ButtonHeight});
  Pill(buttons.GetGameObject(), Engine::Color::White());
  view.buttonsContainer = &buttons;
  view.myCollection = MakeTab(buttons, "MyCollection");
  view.completed = MakeTab(buttons, "Completed");
}

// Must run once for each view: the click handlers are added to the events, so a second run would
// make one tap call the delegate twice.
void SparvoCollectionsHeaderView::Init() {
  UIView::Init();
  // Starting from None makes the first SelectTab count as a change, which is what gets the first
  // content loaded.
  selectedCategory = Categories::None;
  if (title) {
    LocalisationPackageExtensions::SetFontStyle(*title, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
    LocalisationPackageExtensions::SetLocalizedContent(*title, "sparvo.collections");
  }
  for (auto [tab, key] : {std::pair{&myCollection, "collections.mycollections"}, std::pair{&completed, "collections.completed"}}) {
    if (!tab->text) continue;
    LocalisationPackageExtensions::SetFontStyle(*tab->text, FontStyleName(FontStyle::LinealMedium));
    LocalisationPackageExtensions::SetLocalizedContent(*tab->text, key);
  }
  // The handlers hold this reference and test it before use, so that a click arriving after the
  // view is gone does nothing.
  Engine::Ref<SparvoCollectionsHeaderView> self(this);
  if (backButton)
    backButton->OnClick += [self] {
      if (self && self->ActionDelegate) self->ActionDelegate->OnBackButtonClick();
    };
  if (myCollection.button)
    myCollection.button->OnClick += [self] {
      if (self) self->SelectTab(Categories::MyCollection, true);
    };
  if (completed.button)
    completed.button->OnClick += [self] {
      if (self) self->SelectTab(Categories::Completed, true);
    };
  SetButtonStates(Categories::None);
}

// Repaints and tells the delegate even when the tab is already selected; only the changed flag
// differs. From None, selecting MyCollection reports true, and selecting it again reports false,
// which the controller can answer by scrolling to the top. None is ignored, so a selection can't
// be cleared here.
void SparvoCollectionsHeaderView::SelectTab(Categories tab, bool animated) {
  if (tab == Categories::None) return;
  SetButtonStates(tab);
  // Compared before the new value is stored, and stored before the delegate is called, so that
  // SelectedCategory is already right inside the callback.
  const bool changed = selectedCategory != tab;
  selectedCategory = tab;
  if (!ActionDelegate) return;
  if (tab == Categories::MyCollection) ActionDelegate->OnClickMyCollection(animated, changed);
  else ActionDelegate->OnClickCompleted(animated, changed);
}

void SparvoCollectionsHeaderView::SetButtonStates(Categories selected) {
  SetButtonState(selected == Categories::MyCollection, myCollection);
  SetButtonState(selected == Categories::Completed, completed);
}

void SparvoCollectionsHeaderView::SetButtonState(bool selected, Tab& tab) {
  if (tab.background) tab.background->GetGameObject().SetActive(selected);
  if (tab.text) tab.text->SetColor(ColorExtensions::ToColor(selected ? ButtonOnTextColor : ButtonOffTextColor));
}

std::vector<float> SparvoCollectionsHeaderView::TabTextWidths(const std::vector<float>& preferred, float maxWidth) {
  const auto n = static_cast<float>(preferred.size());
  // What is left for the texts after both end paddings, the gaps between tabs and each tab's own
  // padding. Two tabs in 300 leave 300 - 6 - 8 - 28 = 258.
  const float available = maxWidth - 2 * ButtonsContainerHorizontalPadding - (n - 1) * ButtonsSpaceBetween - n * ButtonTextHorizontalPadding;
  const float sum = std::accumulate(preferred.begin(), preferred.end(), 0.0f);
  std::vector<float> widths = preferred;
  // Preferred widths of 200 and 100 in 258 are scaled by 0.86 to 172 and 86. The test on sum
  // prevents a division by zero, and the max turns a bar narrower than its paddings into zero
  // widths instead of negative ones.
  if (sum > available && sum > 0)
    for (float& width : widths) width *= std::max(0.0f, available) / sum;
  return widths;
}

void SparvoCollectionsHeaderView::SetButtonsLayout(float maxWidth) {
  std::vector<Tab*> tabs{&myCollection, &completed};
  std::vector<float> preferred;
  // A tab without a label still adds a zero, so that the widths keep the same indexes as the tabs.
  for (Tab* tab : tabs) preferred.push_back(tab->text ? tab->text->GetPreferredValues(0, 0).x : 0);
  const std::vector<float> widths = TabTextWidths(preferred, maxWidth);
  float x = ButtonsContainerHorizontalPadding;
  for (size_t i = 0; i < tabs.size(); ++i) {
    if (!tabs[i]->rect) continue;
    Extensions::SetWidth(*tabs[i]->rect, widths[i] + ButtonTextHorizontalPadding);
    tabs[i]->rect->SetAnchoredPosition({x, -3});
    x += widths[i] + ButtonTextHorizontalPadding + ButtonsSpaceBetween;
  }
  // After the loop x includes one gap too many, which is taken off before the end padding is
  // added. With texts of 172 and 86 the tabs start at 3 and 197, x ends at 305 and the bar becomes
  // 305 - 8 + 3 = 300 wide.
  if (buttonsContainer) Extensions::SetWidth(*buttonsContainer, x - ButtonsSpaceBetween + ButtonsContainerHorizontalPadding);
}

// Stacks inset, title row, margin and tab bar from the top. With an inset of 44 the title row
// hangs at -44, the white background is 104 high, the tab bar hangs at -114 and the whole header
// is 152 high.
void SparvoCollectionsHeaderView::SetLayout() {
  const float width = RectFrame().Size().x;
  const float top = Utility::DeviceUtility::SafeAreaInset().top;
  if (headerContainer) headerContainer->SetAnchoredPosition({0, -top});
  if (headerBackground) Extensions::SetHeight(*headerBackground, top + TitleHeight);
  if (backContainer) {
    backContainer->SetAnchoredPosition({BackButtonMargin, 0});
    // The title is centred, so the room for the back button is kept free on both sides: at a width
    // of 400 and a button of 44, 400 - 69 * 2 = 262 remain.
    if (title) Extensions::SetWidth(title->GetRectTransform(), std::max(0.0f, width - (backContainer->Size().x + 15 + 10) * 2));
  }
  SetButtonsLayout(0.9f * width);
  if (buttonsContainer) buttonsContainer->SetAnchoredPosition({0, -(top + TitleHeight + ButtonsTopMargin)});
  // The controller reads this height right after the call to find where its list begins.
  Extensions::SetHeight(RectFrame(), top + TitleHeight + ButtonsTopMargin + ButtonHeight);
  UIView::SetLayout();
}

}  // namespace Velmo::Sparvo
