/*
 * Builds and lays out the header above a category's grid, with a back button, a centred title and
 * either a counter or an application logo at the right. The template function creates the objects,
 * and Init forwards taps to the OnBack and OnAppLogoClicked events. Both SetHeaderData overloads
 * fill in the content, decide which right-hand element is active and then call SetLayout.
 * SetLayout reads those active states to work out the title's width, so visibility has to be
 * settled before it runs.
 */
#include "browsing/library/category_grid_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "engine/core/dotnet_format.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui/theming/theme_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

namespace TB = Components::TemplateBuilding;
using UI::Extensions;

constexpr float kButtonSide = 44;

const Engine::TemplateRegistration kTemplate("CategoryGridView", BuildCategoryGridView);

// Looks at the object's own flag and not at its parents, so the answer also holds while the whole
// header is hidden.
bool Shown(const Engine::Component* component) { return component && component->GetGameObject().ActiveSelf(); }

// A white band that fades out downwards (pixel rows from the bottom).
void RegisterSeparator() {
  UI::PackagedSprites::Register("CategoryGridHeaderSeparator", [] {
    // The value falls evenly with height: 0.5 at y = 0, 0.05 at y = 16 and -0.4 at y = 32.
    return Components::ComponentSprites::Paint(4, 32, [](Engine::Vector2 p) { return 0.5f - 0.9f * (p.y / 32); });
  });
}

// Anchor and pivot share x, so 0 pins the left edge to the parent's left and 1 the right edge to
// its right. Margins are therefore positive offsets on the left and negative ones on the right, as
// SetLayout applies them.
Engine::UI::RectTransform& SideButton(Engine::Transform& parent, const char* name, float x) {
  auto& rect = TB::Child(parent, name);
  rect.SetAnchorMin({x, 0.5f});
  rect.SetAnchorMax({x, 0.5f});
  rect.SetPivot({x, 0.5f});
  rect.SetSizeDelta({kButtonSide, kButtonSide});
  return rect;
}

}  // namespace

// Across the top: HeaderBackground (white) > Back, Title, Counter, AppLogo; Separator under it.
void BuildCategoryGridView(Engine::GameObject& root) {
  Components::ComponentSprites::Register();
  // Has to come before the separator sprite is loaded by name further down.
  RegisterSeparator();
  auto& rootRect = Engine::UI::RequireRectTransform(root);
  rootRect.SetAnchorMin({0, 1});
  rootRect.SetAnchorMax({1, 1});
  rootRect.SetPivot({0.5f, 1});
  rootRect.SetSizeDelta({0, 90});
  auto& view = root.AddComponent<CategoryGridView>();
  view.canvas = &root.AddComponent<Engine::UI::Canvas>();

  auto& background = TB::AlongTop(root.GetTransform(), "HeaderBackground", 70);
  // The band takes touches itself, so they do not fall through to what lies behind the header.
  TB::AddImage(background.GetGameObject(), nullptr, Engine::Color::White()).SetRaycastTarget(true);
  view.headerBackground = &background;

  auto& back = SideButton(background, "Back", 0);
  // The clear image makes the whole 44-unit square tappable, while the arrow inside it is drawn 10
  // units smaller.
  TB::AddImage(back.GetGameObject(), nullptr, Engine::Color::Clear()).SetRaycastTarget(true);
  view.backBtn = &back.GetGameObject().AddComponent<UI::BetterButton>();
  view.backBtnRt = &back;
  auto& arrow = TB::Stretched(back, "Arrow");
  arrow.SetSizeDelta({-10, -10});
  arrow.SetLocalScale({-1, 1, 1});  // the arrow points left
  view.backIcon = &TB::AddImage(arrow.GetGameObject(), UI::PackagedSprites::Load("IconArrow"), Engine::Color::Black(), true);

  auto& title = TB::At(background, "Title", {0.5f, 0.5f}, {200, 60});
  view.label = &TB::AddLabel(title.GetGameObject(), 30, Engine::Color::Black());

  // Counter and logo share the right edge; SetHeaderData activates at most one of them.
  auto& counter = SideButton(background, "Counter", 1);
  view.counter = &TB::AddLabel(counter.GetGameObject(), 24, Engine::Color::Black());

  auto& logo = SideButton(background, "AppLogo", 1);
  logo.SetSizeDelta({56, 56});
  view.appLogoIcon = &TB::AddImage(logo.GetGameObject(), nullptr, Engine::Color::White(), true);
  view.appLogoIcon->SetRaycastTarget(true);
  view.appLogoButton = &logo.GetGameObject().AddComponent<UI::BetterButton>();

  // A child of the root and not of the white band, so SetLayout has to place it below the band
  // itself.
  auto& separator = TB::Child(root.GetTransform(), "Separator");
  separator.SetAnchorMin({0, 1});
  separator.SetAnchorMax({1, 1});
  separator.SetPivot({0.5f, 1});
  separator.SetSizeDelta({0, 20});
  TB::AddImage(separator.GetGameObject(), UI::PackagedSprites::Load("CategoryGridHeaderSeparator"), Engine::Color::White());
  view.bottomSeparatorBackground = &separator;
}

