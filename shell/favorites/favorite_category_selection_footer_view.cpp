/*
 * Builds and drives the button that ends the category picking. The template creates the shadow and
 * the button, Init loads the limits and styles and connects the tap, and UpdateButton takes each
 * new count of picks. That stored count decides both the look of the button and what a tap does:
 * submit through the delegate, or shake. Init has to come before layout or updates, because they
 * read the loaded configuration.
 */
#include "shell/favorites/favorite_category_selection_footer_view.h"

#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/shortcuts.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using Footer = FavoriteCategorySelectionFooterView;

constexpr const char* kTemplate = "FavoriteCategorySelectionFooterView";
const Engine::Color kShadowColor{0.906f, 0.463f, 0.612f, 0.35f};
constexpr float kShadowDrop = 4;

// Fills one style, enabled or disabled; RejectUnread at the end refuses keys that none of the
// reads above asked for.
void ReadButtonConfig(const Engine::AssetReader& r, Footer::ButtonConfig& config) {
  r.Get("ButtonTopColor", config.ButtonTopColor);
  r.Get("ButtonBottomColor", config.ButtonBottomColor);
  r.Get("ButtonTextColor", config.ButtonTextColor);
  // The font name is checked against the known styles while loading, but kept as a string because
  // SetFontStyle is given the name later.
  r.GetEnum("ButtonTextFont", config.ButtonTextFont, [](std::string_view name) -> std::optional<std::string> {
    if (!ParseFontStyle(name)) return std::nullopt;
    return std::string(name);
  });
  r.Get("ShadowEnabled", config.ShadowEnabled);
  r.RejectUnread();
}

// ButtonContainer > Button (a styled button with a drop shadow), along the footer's bottom.
const Engine::TemplateRegistration kFooterTemplate(kTemplate, [](Engine::GameObject& root) {
  using namespace Components::TemplateBuilding;
  auto& view = root.AddComponent<Footer>();
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({0, 100});
  auto& container = At(root.GetTransform(), "ButtonContainer", {0.5f, 0}, {254, 50});
  // Created before the button, so that the button comes later among the container's children and
  // is drawn over its shadow.
  auto& shadow = Stretched(container, "ButtonShadow");
  shadow.SetAnchoredPosition({0, -kShadowDrop});
  view.buttonShadow = &AddRoundedBox(shadow, 1, kShadowColor, kShadowColor);
  Engine::GameObject& buttonObject = Engine::Templates::Instantiate("VelmoButton", &container);
  Fill(Engine::UI::RequireRectTransform(buttonObject));
  view.buttonContainer = &container;
  view.button = buttonObject.GetComponent<UI::VelmoButton>();
});

}  // namespace

void Footer::Config::Read(const Engine::AssetReader& r) {
  r.Require("MinSelectedItems", MinSelectedItems);
  r.Require("MaxSelectedItems", MaxSelectedItems);
  if (MinSelectedItems < 1) r.Fail("MinSelectedItems", "must be at least 1, so that a submit always has a pick");
  // Equal limits are allowed: 2 and 2 means that exactly two picks are needed.
  if (MinSelectedItems > MaxSelectedItems)
    r.Fail("MinSelectedItems", "must not be above MaxSelectedItems (" + std::to_string(MaxSelectedItems) + ")");
  r.Get("UpdateButtonAnimationTime", UpdateButtonAnimationTime);
  // A style object that is absent leaves the defaults of ButtonConfig in place.
  if (auto style = r.OptionalObject("ButtonEnabledConfig")) ReadButtonConfig(*style, ButtonEnabledConfig);
  if (auto style = r.OptionalObject("ButtonDisabledConfig")) ReadButtonConfig(*style, ButtonDisabledConfig);
  r.Get("ButtonSize", ButtonSize);
  r.RejectUnread();
}

// Both ends count as valid: with limits 1 and 3, the counts 1, 2 and 3 pass while 0 and 4 do not.
// Reads config_, so Init must have run.
bool Footer::IsValid(int count) const {
  return config_->MinSelectedItems <= count && count <= config_->MaxSelectedItems;
}

void Footer::Init() {
  UIView::Init();
  // Loaded before the check for the button, because IsValid and Configuration() need it even when
  // there is no button.
  config_ = UI::LoadTemplateParams<Config>(kTemplate);
  if (!button) return;
  if (Engine::UI::Label* label = button->TextComponent())
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(FontStyle::ScriptLargeOutline_Colored));
  button->SoundPlayer = false;
  // The handler holds a Ref and tests it on each click, so a click arriving after the footer is
  // gone does nothing.
  Engine::Ref<Footer> self(this);
  button->OnClick += [self] {
    if (self) self->OnButtonClick();
  };
}

void Footer::SetLayout() {
  UIView::SetLayout();
  if (!buttonContainer || !button) return;
  Extensions::SetSize(*buttonContainer, config_->ButtonSize);
  button->SetButtonMaxSize(config_->ButtonSize);
  Extensions::MoveToBottomMargin(*buttonContainer, ButtonBottomMargin);
  // The footer's height follows from its content: with the default button height this is 30 + 50 +
  // 20 = 100. The controller reads this height afterwards to place the grid, so the container must
  // have its size first.
  Extensions::SetHeight(RectFrame(), ButtonBottomMargin + Extensions::Height(*buttonContainer) + CollectionMargin);
}

