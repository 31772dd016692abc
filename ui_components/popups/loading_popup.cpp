/*
 * Drives the popup as a chain of tweens whose completions start the next step. The static calls
 * find the instance through an application service and return without effect, and without running
 * their callbacks, if there is none. Three tween slots (wait, loader, message) are advanced by
 * Update, and each show or hide step fills one of them. Both hide steps end in HideAndResetAll,
 * which clears the two layers and lifts the popup's own pause before the caller's callback runs,
 * so that callback may show a layer again. A message must be given its texts and layout before it
 * slides in.
 */
#include "ui_components/popups/loading_popup.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/tween/velmo_tweens.h"
#include "ui_components/popups/loading_popup_template.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;
using Utility::DeviceUtility;
using Loc::LocalisationPackageExtensions;
using Float = UI::VelmoTween_AnimFloat_UnscaledDeltaTime;
using Ease = UI::VelmoEases::Ease;

// Registered during static initialisation under the name that CreateInstance asks for; the two
// strings must stay equal.
const Engine::TemplateRegistration kTemplate("LoadingPopup", LoadingPopupTemplate::Build);

// The one popup of the running application.
struct PopupInstance final : Engine::Service {
  Engine::Ref<LoadingPopup> popup;
};

PopupInstance& Holder() { return Engine::Application::Current().GetService<PopupInstance>(); }

// Does not clamp t, so callers that need an end value kept in range pass it through Clamp01 first.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Needed for alpha because the Back easings leave the range 0 to 1 on the way; the card's position
// uses the raw value to keep that overshoot.
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

}  // namespace

LoadingPopup* LoadingPopup::Instance() { return Holder().popup.Get(); }

// The holder is filled by the component's Awake, not here, so creating a second popup makes
// Instance return the newer one. The sorting override lets the canvas use the given layer and
// order instead of its parent's.
void LoadingPopup::CreateInstance(Engine::Transform& parent, int layerID, int order) {
  // Made under its parent at once: a canvas without a parent would take the screen's size.
  Engine::GameObject& root = Engine::Templates::Instantiate("LoadingPopup", &parent);
  if (auto* popup = root.GetComponent<LoadingPopup>()) {
    popup->_canvas->SetOverrideSorting(true);
    popup->_canvas->SetSortingLayerID(layerID);
    popup->_canvas->SetSortingOrder(order);
  }
}

// Stays true through a hide animation, since the root is switched off only by the reset at its
// end.
bool LoadingPopup::IsActive() {
  LoadingPopup* p = Instance();
  return p && p->GetGameObject().ActiveSelf();
}

void LoadingPopup::UpdateTheme() {
  if (LoadingPopup* p = Instance()) p->UpdateTheme_Internal();
}

// Registers the popup, then starts it hidden. The reset cannot resume a game here, because
// pausedTheGame_ is still false. The buttons are subscribed once for the popup's life; what a
// click does is decided by _onClick1 and _onClick2, which each message sets anew.
void LoadingPopup::Awake() {
  Holder().popup = this;
  HideAndResetAll();
  UpdateTheme_Internal();
  _messageButton1->OnClick.Subscribe([this] { OnClick1(); });
  _messageButton2->OnClick.Subscribe([this] { OnClick2(); });
}

// The wait is advanced first: when the retry flow's wait ends, its completion fills the loader
// slot, which is then updated in the same frame.
void LoadingPopup::Update() {
  UI::VelmoTween::Update(_animationWait);
  UI::VelmoTween::Update(_animationLoader);
  UI::VelmoTween::Update(_animationMessage);
}

