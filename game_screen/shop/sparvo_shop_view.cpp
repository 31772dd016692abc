/*
 * Colours and lays out the palette, slides its parts in and out, and turns presses into delegate
 * calls. Init needs the params and resolves the colours; SetLayout places the containers and, on
 * its first run, puts the parts in their starting positions. The toggles share one routine in
 * which an anchored coordinate of 0 means shown, and they measure their hidden offsets from the
 * containers, so layout has to come first. The hint count belongs to the hint delegate; this view
 * reads it, asks for changes and animates them. Tween ids let a new animation finish or cancel the
 * previous one.
 */
#include "game_screen/shop/sparvo_shop_view.h"

#include <cmath>

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_event_id.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/string_utility_extensions.h"
#include "game_screen/shop/sparvo_shop_config.h"
#include "game_screen/shop/sparvo_shop_view_template.h"
#include "gameplay/shop/shop.h"
#include "gems/catalogue/gem_infos.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/vfx_manager.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

using UI::CustomizeId;
using UI::Extensions;

const SparvoShopConfig& Config() { return *SparvoShopConfig::InstanceOrDefault(); }

const Engine::TemplateRegistration kTemplate("SparvoShopView", BuildSparvoShopView);

// The bool exists so that the registration runs during static initialisation; its value is not
// used.
const bool kRegistered = [] {
  UI::ParamViewTypes::Register<SparvoShopViewParam>("SparvoShopViewParam");
  return true;
}();

// These two read the coordinate that the toggles move, and also the container offsets from which
// hidden positions are computed.
float X(const UI::RectFrame& rect) { return rect.AnchoredPosition().x; }
float Y(const UI::RectFrame& rect) { return rect.AnchoredPosition().y; }

// Colour sum of squares: below this the colour counts as unset (transparent black).
bool IsSet(Engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f; }

// Leaves red, green and blue alone, so a later fade brings the label back in the same colour.
void SetAlpha(Engine::UI::Graphic& graphic, float alpha) {
  Engine::Color c = graphic.Color();
  c.a = alpha;
  graphic.SetColor(c);
}

}  // namespace

void SparvoShopViewParam::Read(const Engine::AssetReader& r) {
  // The base fields are read first, ahead of the RejectUnread at the end. A new field of this
  // param needs its own read before that call too.
  ReadParamView(r);
  r.Get("CustomizeId", CustomizeId);
  r.Get("ShopBackgroundColor", ShopBackgroundColor);
  r.Get("HeadbandColor", HeadbandColor);
  r.Get("HeadbandTopShadowColor", HeadbandTopShadowColor);
  r.Get("HeadbandBottomShadowColor", HeadbandBottomShadowColor);
  r.Get("BackButtonColor", BackButtonColor);
  r.Get("HintButtonBackgroundColor", HintButtonBackgroundColor);
  r.Get("HintButtonIconColor", HintButtonIconColor);
  r.Get("HintButtonVfxColor", HintButtonVfxColor);
  r.Get("GemNameColor", GemNameColor);
  r.Get("GemNameFontStyle", GemNameFontStyle);
  // These five are read as required references, unlike the colours and strings above.
  r.RequireReference("MagicGemButtonParam", MagicGemButtonParam);
  r.RequireReference("NextButtonParam", NextButtonParam);
  r.RequireReference("SkipButtonParam", SkipButtonParam);
  r.RequireReference("CounterButtonParam", CounterButtonParam);
  r.RequireReference("TimerBoosterViewParam", TimerBoosterViewParam);
  r.RejectUnread();
}