void CategoryGridView::Init() {
  UIView::Init();
  for (Engine::UI::Label* text : {label.Get(), counter.Get()})
    if (text) Loc::LocalisationPackageExtensions::SetFontStyle(*text, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  // The handlers hold a reference they can test instead of a bare pointer, so a tap that arrives
  // after the view is gone raises no event.
  Engine::Ref<CategoryGridView> self(this);
  if (backBtn)
    backBtn->OnClick += [self] {
      AudioManagerExtensions::Play(AudioEventID::TickOn, 0, 1);
      if (self) self->OnBack.Invoke();
    };
  if (appLogoButton)
    appLogoButton->OnClick += [self] {
      if (self) self->OnAppLogoClicked.Invoke();
    };
}

void CategoryGridView::SetColor(Engine::Color color) {
  if (counter) counter->SetColor(color);
  if (label) label->SetColor(color);
  if (backIcon) backIcon->SetColor(color);
}

// An application category shows its logo, an active banner shows neither element, and other
// categories show the counter.
void CategoryGridView::SetHeaderData(const SparvoCategory& category, int completed, int total) {
  SetColor(category.Color());
  if (label) label->SetText(category.GetLabel());
  // Both start hidden, so an application category without an icon shows only its title and the
  // back button.
  bool showLogo = false, showCounter = false;
  if (category.IsAppCategory()) {
    auto sprite = UI::ThemeAssets::LoadSprite(AppIconFolder + category.id);
    if (sprite) {
      if (appLogoIcon) appLogoIcon->SetSprite(sprite);
      showLogo = true;
    } else {
      Engine::Debug::LogWarning("Cannot find app icon of " + category.id);
    }
  } else {
    if (counter) counter->SetText(Engine::DotNet::Format(counterTemplate, completed, total));
    showCounter = !category.IsActiveBanner();
  }
  if (appLogoButton) appLogoButton->GetGameObject().SetActive(showLogo);
  if (counter) counter->GetGameObject().SetActive(showCounter);
  // Comes last because the layout depends on the text and on the active flags set above.
  SetLayout();
}

// For a plain title without a category: nothing is shown at the right, so the back button alone
// sets the title's side room.
void CategoryGridView::SetHeaderData(const std::string& title, Engine::Color color) {
  SetColor(color);
  if (label) label->SetText(title);
  if (counter) counter->GetGameObject().SetActive(false);
  if (appLogoButton) appLogoButton->GetGameObject().SetActive(false);
  SetLayout();
}

void CategoryGridView::SetSortingOrder(int order) {
  if (!canvas) return;
  // A nested canvas follows its parent's sorting unless it overrides it, so the order would have
  // no effect without this.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
}

bool CategoryGridView::CounterShown() const { return Shown(counter.Get()); }
bool CategoryGridView::AppLogoShown() const { return Shown(appLogoButton.Get()); }

void CategoryGridView::SetLayout() {
  const MainConfig& config = Facade::mainConfig();
  // The element at the right sets the room the centred title leaves on both sides.
  float referenceWidth = backBtnRt ? backBtnRt->Size().x : 0, referenceMargin = BackButtonMargin;
  if (CounterShown()) {
    auto& rect = counter->GetRectTransform();
    // The counter is fitted to its text first, because its resulting width is read just below for
    // the title's room.
    Extensions::SetWidth(rect, counter->GetPreferredValues(0, 0).x);
    rect.SetAnchoredPosition({-CounterMargin, 0});
    referenceWidth = rect.Size().x;
    referenceMargin = CounterMargin;
  } else if (AppLogoShown()) {
    auto& rect = appLogoButton->GetRectFrame();
    rect.SetAnchoredPosition({-AppLogoMargin, 0});
    referenceWidth = rect.Size().x;
    referenceMargin = AppLogoMargin;
  }
  const float width = RectFrame().Size().x;
  const float top = config.GetMargins(typeid(CategoryGridView)).first;
  if (headerBackground) {
    Extensions::SetHeight(*headerBackground, config.CategoryGridHeaderHeight);
    Extensions::MoveToTopMargin(*headerBackground, top);
  }
  // The title is centred, so the room taken at one side is given up at both. With width 400,
  // element 44, margin 10 and title margin 5 it gets 400 - 108 - 10 = 282; a very narrow header
  // gives zero and not a negative width.
  if (label) Extensions::SetSize(label->GetRectTransform(), {std::max(0.0f, width - (referenceWidth + referenceMargin) * 2 - 2 * TitleMargin),
                                                             config.CategoryGridHeaderHeight});
  if (backBtnRt) backBtnRt->SetAnchoredPosition({BackButtonMargin, 0});
  if (bottomSeparatorBackground) {
    Extensions::SetHeight(*bottomSeparatorBackground, config.CategoryGridHeaderSeparatorHeight);
    // Offsets downwards are negative: a top margin of 20 and a header height of 60 put the
    // separator at -80, right at the band's lower edge.
    bottomSeparatorBackground->SetAnchoredPosition({0, -(top + config.CategoryGridHeaderHeight)});
  }
  // The view covers margin, band and separator, for example 20 + 60 + 10 = 90, and has this height
  // before the base layout runs.
  Extensions::SetHeight(RectFrame(), top + config.CategoryGridHeaderHeight + config.CategoryGridHeaderSeparatorHeight);
  UIView::SetLayout();
}

}  // namespace Velmo::Sparvo