// Sets only fonts and colours. The card's heights are measured in SetLayout_Message, so a message
// already on screen keeps its old measurements after a font change until the next PrepareMessage.
void LoadingPopup::UpdateTheme_Internal() {
  using UI::CustomizeId;
  const MessageConfig& m = _messageConfig;
  LocalisationPackageExtensions::SetFontStyle(*_messageTitle, CustomizeId::GetString(*this, m.TitleFontStyle, "message_titleFontStyle"));
  LocalisationPackageExtensions::SetFontStyle(*_messageText, CustomizeId::GetString(*this, m.TextFontStyle, "message_textFontStyle"));
  LocalisationPackageExtensions::SetFontStyle(
      *_messageButton1Text, CustomizeId::GetString(*this, m.OblongTextFontStyle, "message_oblongTextFontStyle"));
  LocalisationPackageExtensions::SetFontStyle(
      *_messageButton2Text, CustomizeId::GetString(*this, m.TextButtonFontStyle, "message_textButtonFontStyle"));
  _messageBackground->SetColor(CustomizeId::GetColor(*this, m.BackgroundColor, "message_background"));
  _messagePopupBackground->SetColor(CustomizeId::GetColor(*this, m.PopupBackgroundColor, "message_popupBackground"));
  _messageTitle->SetColor(CustomizeId::GetColor(*this, m.TitleColor, "message_title"));
  _messageText->SetColor(CustomizeId::GetColor(*this, m.TextColor, "message_text"));
  _messageButton1Oblong->SetTopColor(CustomizeId::GetColor(*this, m.OblongTopColor, "message_oblongTop"));
  _messageButton1Oblong->SetBottomColor(CustomizeId::GetColor(*this, m.OblongBottomColor, "message_oblongBottom"));
  _messageButton1Text->SetColor(CustomizeId::GetColor(*this, m.OblongTextColor, "message_oblongText"));
  _messageButton2Text->SetColor(CustomizeId::GetColor(*this, m.TextButtonColor, "message_textButton"));
  const LoaderConfig& l = _loaderConfig;
  _loaderBackground->SetColor(CustomizeId::GetColor(*this, l.BackgroundColor, "loader_background"));
  _loaderSquareBackground->SetColor(CustomizeId::GetColor(*this, l.SquareColor, "loader_squareBackground"));
  _loadingRing->SetColors(CustomizeId::GetColor(*this, l.LoaderGemShapeColor, "loader_gemShape"),
                          CustomizeId::GetColor(*this, l.LoaderBlackColor, "loader_gradientBlack"),
                          CustomizeId::GetColor(*this, l.LoaderWhiteColor, "loader_gradientWhite"));
}

// On each axis one edge is placed by moving and the opposite one by stretching, in that order,
// since a later move would carry the stretched edge off its margin. The inset is read on every
// layout, so a changed safe area takes effect the next time a layer is laid out.
void LoadingPopup::FitToSafeArea(UI::RectFrame& container) {
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  Extensions::MoveToTopMargin(container, inset.top);
  Extensions::ExpandToBottomMargin(container, inset.bottom);
  Extensions::MoveToLeftMargin(container, inset.left);
  Extensions::ExpandToRightMargin(container, inset.right);
}

void LoadingPopup::SetLayout_Loader() {
  FitToSafeArea(*_loaderSafeAreaContainer);
  // The shorter side is the base, so the square is sized alike in portrait and landscape: a safe
  // area of 400 by 800 passes 400. The ring is then sized from the resulting square, not from the
  // screen.
  const float side = _loaderConfig.SquareSize.GetSize(
      std::min(Extensions::Height(*_loaderSafeAreaContainer), Extensions::Width(*_loaderSafeAreaContainer)));
  Extensions::SetSize(*_loaderSquareContainer, side, side);
  _loadingRing->SetSize(_loaderConfig.LoaderSize.GetSize(side));
}