void SparvoShopView::SetupSubInstances(SparvoShopView& view, const SparvoShopViewParam& params,
                                       TimerBooster::ITimerBoosterViewEvents* boosterEvents) {
  using Components::VelmoButtonT;
  // Skips a button that is absent and gives each present one a dynamic param of its own, so the
  // buttons do not share changing state.
  const auto button = [](VelmoButtonT* target, const std::shared_ptr<Components::ParamViewVelmoButtonT>& p,
                         VelmoButtonT::IVelmoButtonTEvents* handler) {
    if (target)
      VelmoButtonT::SetupSubInstance(*target, p, std::make_shared<VelmoButtonT::DynamicParamVelmoButtonT>(), handler);
  };
  // The booster is the handler of its own inner button, so that press goes to the booster and not
  // to OnButtonClick here. Without booster params the inner button gets null params.
  if (TimerBooster* booster = view._bonusHint.Get()) {
    TimerBooster::SetupSubInstance(*booster, params.TimerBoosterViewParam, boosterEvents);
    button(booster->_button.Get(), params.TimerBoosterViewParam ? params.TimerBoosterViewParam->ParamViewVelmoButtonT : nullptr,
           booster);
  }
  // These four report to this view, which tells them apart by ButtonId in OnButtonClick.
  button(view._magicGemButton.Get(), params.MagicGemButtonParam, &view);
  button(view._skipButton.Get(), params.SkipButtonParam, &view);
  button(view._nextButton.Get(), params.NextButtonParam, &view);
  button(view._counterButton.Get(), params.CounterButtonParam, &view);
}

void SparvoShopView::Init() {
  UI::UIView::Init();
  // Dereferenced without a test, so the params must be set before Init runs.
  const SparvoShopViewParam& p = *Params();
  const auto color = [&](Engine::Color fallback, const char* property) {
    return CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback, fallback, property);
  };
  _topContainerBackground->SetColor(color(p.ShopBackgroundColor, "shopBackground"));
  _headbandBackground->SetColor(color(p.HeadbandColor, "headband"));
  _headbandTopShadow->SetColor(color(p.HeadbandTopShadowColor, "headbandTopShadow"));
  _headbandBottomShadow->SetColor(color(p.HeadbandBottomShadowColor, "headbandBottomShadow"));
  _backButtonIcon->SetColor(color(p.BackButtonColor, "backButton"));
  _hintButtonIcon->SetColor(color(p.HintButtonIconColor, "hintButtonIcon"));
  _hintButtonBackground->SetColor(color(p.HintButtonBackgroundColor, "hintButtonBackground"));
  _hintButtonVfxColor = color(p.HintButtonVfxColor, "hintButtonVfx");
  // The flying copy takes the colours just resolved for the real button, so these lines must
  // follow the ones that set it.
  _animatedHintButtonIcon->SetColor(_hintButtonIcon->Color());
  _animatedHintButtonBackground->SetColor(_hintButtonBackground->Color());
  // Stays inactive until AnimateGainHintStack needs it.
  _animatedHintButton->GetGameObject().SetActive(false);

  const Engine::Color gemNameColor = color(p.GemNameColor, "gemName");
  // Opaque black has a sum of 1 and counts as set; transparent black has 0 and does not. When
  // unset, DisplayGemName takes the first colour of the gem shown.
  _useGemNameFixedColor = IsSet(gemNameColor);
  const std::string fontStyle = CustomizeId::GetString(this, p.CustomizeId, CustomizeIdFallback, p.GemNameFontStyle,
                                                       "gemNameFontStyle");
  // Both labels get the same style because the old name moves to the second one during a
  // cross-fade, and a different font would show as a jump.
  for (Engine::UI::Label* text : {_gemName.Get(), _gemNameSwap.Get()}) {
    if (_useGemNameFixedColor) text->SetColor(gemNameColor);
    if (!fontStyle.empty()) Loc::LocalisationPackageExtensions::SetFontStyle(*text, fontStyle);
  }

  // The click handlers hold a Ref and test it, so a click arriving after the view is gone does
  // nothing.
  Engine::Ref<SparvoShopView> self(this);
  _backButton->OnClick += [self] {
    if (self && self->_backButtonDelegate) self->_backButtonDelegate->BackButtonPressed();
  };
  _hintButton->OnClick += [self] {
    if (self) self->OnHintButtonClick();
  };
  _debugAutoFillButton->GetGameObject().SetActive(false);

  if (_bonusHint) {
    // Gives the booster the canvas's layer and order as the reference for its own sorting.
    _bonusHint->SetReferenceSortingLayerName(_canvas->SortingLayerName());
    _bonusHint->SetReferenceSortingOrder(_canvas->SortingOrder());
  }
}