// Compares the validity of the old and new counts to decide whether to restyle. With limits 1 and
// 3, going from 0 to 1 or from 3 to 4 changes the style, while 1 to 2 changes only the label. The
// first call needs forceVisualUpdate, since going from 0 to 0 crosses nothing and the button would
// keep its template look.
void Footer::UpdateButton(int newSelectedItemsCount, bool animated, bool forceVisualUpdate) {
  const bool was = IsValid(selectedItemsCount), now = IsValid(newSelectedItemsCount);
  // Stored before the check for the button, so the count stays right without one; was has to be
  // worked out before this line.
  selectedItemsCount = newSelectedItemsCount;
  if (!button) return;
  button->SetText(Loc::LocalisationPackageExtensions::Localized(ContinueLocKey, newSelectedItemsCount,
                                                                config_->MaxSelectedItems));
  if (was == now && !forceVisualUpdate) return;
  // Stops a colour change still under way, which would otherwise go on writing its old target
  // colours over the new style, also when the new one is set at once.
  Engine::Tweening::Kill(UpdateButtonSequenceId);
  const ButtonConfig& style = now ? config_->ButtonEnabledConfig : config_->ButtonDisabledConfig;
  if (Engine::UI::Label* label = button->TextComponent())
    Loc::LocalisationPackageExtensions::SetFontStyle(*label, style.ButtonTextFont);
  if (buttonShadow) buttonShadow->GetGameObject().SetActive(style.ShadowEnabled);
  if (!animated) {
    button->SetGradient(style.ButtonTopColor, style.ButtonBottomColor);
    button->SetTextColor(style.ButtonTextColor);
    return;
  }
  Engine::Ref<UI::VelmoButton> target(button.Get());
  // Makes a tween for one of the button's colours from its getter and setter. It starts from the
  // colour shown at that moment, so a change that interrupts another one continues without a jump.
  // Both lambdas test the Ref, as the button may be destroyed while the tween runs.
  const auto colour = [target](Engine::Color (UI::VelmoButton::*get)() const, void (UI::VelmoButton::*set)(Engine::Color),
                               Engine::Color to, float duration) {
    return Engine::Tweening::To<Engine::Color>(
        [target, get] { return target ? ((*target).*get)() : Engine::Color{}; },
        [target, set](Engine::Color c) {
          if (target) ((*target).*set)(c);
        },
        to, duration);
  };
  const float time = config_->UpdateButtonAnimationTime;
  // The three colours are joined, so they run side by side and the whole change lasts time, not
  // three times as long.
  Engine::Tweening::NewSequence()
      .Join(colour(&UI::VelmoButton::TopColor, &UI::VelmoButton::SetTopColor, style.ButtonTopColor, time))
      .Join(colour(&UI::VelmoButton::BottomColor, &UI::VelmoButton::SetBottomColor, style.ButtonBottomColor, time))
      .Join(colour(&UI::VelmoButton::TextColor, &UI::VelmoButton::SetTextColor, style.ButtonTextColor, time))
      .SetId(UpdateButtonSequenceId)
      .SetLink(button->GetGameObject());
}

// Uses the count from the last UpdateButton call, so the owner must report each change of the
// picks or a tap is judged by an old count.
void Footer::OnButtonClick() {
  if (IsValid(selectedItemsCount)) {
    if (ActionDelegate) ActionDelegate->OnButtonSubmit();
    return;
  }
  Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Failure);
  ShakeButton();
}

void Footer::ShakeButton() {
  if (!button) return;
  // Killing a shake that is still running calls its reset, so quick repeated taps start from the
  // centre and the button does not drift sideways.
  Engine::Tweening::Kill(ShakeButtonErrorId);
  UI::RectFrame& rect = button->GetRectFrame();
  Engine::Ref<UI::RectFrame> target(&rect);
  const auto to = [&rect](float x, float duration) {
    return Engine::DOLocalMoveX(rect, x, duration).SetEase(Engine::Ease::InOutSine);
  };
  // Puts x back to 0 and leaves y alone. It is hooked to both completion and kill; running it
  // twice does no harm.
  const auto reset = [target] {
    if (target) target->SetAnchoredPosition({0, target->AnchoredPosition().y});
  };
  // Swings that die away: 4 right, 4 left, 2 right, 2 left, then back to 0, in 0.04 + 0.08 + 0.06
  // + 0.04 + 0.02 = 0.24 seconds.
  Engine::Tweening::NewSequence()
      .Append(to(4, 0.04f))
      .Append(to(-4, 0.08f))
      .Append(to(2, 0.06f))
      .Append(to(-2, 0.04f))
      .Append(to(0, 0.02f))
      .SetId(ShakeButtonErrorId)
      .SetLink(button->GetGameObject())
      .OnComplete(reset)
      .OnKill(reset);
}

}  // namespace Velmo::Sparvo