// Chooses the button rows, then stacks title, text and buttons from the top down, shrinking
// everything by one factor if the card would be too tall. The texts must already be set, because
// their heights are measured here.
void LoadingPopup::SetLayout_Message(ButtonTypes buttonTypes) {
  // Counts the visible button rows and so decides how much height the buttons add to the card
  // below.
  int n = 0;
  auto& row1 = _messageButton1Container->GetGameObject();
  auto& row2 = _messageButton2Container->GetGameObject();
  switch (buttonTypes) {
    case ButtonTypes::None:
      row1.SetActive(false);
      row2.SetActive(false);
      break;
    case ButtonTypes::Ok:
    case ButtonTypes::Continue:
      row1.SetActive(true);
      row2.SetActive(false);
      LocalisationPackageExtensions::SetLocalizedContent(*_messageButton1Text,
                                                         buttonTypes == ButtonTypes::Ok ? LOC_OK : LOC_CONTINUE);
      n = 1;
      break;
    case ButtonTypes::RetryCancel:
      row1.SetActive(true);
      row2.SetActive(true);
      LocalisationPackageExtensions::SetLocalizedContent(*_messageButton1Text, LOC_RETRY);
      LocalisationPackageExtensions::SetLocalizedContent(*_messageButton2Text, LOC_CANCEL);
      n = 2;
      break;
  }
  const MessageConfig& c = _messageConfig;
  FitToSafeArea(*_messageSafeAreaContainer);
  auto& card = *_messagePopupContainer;
  // The width comes before the measuring, so that label widths which follow the card's are current
  // when the text is wrapped.
  Extensions::SetWidth(card, c.Width.GetSize(Extensions::Width(*_messageSafeAreaContainer)));
  const float maxHeight = c.MaxHeight.GetSize(Extensions::Height(*_messageSafeAreaContainer));
  auto& title = _messageTitle->GetRectTransform();
  auto& text = _messageText->GetRectTransform();
  // The huge height leaves the text unbounded, so the result is the height it needs when wrapped
  // at the label's present width.
  const float titleHeight = _messageTitle->GetPreferredValues(Extensions::Width(title), 1e6f).y;
  const float textHeight = _messageText->GetPreferredValues(Extensions::Width(text), 1e6f).y;
  // With a title of 30, a text of 60 and the default margins, two buttons give 21 + 30 + 14 + 60 +
  // 90 + 12 = 227, and the next line adds 14 + 5 for 246. Without buttons the sum is 137 and no
  // button margin is added.
  float total = c.TopMargin + titleHeight + c.TextTopMargin + textHeight + n * c.ButtonHeight + c.BottomMargin;
  if (n == 1 || n == 2) total += c.ButtonTopMargin + (n - 1) * c.ButtonSpaceBetween;
  // Scales down only, never up. A total of 246 with a maximum of 123 gives 0.5: the card becomes
  // 123 high and each button 22.5. Heights and margins must all use this factor, or the rows no
  // longer fill the card exactly. Font sizes are not changed here.
  const float d = maxHeight >= total ? 1.0f : maxHeight / total;
  Extensions::SetHeight(card, total * d);
  Extensions::SetHeight(title, titleHeight * d);
  Extensions::SetHeight(text, textHeight * d);
  Extensions::SetHeight(*_messageButton1Container, c.ButtonHeight * d);
  Extensions::SetHeight(*_messageButton2Container, c.ButtonHeight * d);
  auto& label1 = _messageButton1Text->GetRectTransform();
  // Keeps the label one button height narrower than its button, for example 300 - 45 = 255. It
  // reads the container's height, so it must follow the scaling above.
  Extensions::SetWidth(label1, Extensions::Width(*_messageButton1Container) - Extensions::Height(*_messageButton1Container));
  // Each element is placed relative to the one before it, so the heights must be final and the
  // order must run from top to bottom.
  Extensions::MoveToTopMargin(title, c.TopMargin * d);
  Extensions::MoveUnder(text, title, c.TextTopMargin * d);
  Extensions::MoveUnder(*_messageButton1Container, text, c.ButtonTopMargin * d);
  Extensions::MoveUnder(*_messageButton2Container, *_messageButton1Container, c.ButtonSpaceBetween * d);
}

// A second call while the popup holds its own pause returns early and leaves pausedTheGame_ set,
// so the later reset still resumes the game.
void LoadingPopup::PauseGame() {
  if (DeviceUtility::IsGamePaused()) return;
  DeviceUtility::PauseGame();
  pausedTheGame_ = true;
}

// Clears both layers whichever one was being hidden, so a loader and a message cannot outlive each
// other's hide step.
void LoadingPopup::HideAndResetAll() {
  GetGameObject().SetActive(false);
  _loaderContainer->GetGameObject().SetActive(false);
  _messageContainer->GetGameObject().SetActive(false);
  _loaderCanvasGroup->SetAlpha(0);
  _messageBackgroundCanvasGroup->SetAlpha(0);
  _loadingRing->StopAnimation();
  // The flag is dropped before resuming, so one pause is lifted at most once. The second test
  // covers a game that someone else has resumed in the meantime.
  if (pausedTheGame_) {
    pausedTheGame_ = false;
    if (DeviceUtility::IsGamePaused()) DeviceUtility::ResumeGame();
  }
}

// The layout is done before the layer is activated, so the square does not appear at an old size.
void LoadingPopup::AnimShowLoader(OnComplete onComplete) {
  PauseGame();
  SetLayout_Loader();
  GetGameObject().SetActive(true);
  _loaderContainer->GetGameObject().SetActive(true);
  _loadingRing->StartAnimation();
  // Starting from the present alpha avoids a jump when the layer is already partly visible: from
  // 0.4, the halfway point is 0.7. The fade takes the full duration whatever the starting value.
  const float from = _loaderCanvasGroup->Alpha();
  Float::Create(
      _animationLoader, LOADER_SHOW_HIDE_DURATION, [this, from](float t) { _loaderCanvasGroup->SetAlpha(Lerp(from, 1, Clamp01(t))); },
      [onComplete](Status s) {
        if (onComplete) onComplete(s);
      },
      Ease::Linear);
}