float SparvoShopView::TopInset() const { return Utility::DeviceUtility::SafeAreaInset().top; }

// Returns 0 when there is no container.
float SparvoShopView::TopContainerHeight() const { return _topContainer ? Extensions::Height(*_topContainer) : 0; }

void SparvoShopView::SetLayout() {
  const SparvoShopConfig& c = Config();
  const float T = TopInset();
  // The palette covers its parent (made at the scene's root, its canvas took the screen's size).
  Components::TemplateBuilding::Fill(RectFrame());
  // 1. The band: the title row under the safe area, the headband under it.
  Extensions::MoveToTopMargin(*_topContainer, 0);
  // With the values of a new asset this is 30 + 2 * 15 = 60.
  Extensions::SetHeight(*_titleContainer, c.buttonsHeight + 2 * c.buttonsMargin.y);
  Extensions::MoveToTopMargin(*_titleContainer, T);
  // The safe area counts towards the band: an inset of 44 and a title row of 60 put the headband's
  // top at 104.
  const float titleBottom = T + Extensions::Height(*_titleContainer);
  Extensions::SetHeight(*_headbandContainer, HeadbandHeight);
  Extensions::MoveToTopMargin(*_headbandContainer, titleBottom);
  // The sliding container spans inset, title row and headband, and the outer one copies its
  // height. TopContainerHeight reads that result for the tray's collider and for the shop's hidden
  // offset.
  Extensions::SetHeight(*_animatedTopContainer, titleBottom + HeadbandHeight);
  Extensions::SetHeight(*_topContainer, Extensions::Height(*_animatedTopContainer));

  // 2. The buttons at the screen's edges.
  Extensions::MoveToRightMargin(*_counterButtonContainer, c.buttonsMargin.x);
  Extensions::MoveToRightMargin(*_skipButtonContainer, c.buttonsMargin.x);
  Extensions::MoveToTopMargin(*_skipButtonContainer, T + c.buttonsMargin.y);
  Extensions::MoveToLeftMargin(*_backButtonContainer, c.buttonsMargin.x);
  Extensions::MoveToRightMargin(*_nextButtonContainer, c.buttonsMargin.x);

  // 3. The hint button and the booster above the banner.
  const float bannerHeight = EventsHandler() ? EventsHandler()->GetBannerHeight() : 0;
  // Keeps 30 above the banner but at least 100 from the bottom: a banner of 50 gives 100, one of
  // 90 gives 120, and no handler gives 100.
  const float bottom = std::max(bannerHeight + 30, 100.0f);
  Extensions::MoveToBottomMargin(*_hintButtonContainer, bottom);
  if (_bonusHint) {
    Extensions::MoveToBottomMargin(_bonusHint->RectFrame(), bottom);
    _bonusHint->SetLayout();
  }

  // 4. The tray across the headband, touchable up to the band's top.
  if (Gameplay::Sparvo::Shop* shop = _shop.Get()) {
    // The tray is as tall as the headband and centred on it. Its collider grows by the rest of the
    // band, so touches in the title row above reach it too.
    const float headband = Extensions::Height(*_headbandContainer);
    shop->SetSize(Extensions::Width(RectFrame()), headband);
    shop->SetLocalPosY(-headband / 2);
    shop->SetColliderAdditionnalSize(TopContainerHeight() - headband, 0);
  }

  // 5, 6.
  UI::UIView::SetLayout();
  // The starting state is applied once, so a later layout does not undo what has been shown since.
  // It comes last because the hidden offsets depend on the sizes and margins set above.
  if (_setLayoutDoneOnce) return;
  _setLayoutDoneOnce = true;
  // The back button alone starts on screen; the other parts go to their hidden positions without a
  // slide.
  ToggleBack(true, false);
  ToggleShop(false, false);
  ToggleNext(false, false);
  ToggleCounter(false, false);
  ToggleSkip(false, false);
  ToggleMagicGem(false, false);
  ToggleHint(false, false);
  if (_bonusHint) _bonusHint->Hide(false, false, false, false);
  SetAlpha(*_gemName, 0);
  SetAlpha(*_gemNameSwap, 0);
}

