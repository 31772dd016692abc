#pragma once
// LoadingPopup: the application's one overlay for waiting and for asking the player to retry,
// made once at start-up from the template "LoadingPopup" on the topmost sorting layer. Two
// layers, shown alone or one after the other: the loader (a backdrop and a square holding the
// LoadingRing2) and the message (a backdrop and a card with a title, a text and one or two
// buttons). Game time stands still while a layer is shown; every animation runs on real time.
//
// The popup pauses the game only when it is running and, when it hides, resumes it only when
// the popup itself paused it: a game someone else paused stays paused.
//
// The retry message: Retry runs onStartRetry, hides the message, shows the loader for 2 s,
// hides it and asks the predicate; true shows the same message again, false runs
// onRetrySuccessful. Cancel stops the ring, hides the message and runs onCanceled. A message
// answers one click, and none during its slide-in.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/core/component.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/tween/velmo_tween.h"
#include "ui/typed_views/size_percentage_constrained.h"
#include "ui_components/popups/loading_ring2.h"

namespace Velmo::Components {

class LoadingPopup : public Engine::Component {
 public:
  using Status = UI::VelmoTween::OnCompleteStatus;
  using OnComplete = std::function<void(Status)>;
  using Action = std::function<void()>;

  static constexpr const char* LOC_RETRY = "button.tryagain";
  static constexpr const char* LOC_CANCEL = "cancel";
  static constexpr const char* LOC_CONTINUE = "continue";
  static constexpr const char* LOC_OK = "ok";
  static constexpr float LOADER_SHOW_HIDE_DURATION = 0.4f;
  static constexpr float LOADER_DISPLAY_MINIMAL_DURATION = 2.0f;
  static constexpr float MESSAGE_SHOW_HIDE_DURATION = 0.4f;

  enum class ButtonTypes { None = 0, Ok = 1, Continue = 2, RetryCancel = 3 };

  struct MessageConfig {
    UI::UIUtils::SizePercentageConstrained Width{80, true, 350, false, 0};
    UI::UIUtils::SizePercentageConstrained MaxHeight{90, false, 0, false, 0};
    float TopMargin = 21;
    float TextTopMargin = 14;
    float ButtonTopMargin = 14;
    float ButtonHeight = 45;
    float ButtonSpaceBetween = 5;
    float BottomMargin = 12;
    Engine::Color BackgroundColor{0, 0, 0, 1};
    Engine::Color PopupBackgroundColor{1, 1, 1, 1};
    Engine::Color TitleColor{0, 0, 0, 1};
    Engine::Color TextColor{0, 0, 0, 1};
    Engine::Color OblongTopColor{0, 0, 0, 1};
    Engine::Color OblongBottomColor{0, 0, 0, 1};
    Engine::Color OblongTextColor{1, 1, 1, 1};
    Engine::Color TextButtonColor{0, 0, 0, 1};
    std::string TitleFontStyle, TextFontStyle, OblongTextFontStyle, TextButtonFontStyle;
  };

  struct LoaderConfig {
    UI::UIUtils::SizePercentageConstrained SquareSize{80, true, 80, false, 0};
    UI::UIUtils::SizePercentageConstrained LoaderSize{80, false, 0, false, 0};
    Engine::Color BackgroundColor{0, 0, 0, 1};
    Engine::Color SquareColor{1, 1, 1, 1};
    Engine::Color LoaderGemShapeColor{0, 0, 0, 1};
    Engine::Color LoaderBlackColor{0, 0, 0, 1};
    Engine::Color LoaderWhiteColor{1, 1, 1, 1};
  };

  // Template references.
  MessageConfig _messageConfig;
  LoaderConfig _loaderConfig;
  Engine::Ref<Engine::UI::Canvas> _canvas;
  Engine::Ref<UI::RectFrame> _loaderContainer;
  Engine::Ref<Engine::UI::CanvasGroup> _loaderCanvasGroup;
  Engine::Ref<UI::RectFrame> _loaderSafeAreaContainer;
  Engine::Ref<UI::RectFrame> _loaderSquareContainer;
  Engine::Ref<Engine::UI::Image> _loaderBackground;
  Engine::Ref<Engine::UI::Image> _loaderSquareBackground;
  Engine::Ref<LoadingRing2> _loadingRing;
  Engine::Ref<UI::RectFrame> _messageContainer;
  Engine::Ref<Engine::UI::CanvasGroup> _messageBackgroundCanvasGroup;
  Engine::Ref<UI::RectFrame> _messageSafeAreaContainer;
  Engine::Ref<UI::RectFrame> _messagePopupContainer;
  Engine::Ref<Engine::UI::Label> _messageTitle;
  Engine::Ref<Engine::UI::Label> _messageText;
  Engine::Ref<Engine::UI::Image> _messageBackground;
  Engine::Ref<Engine::UI::Image> _messagePopupBackground;
  Engine::Ref<UI::RectFrame> _messageButton1Container;
  Engine::Ref<UI::BetterButton> _messageButton1;
  Engine::Ref<UI::Oblong> _messageButton1Oblong;
  Engine::Ref<Engine::UI::Label> _messageButton1Text;
  Engine::Ref<UI::RectFrame> _messageButton2Container;
  Engine::Ref<UI::BetterButton> _messageButton2;
  Engine::Ref<Engine::UI::Label> _messageButton2Text;

  // The one popup (null before CreateInstance or once it is gone).
  static LoadingPopup* Instance();
  static void CreateInstance(Engine::Transform& parent, int layerID, int order);
  static bool IsActive();
  static void UpdateTheme();
  static void ShowLoader(OnComplete onComplete);
  static void HideLoader(OnComplete onComplete);
  static void Wait(float duration, OnComplete onComplete);
  static void ShowRetryCancelMessage(const std::string& title, const std::string& message, Action onStartRetry,
                                     std::function<bool()> doWeHaveToRetryOnceMorePredicate, Action onRetrySuccessful,
                                     Action onCanceled);
  static void ShowContinueMessage(const std::string& title, const std::string& message, Action onContinue);

  // Whether the game is paused by the popup itself (the one pause it will lift).
  bool PausedTheGame() const { return pausedTheGame_; }

  void Awake() override;
  void Update() override;

  // The instance's steps (public for the template and tests).
  void UpdateTheme_Internal();
  void SetLayout_Loader();
  void SetLayout_Message(ButtonTypes buttonTypes);
  void HideAndResetAll();
  void OnClick1();
  void OnClick2();

 private:
  void PauseGame();
  void FitToSafeArea(UI::RectFrame& container);
  void AnimShowLoader(OnComplete onComplete);
  void AnimHideLoader(OnComplete onComplete);
  void AnimShowMessage(OnComplete onCompleted);
  void AnimHideMessage(OnComplete onCompleted);
  void ManageRetriesOrCancel(Action onStartRetry, std::function<bool()> predicate, Action onRetrySuccessful,
                             Action onCanceled);
  void ManageContinue(Action onContinue);
  void SetInteractable(bool interactable);
  // Stops the wait and the message's animation, sets the texts and lays the message out.
  void PrepareMessage(const std::string& title, const std::string& message, ButtonTypes buttons);

  UI::VelmoTweenSlot _animationLoader, _animationMessage, _animationWait;
  Action _onClick1, _onClick2;
  bool pausedTheGame_ = false;
};

}  // namespace Velmo::Components