void LoadingPopup::AnimHideLoader(OnComplete onComplete) {
  const float from = _loaderCanvasGroup->Alpha();
  Float::Create(
      _animationLoader, LOADER_SHOW_HIDE_DURATION, [this, from](float t) { _loaderCanvasGroup->SetAlpha(Lerp(from, 0, Clamp01(t))); },
      [this, onComplete](Status s) {
        // Reset first, callback second: the retry flow shows the message again from this callback,
        // and the opposite order would hide it at once.
        HideAndResetAll();
        if (onComplete) onComplete(s);
      },
      Ease::Linear);
}

void LoadingPopup::AnimShowMessage(OnComplete onCompleted) {
  PauseGame();
  GetGameObject().SetActive(true);
  _messageContainer->GetGameObject().SetActive(true);
  // Buttons stay off during the slide, because the click actions are set only by the completion
  // that follows it.
  SetInteractable(false);
  const float height = static_cast<float>(DeviceUtility::Height());
  // Starts one screen height away from the resting position of 0.
  _messagePopupContainer->SetAnchoredPosition({0, height});
  const float from = _messageBackgroundCanvasGroup->Alpha();
  Float::Create(
      _animationMessage, MESSAGE_SHOW_HIDE_DURATION,
      [this, height, from](float e) {
        // BackOut passes 1 before settling, so the card overshoots: with a height of 1000, e = 1.1
        // gives -100, and then it returns to 0.
        _messagePopupContainer->SetAnchoredPosition({0, height + (0 - height) * e});
        _messageBackgroundCanvasGroup->SetAlpha(Lerp(from, 1, Clamp01(e)));
      },
      [this, onCompleted](Status s) {
        // A finished slide is set exactly to rest, while a killed one leaves the card where it
        // was.
        if (s != Status::Killed) _messagePopupContainer->SetAnchoredPosition({0, 0});
        SetInteractable(true);
        Engine::Debug::Log("[LoadingPopup] message up: " + _messageTitle->Text());
        if (onCompleted) onCompleted(s);
      },
      Ease::BackOut);
}

// Switches the buttons off at once, so no click lands while the card leaves. It starts from the
// present position and alpha, which also suits a card that has not come to rest.
void LoadingPopup::AnimHideMessage(OnComplete onCompleted) {
  SetInteractable(false);
  const Engine::Vector2 from = _messagePopupContainer->AnchoredPosition();
  const Engine::Vector2 to{0, static_cast<float>(DeviceUtility::Height())};
  const float alpha = _messageBackgroundCanvasGroup->Alpha();
  Float::Create(
      _animationMessage, MESSAGE_SHOW_HIDE_DURATION,
      [this, from, to, alpha](float e) {
        // BackIn first dips below 0, so the card moves slightly the opposite way before leaving:
        // from 0 to 1000, e = -0.1 gives -100.
        _messagePopupContainer->SetAnchoredPosition(from + (to - from) * e);
        _messageBackgroundCanvasGroup->SetAlpha(Lerp(alpha, 0, Clamp01(e)));
      },
      [this, to, onCompleted](Status s) {
        if (s == Status::None || s == Status::EndReached) _messagePopupContainer->SetAnchoredPosition(to);
        HideAndResetAll();
        if (onCompleted) onCompleted(s);
      },
      Ease::BackIn);
}

void LoadingPopup::SetInteractable(bool interactable) {
  _messageButton1->SetInteractable(interactable);
  _messageButton2->SetInteractable(interactable);
}

// The action is moved to a local and both members are cleared before it runs. A second click then
// finds nothing to do, and the action may set new handlers without destroying the function being
// executed.
void LoadingPopup::OnClick1() {
  Action action = std::move(_onClick1);
  _onClick1 = nullptr;
  _onClick2 = nullptr;
  if (action) action();
}

void LoadingPopup::OnClick2() {
  Action action = std::move(_onClick2);
  _onClick1 = nullptr;
  _onClick2 = nullptr;
  if (action) action();
}