void SparvoShopView::Attach(Gameplay::Sparvo::Shop& shop) {
  _shop = &shop;
  // Passing false keeps the tray's local transform under the new parent. Its size and height come
  // from SetLayout, which does nothing for a tray until one is attached.
  shop.GetTransform().SetParent(_headbandContainer.Get(), false);
}

// Uses the same canvas group as ToggleShop, so whichever of the two is called last decides.
void SparvoShopView::SetShopInteractable(bool interactable) { _topContainerCanvasGroup->SetInteractable(interactable); }

void SparvoShopView::SetBonusHintDelegate(TimerBooster::ITimerBoosterDelegate* d) {
  if (_bonusHint) _bonusHint->SetDelegate(d);
}

void SparvoShopView::TriggerBonusHint(float duration) {
  // A booster in a state other than Hidden is left alone, so a repeated trigger does not restart
  // its timer.
  if (!_bonusHint || _bonusHint->State() != TimerBooster::BoosterState::Hidden) return;
  // The flag is passed before it is set: the first trigger sends false, later ones true.
  _bonusHint->TriggerTimer(duration, _bonusHintShowedOnce);
  _bonusHintShowedOnce = true;
}

// --- Toggles

struct SparvoShopView::ToggleSpec {
  // The tween id, different for each part, so that toggling one does not finish the slide of
  // another.
  const char* id;
  UI::RectFrame* moved;
  bool alongX;
  // The coordinate when off screen; when shown it is 0 on the same axis.
  float hiddenValue;
  std::function<void(bool show)> setInteractable;
  // When true, asking for the state the part is already in skips the slide and calls back at once.
  bool animateOnlyWhenChanged = false;
  // Run at the end of an animated toggle, before the callback.
  std::function<void(bool show, bool changed)> atAnimatedEnd;
};

void SparvoShopView::Toggle(const ToggleSpec& spec, bool show, bool animate, const ToggleCallback& callback) {
  // Finishes a running slide of the same part before the position is read below; a half-way value
  // would make the test for a change wrong.
  Engine::Tweening::Complete(spec.id);
  // Takes effect at the start of the slide, not at its end, so a part being hidden stops reacting
  // immediately.
  spec.setInteractable(show);
  UI::RectFrame& moved = *spec.moved;
  const float current = spec.alongX ? X(moved) : Y(moved);
  // The old state is read from the position, not from a flag. A part at -60 asked to show gives
  // true; one at 0 asked to show gives false.
  const bool changed = show != (current == 0);
  const float target = show ? 0 : spec.hiddenValue;
  // Here the callback runs before Toggle returns, and atAnimatedEnd is not run at all.
  if (!animate || (spec.animateOnlyWhenChanged && !changed)) {
    Engine::Vector2 position = moved.AnchoredPosition();
    (spec.alongX ? position.x : position.y) = target;
    moved.SetAnchoredPosition(position);
    if (callback) callback(changed);
    return;
  }
  const SparvoShopConfig& c = Config();
  Engine::Tween tween = spec.alongX ? Engine::DOAnchorPosX(moved, target, c.toggleDuration)
                                    : Engine::DOAnchorPosY(moved, target, c.toggleDuration);
  tween.SetEase(c.toggleEase)
      .SetId(spec.id)
      .SetTarget(&moved)
      .SetLink(moved.GetGameObject())
      .OnComplete([atEnd = spec.atAnimatedEnd, callback, show, changed] {
        // The part's own ending comes before the caller's callback, which may start another
        // toggle.
        if (atEnd) atEnd(show, changed);
        if (callback) callback(changed);
      });
}

void SparvoShopView::ToggleBack(bool show, bool animate, ToggleCallback callback) {
  _isBackButtonDisplayed = show;
  // Hides to the left: a container x of 15 and a width of 30 give -(30 + 30) = -60, which clears
  // the margin as well as the button.
  UI::RectFrame& button = _backButton->GetRectFrame();
  Toggle({"SparvoGameplay_Toggle_Back", &button, true, -(2 * X(*_backButtonContainer) + Extensions::Width(button)),
          [this](bool s) { _backButton->SetInteractable(s); }},
         show, animate, callback);
}

