#pragma once
// SparvoShopView: the palette band at the top of the game screen around the game's gem tray,
// with the controls the modes use: back, next, counter, skip and magic-gem buttons, the
// gem-name title, the hint button with its counter bubble and "+N" gain, and the bonus-hint
// booster. It decides nothing about the game: every press goes to a delegate, and the hint
// button's own rule is to spend a hint when it can act and else to offer a rewarded video
// that earns one.
//
// Each element is shown or hidden by a toggle that slides it along one anchored coordinate,
// 0 when shown (the template places every element so). Toggle tweens carry the element's id
// ("SparvoGameplay_Toggle_<Element>"); a second toggle of an element completes the running
// one first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game_screen/booster/timer_booster.h"
#include "game_screen/messages/shakeable_rect.h"
#include "services/analytics/analytics_utils.h"
#include "ui/buttons/better_button.h"
#include "ui/typed_views/view_t.h"
#include "ui_components/controls/bullet.h"
#include "ui_components/controls/param_view_velmo_button_t.h"
#include "ui_components/controls/velmo_button_t.h"

namespace Velmo::Gameplay::Sparvo {
class Shop;
}
namespace Velmo::Gems {
class GemInfos;
}

namespace Velmo::Sparvo {

class SparvoShopViewParam : public UI::ParamView {
 public:
  std::string CustomizeId;
  Engine::Color ShopBackgroundColor{1, 1, 1, 1};
  Engine::Color HeadbandColor{1, 1, 1, 1};
  Engine::Color HeadbandTopShadowColor{0, 0, 0, 0.1f};
  Engine::Color HeadbandBottomShadowColor{0, 0, 0, 0.1f};
  Engine::Color BackButtonColor{0, 0, 0, 1};
  Engine::Color HintButtonBackgroundColor{1, 1, 1, 1};
  Engine::Color HintButtonIconColor{0, 0, 0, 1};
  Engine::Color HintButtonVfxColor{1, 1, 1, 1};
  Engine::Color GemNameColor{0, 0, 0, 0};  // transparent black: each gem's own text colour
  std::string GemNameFontStyle;
  std::shared_ptr<Components::ParamViewVelmoButtonT> MagicGemButtonParam;
  std::shared_ptr<Components::ParamViewVelmoButtonT> NextButtonParam;
  std::shared_ptr<Components::ParamViewVelmoButtonT> SkipButtonParam;
  std::shared_ptr<Components::ParamViewVelmoButtonT> CounterButtonParam;
  std::shared_ptr<Velmo::Sparvo::TimerBoosterViewParam> TimerBoosterViewParam;
  void Read(const Engine::AssetReader& r) override;
};

namespace SparvoShopViewTypes {
using AnalyticsItemTypes = Velmo::Analytics::AnalyticsUtils::AnalyticsItemTypes;

class ISparvoShopViewEvents : public virtual UI::IViewTEvents {
 public:
  virtual float GetBannerHeight() = 0;
};

class IBackButtonDelegate {
 public:
  virtual ~IBackButtonDelegate() = default;
  virtual void BackButtonPressed() = 0;
};

class IBasicButtonsDelegate {
 public:
  virtual ~IBasicButtonsDelegate() = default;
  virtual void NextButtonPressed() = 0;
  virtual void MagicGemButtonPressed() = 0;
  virtual void CounterButtonPressed() = 0;
  virtual void SkipButtonPressed() = 0;
};

class IHintButtonsDelegate {
 public:
  virtual ~IHintButtonsDelegate() = default;
  virtual void DoHint() = 0;
  virtual int GetHintCount() = 0;
  virtual void GainHintCount(int count, AnalyticsItemTypes typeForAnalytics) = 0;
  virtual void ConsumeHintCount(AnalyticsItemTypes typeForAnalytics) = 0;
  virtual void DisableGesture() = 0;
  virtual void EnableGesture() = 0;
  virtual void SetUserInteractions(bool enable) = 0;
  // Whether a hint would act now (an item is selected, no focus animation runs, the step has
  // an empty slot). A hint is spent only when it can act; otherwise the button does nothing.
  virtual bool CanDoHint() = 0;
};

using ToggleCallback = std::function<void(bool changed)>;
}  // namespace SparvoShopViewTypes

class SparvoShopView : public UI::ViewT<SparvoShopViewParam, SparvoShopViewTypes::ISparvoShopViewEvents>,
                       public Components::VelmoButtonT::IVelmoButtonTEvents {
 public:
  using ISparvoShopViewEvents = SparvoShopViewTypes::ISparvoShopViewEvents;
  using IBackButtonDelegate = SparvoShopViewTypes::IBackButtonDelegate;
  using IBasicButtonsDelegate = SparvoShopViewTypes::IBasicButtonsDelegate;
  using IHintButtonsDelegate = SparvoShopViewTypes::IHintButtonsDelegate;
  using ToggleCallback = SparvoShopViewTypes::ToggleCallback;
  using AnalyticsItemTypes = SparvoShopViewTypes::AnalyticsItemTypes;
  static constexpr const char* CustomizeIdFallback = "SparvoShopView";
  static constexpr const char* HintGainTweenId = "HintButtonGainBoosters";
  static constexpr const char* GemNameFadeOutId = "gem_name_fade_out";
  static constexpr const char* GemNameFadeInId = "gem_name_fade_in";
  static constexpr const char* HintRewardPlacement = "Gameplay_Hint";
  static constexpr float HeadbandHeight = 100;

  // Set by the template.
  Engine::Ref<Engine::UI::Canvas> _canvas;
  Engine::Ref<UI::RectFrame> _animatedTopContainer;
  Engine::Ref<UI::RectFrame> _topContainer;
  Engine::Ref<Engine::UI::CanvasGroup> _topContainerCanvasGroup;
  Engine::Ref<Engine::UI::Image> _topContainerBackground;
  Engine::Ref<UI::RectFrame> _titleContainer;
  Engine::Ref<UI::RectFrame> _backButtonContainer;
  Engine::Ref<UI::BetterButton> _backButton;
  Engine::Ref<Engine::UI::Image> _backButtonIcon;
  Engine::Ref<UI::BetterButton> _debugAutoFillButton;
  Engine::Ref<UI::RectFrame> _nextButtonContainer;
  Engine::Ref<Components::VelmoButtonT> _nextButton;
  Engine::Ref<UI::RectFrame> _magicGemButtonContainer;
  Engine::Ref<Components::VelmoButtonT> _magicGemButton;
  Engine::Ref<ShakeableRect> _magicGemShaker;
  Engine::Ref<UI::RectFrame> _skipButtonContainer;
  Engine::Ref<Components::VelmoButtonT> _skipButton;
  Engine::Ref<UI::RectFrame> _headbandContainer;
  Engine::Ref<Engine::UI::Image> _headbandBackground;
  Engine::Ref<Engine::UI::Image> _headbandTopShadow;
  Engine::Ref<Engine::UI::Image> _headbandBottomShadow;
  Engine::Ref<UI::RectFrame> _counterButtonContainer;
  Engine::Ref<Components::VelmoButtonT> _counterButton;
  Engine::Ref<UI::RectFrame> _hintButtonContainer;
  Engine::Ref<UI::BetterButton> _hintButton;
  Engine::Ref<Engine::UI::Image> _hintButtonBackground;
  Engine::Ref<Engine::UI::Image> _hintButtonIcon;
  Engine::Ref<Components::BulletWithIcon> _hintButtonBullet;
  Engine::Ref<UI::RectFrame> _animatedHintButton;
  Engine::Ref<Engine::UI::CanvasGroup> _animatedHintButtonCanvasGroup;
  Engine::Ref<Engine::UI::Image> _animatedHintButtonBackground;
  Engine::Ref<Engine::UI::Image> _animatedHintButtonIcon;
  Engine::Ref<Components::BulletWithIcon> _animatedHintButtonBullet;
  Engine::Ref<TimerBooster> _bonusHint;
  Engine::Ref<Engine::UI::Label> _gemName;
  Engine::Ref<Engine::UI::Label> _gemNameSwap;

  void Init() override;
  void SetLayout() override;
  void OnButtonClick(Components::VelmoButtonT& button) override;

  // The palette's buttons and booster get their parameters (before Init; the caller passes
  // this set-up to CreateInstance): the booster and its button, then the magic-gem, skip, next
  // and counter buttons, each with fresh runtime parameters.
  static void SetupSubInstances(SparvoShopView& view, const SparvoShopViewParam& params,
                                TimerBooster::ITimerBoosterViewEvents* boosterEvents);

  // The tray moves under the headband, keeping its local placement.
  void Attach(Gameplay::Sparvo::Shop& shop);
  void SetShopInteractable(bool interactable);
  float TopContainerHeight() const;

  void SetBackButtonDelegate(IBackButtonDelegate* d) { _backButtonDelegate = d; }
  void SetBasicButtonsDelegate(IBasicButtonsDelegate* d) { _basicButtonsDelegate = d; }
  void SetHintButtonsDelegate(IHintButtonsDelegate* d) { _hintButtonsDelegate = d; }
  IBackButtonDelegate* BackButtonDelegate() const { return _backButtonDelegate; }
  IBasicButtonsDelegate* BasicButtonsDelegate() const { return _basicButtonsDelegate; }
  IHintButtonsDelegate* HintButtonsDelegate() const { return _hintButtonsDelegate; }
  void SetBonusHintDelegate(TimerBooster::ITimerBoosterDelegate* d);
  // One booster appearance when it is hidden; quiet from the second on.
  void TriggerBonusHint(float duration);

  void ToggleBack(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleShop(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleNext(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleCounter(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleSkip(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleMagicGem(bool show, bool animate, ToggleCallback callback = nullptr);
  void ToggleHint(bool show, bool animate, ToggleCallback callback = nullptr);

  void OnHintButtonClick();
  void UpdateHintButtonState(bool animated, bool bumpButton);
  void AnimateGainHintStack(int count, AnalyticsItemTypes typeForAnalytics, std::function<void()> onComplete);
  void SetCounter(int value);
  void DisplayGemName(const Gems::GemInfos& infos, float fadeInDuration, float fadeOutDuration, float delayInSeconds,
                      bool playSound, std::function<void()> callback);
  void PlayGemNameVFX() {}

  bool IsShopDisplayed() const { return _isShopDisplayed; }
  bool IsBackButtonDisplayed() const { return _isBackButtonDisplayed; }
  bool IsSkipButtonDisplayed() const { return _isSkipButtonDisplayed; }
  bool IsNextButtonDisplayed() const { return _isNextButtonDisplayed; }
  bool IsCounterButtonDisplayed() const { return _isCounterButtonDisplayed; }
  bool IsMagicButtonDisplayed() const { return _isMagicButtonDisplayed; }
  bool IsHintButtonDisplayed() const { return _isHintButtonDisplayed; }

  TimerBooster* BonusHint() const { return _bonusHint.Get(); }
  Components::VelmoButtonT* MagicGemButton() const { return _magicGemButton.Get(); }
  Components::VelmoButtonT* SkipButton() const { return _skipButton.Get(); }
  Components::VelmoButtonT* NextButton() const { return _nextButton.Get(); }
  Components::VelmoButtonT* CounterButton() const { return _counterButton.Get(); }
  Gameplay::Sparvo::Shop* Shop() const { return _shop.Get(); }

 private:
  struct ToggleSpec;
  void Toggle(const ToggleSpec& spec, bool show, bool animate, const ToggleCallback& callback);
  float TopInset() const;
  void PlaySparklesAround(Engine::UI::RectTransform& rect);

  IBackButtonDelegate* _backButtonDelegate = nullptr;
  IBasicButtonsDelegate* _basicButtonsDelegate = nullptr;
  IHintButtonsDelegate* _hintButtonsDelegate = nullptr;
  bool _bonusHintShowedOnce = false;
  Engine::Ref<Gameplay::Sparvo::Shop> _shop;
  bool _setLayoutDoneOnce = false;
  bool _useGemNameFixedColor = false;
  Engine::Color _hintButtonVfxColor{1, 1, 1, 1};
  bool _isShopDisplayed = false;
  bool _isBackButtonDisplayed = false;
  bool _isSkipButtonDisplayed = false;
  bool _isNextButtonDisplayed = false;
  bool _isCounterButtonDisplayed = false;
  bool _isMagicButtonDisplayed = false;
  bool _isHintButtonDisplayed = false;
};

}  // namespace Velmo::Sparvo