// Runs one round of the retry message and calls itself for the next. Later rounds do not go
// through PrepareMessage, so title, text and buttons stay as first laid out. The predicate is
// called without a test for empty and must be set; the other three callbacks may be empty.
void LoadingPopup::ManageRetriesOrCancel(Action onStartRetry, std::function<bool()> predicate, Action onRetrySuccessful,
                                         Action onCanceled) {
  AnimShowMessage([this, onStartRetry, predicate, onRetrySuccessful, onCanceled](Status) {
    _onClick1 = [this, onStartRetry, predicate, onRetrySuccessful, onCanceled] {
      // Starts the work before the card leaves, so it has about 0.4 + 0.4 + 2 + 0.4 = 3.2 seconds
      // before the predicate is asked. The outcome is read only then, however early the work
      // finishes.
      if (onStartRetry) onStartRetry();
      AnimHideMessage([this, onStartRetry, predicate, onRetrySuccessful, onCanceled](Status) {
        AnimShowLoader([this, onStartRetry, predicate, onRetrySuccessful, onCanceled](Status) {
          // The minimum display time uses the same slot as the public Wait, so a Wait requested
          // during this phase takes the place of this one.
          UI::VelmoTween::Kill(_animationWait, false);
          UI::VelmoTween_Wait_UnscaledDeltaTime::Create(
              _animationWait, LOADER_DISPLAY_MINIMAL_DURATION,
              [this, onStartRetry, predicate, onRetrySuccessful, onCanceled](Status) {
                AnimHideLoader([this, onStartRetry, predicate, onRetrySuccessful, onCanceled](Status) {
                  // Asked after the loader has been reset, so the popup is hidden and its own
                  // pause lifted when the predicate and onRetrySuccessful run. Another round
                  // pauses the game again.
                  if (predicate())
                    ManageRetriesOrCancel(onStartRetry, predicate, onRetrySuccessful, onCanceled);
                  else if (onRetrySuccessful)
                    onRetrySuccessful();
                });
              },
              Ease::Linear);
        });
      });
    };
    _onClick2 = [this, onCanceled] {
      _loadingRing->StopAnimation();
      // onCanceled runs after the card is gone and the popup reset, so it may open another
      // message.
      AnimHideMessage([onCanceled](Status) {
        if (onCanceled) onCanceled();
      });
    };
  });
}

// The one-button counterpart of ManageRetriesOrCancel: the action is set once the slide-in ends,
// and onContinue, which may be empty, runs after the card has left and the popup is reset.
void LoadingPopup::ManageContinue(Action onContinue) {
  AnimShowMessage([this, onContinue](Status) {
    _onClick1 = [this, onContinue] {
      _loadingRing->StopAnimation();
      AnimHideMessage([onContinue](Status) {
        if (onContinue) onContinue();
      });
    };
  });
}

void LoadingPopup::PrepareMessage(const std::string& title, const std::string& message, ButtonTypes buttons) {
  UI::VelmoTween::Kill(_animationWait, false);
  UI::VelmoTween::Kill(_animationMessage, false);
  // Both texts are set before the layout, which measures them to find the card's height.
  _messageTitle->SetText(title);
  _messageText->SetText(message);
  SetLayout_Message(buttons);
}

// Also stops a pending wait, so a follow-up scheduled for an earlier loader does not go on
// counting under the new one.
void LoadingPopup::ShowLoader(OnComplete onComplete) {
  LoadingPopup* p = Instance();
  if (!p) return;
  UI::VelmoTween::Kill(p->_animationWait, false);
  UI::VelmoTween::Kill(p->_animationLoader, false);
  p->AnimShowLoader(std::move(onComplete));
}

void LoadingPopup::HideLoader(OnComplete onComplete) {
  LoadingPopup* p = Instance();
  if (!p) return;
  UI::VelmoTween::Kill(p->_animationWait, false);
  UI::VelmoTween::Kill(p->_animationLoader, false);
  // Stops the ring before the fade begins. In the retry flow, which calls AnimHideLoader directly,
  // it turns until the reset at the end of the fade.
  p->_loadingRing->StopAnimation();
  p->AnimHideLoader(std::move(onComplete));
}

// Only counts time and changes nothing on screen. There is one wait slot, so a new call replaces
// the wait in progress.
void LoadingPopup::Wait(float duration, OnComplete onComplete) {
  LoadingPopup* p = Instance();
  if (!p) return;
  UI::VelmoTween::Kill(p->_animationWait, false);
  UI::VelmoTween_Wait_UnscaledDeltaTime::Create(p->_animationWait, duration, std::move(onComplete), Ease::Linear);
}

void LoadingPopup::ShowRetryCancelMessage(const std::string& title, const std::string& message, Action onStartRetry,
                                          std::function<bool()> doWeHaveToRetryOnceMorePredicate,
                                          Action onRetrySuccessful, Action onCanceled) {
  LoadingPopup* p = Instance();
  if (!p) return;
  p->PrepareMessage(title, message, ButtonTypes::RetryCancel);
  p->ManageRetriesOrCancel(std::move(onStartRetry), std::move(doWeHaveToRetryOnceMorePredicate),
                           std::move(onRetrySuccessful), std::move(onCanceled));
}

void LoadingPopup::ShowContinueMessage(const std::string& title, const std::string& message, Action onContinue) {
  LoadingPopup* p = Instance();
  if (!p) return;
  p->PrepareMessage(title, message, ButtonTypes::Ok);
  p->ManageContinue(std::move(onContinue));
}

}  // namespace Velmo::Components