void SparvoShopView::ToggleShop(bool show, bool animate, ToggleCallback callback) {
  _isShopDisplayed = show;
  // The offset adds the counter button's height and its container's distance to the band's height:
  // 164, 30 and 15 give 209.
  const float hidden = TopContainerHeight() + Extensions::Height(_counterButton->RectFrame()) +
                       std::abs(Y(*_counterButtonContainer));
  Engine::Ref<SparvoShopView> self(this);
  ToggleSpec spec{"SparvoGameplay_Toggle_Shop", _animatedTopContainer.Get(), false, hidden,
                  [this](bool s) { _topContainerCanvasGroup->SetInteractable(s); }};
  spec.animateOnlyWhenChanged = true;
  spec.atAnimatedEnd = [self](bool shown, bool changed) {
    // The gems shake only when the tray has really slid in, not when it was already shown or was
    // placed without animation.
    if (self && shown && changed && self->_shop) self->_shop->ShakeAll(Gameplay::Sparvo::Shop::ShakeDirection::Top);
  };
  Toggle(spec, show, animate, callback);
}

void SparvoShopView::ToggleNext(bool show, bool animate, ToggleCallback callback) {
  _isNextButtonDisplayed = show;
  // Hides to the right, so the offset is positive. The absolute value makes it independent of the
  // sign of the margin: x of -15 and width 60 give 30 + 60 = 90.
  UI::RectFrame& button = _nextButton->RectFrame();
  Toggle({"SparvoGameplay_Toggle_Next", &button, true,
          std::abs(2 * X(*_nextButtonContainer)) + Extensions::Width(button),
          [this](bool s) { _nextButton->SetInteractable(s, false); }},
         show, animate, callback);
}

void SparvoShopView::ToggleCounter(bool show, bool animate, ToggleCallback callback) {
  _isCounterButtonDisplayed = show;
  // The offset uses the counter's own width, which can differ from that of the other buttons on
  // this edge.
  UI::RectFrame& button = _counterButton->RectFrame();
  Toggle({"SparvoGameplay_Toggle_Counter", &button, true,
          std::abs(2 * X(*_counterButtonContainer)) + Extensions::Width(button),
          [this](bool s) { _counterButton->SetInteractable(s, false); }},
         show, animate, callback);
}

void SparvoShopView::ToggleSkip(bool show, bool animate, ToggleCallback callback) {
  _isSkipButtonDisplayed = show;
  UI::RectFrame& button = _skipButton->RectFrame();
  Toggle({"SparvoGameplay_Toggle_Skip", &button, true,
          std::abs(2 * X(*_skipButtonContainer)) + Extensions::Width(button),
          [this](bool s) { _skipButton->SetInteractable(s, false); }},
         show, animate, callback);
}

void SparvoShopView::ToggleMagicGem(bool show, bool animate, ToggleCallback callback) {
  _isMagicButtonDisplayed = show;
  // Shaking stops before the slide begins, and starts again only at the end of an animated show.
  if (_magicGemShaker) _magicGemShaker->StopShaking();
  UI::RectFrame& button = _magicGemButton->RectFrame();
  Engine::Ref<SparvoShopView> self(this);
  // Moves vertically, unlike the other buttons: its hidden place is higher by the safe area plus
  // the title row.
  ToggleSpec spec{"SparvoGameplay_Toggle_MagicGem", &button, false, TopInset() + Extensions::Height(*_titleContainer),
                  [this, animate](bool s) { _magicGemButton->SetInteractable(s, !animate); }};
  // Shaking, the sound and the removal of the gem name belong to the animated show; an instant one
  // does none of them. The name object is switched off here, and DisplayGemName switches it on
  // again once the magic gem is hidden.
  spec.atAnimatedEnd = [self](bool shown, bool) {
    if (!self || !shown) return;
    if (self->_magicGemShaker) self->_magicGemShaker->Shake();
    AudioManagerExtensions::Play(AudioEventID::MagicGemShake);
    if (self->_gemName) self->_gemName->GetGameObject().SetActive(false);
  };
  Toggle(spec, show, animate, callback);
}

void SparvoShopView::ToggleHint(bool show, bool animate, ToggleCallback callback) {
  _isHintButtonDisplayed = show;
  // Hides to the left by the same sum as the back button, measured on the hint button's own
  // container.
  UI::RectFrame& button = _hintButton->GetRectFrame();
  Toggle({"SparvoGameplay_Toggle_Hint", &button, true, -(2 * X(*_hintButtonContainer) + Extensions::Width(button)),
          [this](bool s) { _hintButton->SetInteractable(s); }},
         show, animate, callback);
}

// --- Buttons

void SparvoShopView::OnButtonClick(Components::VelmoButtonT& button) {
  IBasicButtonsDelegate* d = _basicButtonsDelegate;
  if (!d || !button.Params()) return;
  const std::string& id = button.Params()->ButtonId;
  // The strings must match the ButtonId in the params; an unknown id is ignored.
  if (id == "MagicGem")
    d->MagicGemButtonPressed();
  else if (id == "Skip")
    d->SkipButtonPressed();
  else if (id == "Next")
    d->NextButtonPressed();
  else if (id == "Counter")
    d->CounterButtonPressed();
}

void SparvoShopView::SetCounter(int value) {
  if (_counterButton) _counterButton->SetText(std::to_string(value));
}

// --- Hints

void SparvoShopView::OnHintButtonClick() {
  IHintButtonsDelegate* d = _hintButtonsDelegate;
  if (!d || !d->CanDoHint()) return;
  // With a hint in stock, one is used up before the hint is carried out, and the bubble is then
  // refreshed without the bump.
  if (d->GetHintCount() > 0) {
    d->ConsumeHintCount(AnalyticsItemTypes::hintButton);
    d->DoHint();
    UpdateHintButtonState(true, false);
    return;
  }
  Engine::Ref<SparvoShopView> self(this);
  AdController::Instance().DisplayReward(
      HintRewardPlacement,
      [self](AdDisplayResult result) {
        if (!self) return;
        if (result.IsCompleted) {
          // The reward adds one hint to the stock but does not carry it out; the player has to
          // press the button again.
          self->AnimateGainHintStack(1, AnalyticsItemTypes::hintButton, nullptr);
          return;
        }
        // Board gestures stay off while the failure is handled, and both callbacks below turn them
        // on again.
        if (self->_hintButtonsDelegate) self->_hintButtonsDelegate->DisableGesture();
        AdUtils::HandleRewardedFailure(
            result.FailureReason,
            [self] {
              if (!self) return;
              if (self->_hintButtonsDelegate) self->_hintButtonsDelegate->EnableGesture();
              // A retry starts from the top, so CanDoHint and the stock are checked afresh before
              // another ad is requested.
              self->OnHintButtonClick();
            },
            [self] {
              if (self && self->_hintButtonsDelegate) self->_hintButtonsDelegate->EnableGesture();
            });
      },
      true);
}

void SparvoShopView::UpdateHintButtonState(bool animated, bool bumpButton) {
  if (!_hintButtonsDelegate) return;
  // The count comes from the delegate on each call. Zero or less shows the icon in the bubble
  // instead of a number.
  const int n = _hintButtonsDelegate->GetHintCount();
  Components::BulletWithIcon& bubble = *_hintButtonBullet;
  if (!animated) {
    bubble.SetLabel(n);
    if (n <= 0)
      bubble.SetToIconMode();
    else
      bubble.SetToLabelMode();
    return;
  }
  bubble.ChangeValue(n, 0.2f);
  if (n <= 0)
    bubble.AnimateToIconMode(0.2f);
  else
    bubble.AnimateToLabelMode(0.2f);
  if (!bumpButton) return;
  UI::RectFrame& button = _hintButton->GetRectFrame();
  Engine::Tweening::KillTarget(&button);
  Engine::Ref<SparvoShopView> self(this);
  Engine::Sequence bump = Engine::Tweening::NewSequence();
  bump.SetTarget(&button).SetLink(button.GetGameObject());
  bump.AppendInterval(0.2f);
  bump.AppendCallback([] { AudioManagerExtensions::Play(AudioEventID::HintButton); });
  bump.Append(Engine::DOScale(button, 1.7f, 0.3f).SetEase(Engine::Ease::OutQuad));
  bump.Append(Engine::DOScale(button, 1, 0.3f).SetEase(Engine::Ease::OutBack));
  // The button grows from 0.2 to 0.5 seconds and shrinks until 0.8, so the sparkles burst half-way
  // through the shrinking.
  bump.InsertCallback(0.65f, [self] {
    if (self) self->PlaySparklesAround(self->_hintButton->GetRectFrame());
  });
}

void SparvoShopView::PlaySparklesAround(Engine::UI::RectTransform& rect) {
  auto& sparkles = VFX::VFXManager::Get<VFX::RectParticleSystem>();
  sparkles.PlayOnRect(rect, Extensions::Height(rect) / 2, _hintButtonVfxColor);
  // An order 30 above the canvas draws the particles over the palette. They are released once they
  // have disappeared, so nothing here has to stop them.
  VFX::GemParticleSystemExtensions::SetDepth(sparkles, _canvas->SortingLayerName(), _canvas->SortingOrder() + 30);
  VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(sparkles);
}

void SparvoShopView::AnimateGainHintStack(int count, AnalyticsItemTypes typeForAnalytics,
                                          std::function<void()> onComplete) {
  // The stock is credited before the animation, so an interrupted animation loses no hints.
  if (_hintButtonsDelegate) _hintButtonsDelegate->GainHintCount(count, typeForAnalytics);
  // Must come before interactions are switched off: killing an earlier gain runs its OnKill, which
  // switches them on and hides the copy, and would otherwise undo the setup below.
  Engine::Tweening::Kill(HintGainTweenId);
  if (_hintButtonsDelegate) _hintButtonsDelegate->SetUserInteractions(false);

  UI::RectFrame& copy = *_animatedHintButton;
  // The copy is reused, so position, scale and alpha are reset before it is activated; an earlier
  // flight leaves it displaced and at half size.
  copy.SetPosition({0, 0, 0});
  copy.SetLocalScale({0.01f, 0.01f, 0.01f});
  _animatedHintButtonCanvasGroup->SetAlpha(0);
  copy.GetGameObject().SetActive(true);
  Components::BulletWithIcon& bubble = *_animatedHintButtonBullet;
  bubble.SetToLabelMode();
  bubble.Show();
  bubble.SetLabel("+" + std::to_string(count));

  const float w = Extensions::Width(copy), h = Extensions::Height(copy);
  // Taken after the move to the world origin, so it is that point in the parent's coordinates,
  // from which the curve's points are worked out.
  const Engine::Vector3 at = copy.LocalPosition();
  Engine::Ref<SparvoShopView> self(this);
  Engine::Sequence gain = Engine::Tweening::NewSequence();
  gain.SetId(HintGainTweenId).SetTarget(&copy).SetLink(copy.GetGameObject());
  // Timeline in seconds: wait until 0.2, pop up until 0.5, hold until 1.5, then fly, shrink to
  // half and lose the bubble until 2.0.
  gain.AppendInterval(0.2f);
  gain.Append(Engine::DOScale(copy, 1, 0.3f).SetEase(Engine::Ease::OutBack));
  gain.Join(Engine::DOFade(*_animatedHintButtonCanvasGroup, 1, 0.2f).SetEase(Engine::Ease::OutQuint));
  gain.AppendInterval(1);
  gain.Append(Engine::DOLocalPath(copy, {{w / 4, h / 4, 0}, {2 * at.x, 1.5f * at.y, 0}, {1.5f * at.x, h / 4, 0}}, 0.5f,
                                  Engine::PathType::CubicBezier)
                  .SetEase(Engine::Ease::Linear));
  gain.Join(Engine::DOScale(copy, 0.5f, 0.5f).SetEase(Engine::Ease::OutQuad));
  gain.Join(bubble.DoHide(0.5f));
  // Inserted callbacks use absolute times: the aura starts at 0, before the copy is visible, and
  // the sparkles at 0.35, in the middle of the pop.
  gain.InsertCallback(0, [self] {
    if (!self) return;
    auto& aura = VFX::VFXManager::Get<VFX::AuraParticleSystem>();
    aura.SetColor(self->_hintButtonVfxColor);
    VFX::GemParticleSystemExtensions::SetDepth(aura, self->_canvas->SortingLayerName(), self->_canvas->SortingOrder() + 30);
    aura.GetTransform().SetPosition(self->_animatedHintButton->Position());
    aura.Play();
    VFX::GemParticleSystemExtensions::ReleaseAfterDisappearance(aura);
  });
  gain.InsertCallback(0.35f, [self] {
    if (self) self->PlaySparklesAround(*self->_animatedHintButton);
  });
  gain.OnComplete([self, onComplete] {
    if (!self) return;
    // The real button's number changes only now, when the copy has arrived, although the stock was
    // raised at the start.
    self->UpdateHintButtonState(true, false);
    if (onComplete) onComplete();
  });
  // The clean-up sits here and not in OnComplete so that a gain cut short also gives interactions
  // back and hides the copy.
  gain.OnKill([self] {
    if (!self) return;
    if (self->_hintButtonsDelegate) self->_hintButtonsDelegate->SetUserInteractions(true);
    if (self->_animatedHintButton) self->_animatedHintButton->GetGameObject().SetActive(false);
  });
}

// --- Gem name

void SparvoShopView::DisplayGemName(const Gems::GemInfos& infos, float fadeInDuration, float fadeOutDuration,
                                    float delayInSeconds, bool playSound, std::function<void()> callback) {
  const std::string name =
      Utility::StringUtilityExtensions::CapitalizeFirstLetter(Loc::LocalisationPackageExtensions::Localized(infos.name));
  Engine::UI::Label& main = *_gemName;
  Engine::UI::Label& swap = *_gemNameSwap;
  // Compares the localised text on screen, not the gem. An inactive label does not count as shown,
  // so the same name can return after the magic gem has hidden it.
  const bool alreadyShown = main.GetGameObject().ActiveSelf() && main.Text() == name;
  // This early return does not run the callback, so a caller must not rely on it being called.
  if (alreadyShown || _isMagicButtonDisplayed) return;
  // The second label takes over the old text and its current colour, alpha included, so a name
  // replaced in mid-fade goes out from the brightness it had.
  swap.SetText(main.Text());
  swap.SetColor(main.Color());
  swap.GetGameObject().SetActive(main.GetGameObject().ActiveSelf());
  main.SetText(name);
  // Without a fixed colour the gem must have at least one entry in colors. In both cases alpha is
  // then set to 0 for the fade-in.
  Engine::Color color = _useGemNameFixedColor ? main.Color() : infos.colors[0];
  color.a = 0;
  main.SetColor(color);
  main.GetGameObject().SetActive(true);

  Engine::Tweening::Kill(GemNameFadeOutId);
  Engine::Ref<SparvoShopView> self(this);
  Engine::Sequence fadeOut = Engine::Tweening::NewSequence();
  fadeOut.SetId(GemNameFadeOutId).SetLink(GetGameObject());
  fadeOut.Append(Engine::DOFade(swap, 0, fadeOutDuration));
  Engine::Sequence fadeIn = Engine::Tweening::NewSequence();
  fadeIn.SetId(GemNameFadeInId);
  fadeIn.AppendInterval(delayInSeconds);
  fadeIn.AppendCallback([self, playSound] {
    // The magic gem is tested again when the sound is due, since it may have appeared during the
    // fade-out and the delay.
    if (self && playSound && !self->_isMagicButtonDisplayed) AudioManagerExtensions::Play(AudioEventID::NextGemName);
  });
  fadeIn.Append(Engine::DOFade(main, 1, fadeInDuration));
  fadeIn.AppendCallback([callback] {
    if (callback) callback();
  });
  // Nested last, so the new name waits for the old one to go: a fade-out of 0.2, a delay of 0.1
  // and a fade-in of 0.3 end at 0.6. It also means that killing the outer sequence stops both
  // fades.
  fadeOut.Append(fadeIn);
}

}  // namespace Velmo::Sparvo
