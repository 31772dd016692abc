/*
 * Runs the loading screen on references and values assigned by the template builder. Start fills
 * the pictures and texts, prepares the hidden message and lays everything out; Update then drives
 * the message animation, repeats the layout when the screen size changes and eases the bar towards
 * the progress handler's completion. The layout works upwards from the bottom edge (text, bar,
 * title) and gives the logo what is left under the title picture, so a change of the title's
 * height moves the logo too. The message is a separate layer whose show and hide animations share
 * one tween slot.
 */
#include "shell/loading/loading_foreground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/layout_rebuilder.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "shell/loading/custom_ui_gems.h"
#include "shell/loading/loading_foreground_template.h"
#include "engine/core/templates.h"
#include "ui/layout/extensions.h"
#include "ui/tween/velmo_tweens.h"

namespace Velmo::Sparvo {
namespace {

using UI::Extensions;
using Utility::DeviceUtility;
using Loc::LocalisationPackageExtensions;
using Status = UI::VelmoTween::OnCompleteStatus;
using Float = UI::VelmoTween_AnimFloat_UnscaledDeltaTime;

constexpr float kTitleTopMargin = 15;
constexpr float kLoaderBottomMargin = 15;
// Used for two gaps: between the text and the bar, and between the bar and the loading title.
constexpr float kLoaderSpacing = 10;
constexpr float kLoaderTopSpare = 20;
constexpr float kLineHeight = 1.2f;
constexpr float kMeasureLimit = 1000;

// Nothing reads this object: constructing it during static initialisation is what ties the
// template's name to its builder.
const Engine::TemplateRegistration kTemplate(LoadingForeground::kTemplate, LoadingForegroundTemplate::Build);

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// The top and left edges are placed first, then the opposite edges are stretched to their own
// insets. The loading view and the message each have a container fitted this way.
void FitToSafeArea(UI::RectFrame& container) {
  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  Extensions::MoveToTopMargin(container, inset.top);
  Extensions::ExpandToBottomMargin(container, inset.bottom);
  Extensions::MoveToLeftMargin(container, inset.left);
  Extensions::ExpandToRightMargin(container, inset.right);
}

// Measures at the label's current width, so the width has to be final before the call. A label 300
// wide is measured at 300, one 1200 wide at 1000.
float PreferredHeight(Engine::UI::Label& label) {
  return label.GetPreferredValues(std::min(Extensions::Width(label.GetRectTransform()), kMeasureLimit), kMeasureLimit).y;
}

// An empty style, or no font manager yet, leaves the label as the template made it.
void ApplyStyle(Engine::UI::Label& label, const std::string& style) {
  if (!style.empty() && Loc::FontManager::Instance()) LocalisationPackageExtensions::SetFontStyle(label, style);
}

}  // namespace

// Touches none of the template references: the builder assigns them only after adding this
// component, so the work that needs them waits for Start.
void LoadingForeground::Awake() {
  instance_ = this;
  GetGameObject().AddComponent<Engine::UI::CanvasScaler>().SetScaleFactor(DeviceUtility::ScaleFactor());
}

void LoadingForeground::OnDestroy() {
  animationMessage_ = UI::VelmoTweenSlot();  // dropped without calling back: its views are going
  // A newer screen may have taken the slot in its own Awake; only the current holder clears it.
  if (instance_.Get() == this) instance_ = nullptr;
}

// The order matters. The forced rebuild gives the rectangles real sizes before they are measured,
// and FillLoadingView sets the title picture and creates the gem view that SetLayout then sizes.
void LoadingForeground::Start() {
  Engine::UI::Canvas::ForceUpdateCanvases();
  Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rectTransform);
  FillLoadingView();
  PrepareMessage();
  SetLayout();
}

void LoadingForeground::Update() {
  UI::VelmoTween::Update(animationMessage_);
  // A tablet may turn during start-up: the screen follows the new size.
  if (Engine::Screen::Width() != laidOutWidth_ || Engine::Screen::Height() != laidOutHeight_) {
    // The containers must have taken the new screen size before SetLayout measures them.
    Engine::UI::Canvas::ForceUpdateCanvases();
    SetLayout();
    if (IsMessageShown() && !IsMessageAnimating()) SetLayout_Message();
  }
  if (progressHandler_) {
    const float target = progressHandler_->GetCompletion();
    // The exponential makes the speed independent of the frame rate: at 60 frames a second the
    // factor is 1 - e^(-0.05), about 0.049, and two such frames cover as much of the way to a
    // fixed target as one frame of twice the length.
    const float factor = Clamp01(1 - std::exp(-kProgressFollowSpeed * Engine::Time::DeltaTime()));
    currentProgressDisplayed_ += (target - currentProgressDisplayed_) * factor;
    loadingBar->SetFillAmount(currentProgressDisplayed_);
  }
}

// With a handler set, the next Update goes on easing from this value towards the handler's
// completion.
void LoadingForeground::SetProgression(float value) {
  currentProgressDisplayed_ = Clamp01(value);
  loadingBar->SetFillAmount(currentProgressDisplayed_);
}

void LoadingForeground::FillLoadingView() {
  // Without gem data or its texture gemLogo_ stays null, and the layout then only computes the
  // logo's side.
  if (CustomUiGems* gems = CustomUiGems::Instance(); gems && gems->CircleLogoGem.GemTexture())
    gemLogo_ = &Gems::CustomUIGemImpl::Instantiate(gems->CircleLogoGem, gemLogoContainer.Get());
  titleImage->SetSprite(SparvoTitleSprite());
  LocalisationPackageExtensions::SetLocalizedContent(*loadingTitle, "loading.subtitle");
  LocalisationPackageExtensions::SetLocalizedContent(*loadingText, "loading");
  // FontIsReady may come before Start, so the flag decides here whether the title shows.
  loadingTitle->GetGameObject().SetActive(fontsReady_);
}

void LoadingForeground::PrepareMessage() {
  const MessageConfig& c = messageConfig;
  messageBackground->SetColor(c.BackgroundColor);
  messagePopupBackground->SetColor(c.PopupBackgroundColor);
  messageTitle->SetColor(c.TitleColor);
  messageText->SetColor(c.TextColor);
  messageButtonOblong->SetTopColor(c.OblongTopColor);
  messageButtonOblong->SetBottomColor(c.OblongBottomColor);
  messageButtonText->SetColor(c.OblongTextColor);
  // The handler holds a Ref and checks it, so a click that arrives after the screen is gone does
  // nothing.
  Engine::Ref<LoadingForeground> self(this);
  messageButton->OnClick.Subscribe([self] {
    if (self) self->OnMessageClick();
  });
  messageContainer->GetGameObject().SetActive(false);
  messageBackgroundCanvasGroup->SetAlpha(0);
}

void LoadingForeground::SetLayout() {
  // Remembering the size laid out for makes Update repeat the layout once per change, not every
  // frame.
  laidOutWidth_ = Engine::Screen::Width();
  laidOutHeight_ = Engine::Screen::Height();
  FitToSafeArea(*safeAreaContainer);
  const float safeWidth = Extensions::Width(*safeAreaContainer);
  const float safeHeight = Extensions::Height(*safeAreaContainer);

  // The title keeps its picture's aspect inside its box.
  auto& title = titleImage->GetRectTransform();
  const float boxWidth = titleWidth.GetSize(safeWidth), boxHeight = titleHeight.GetSize(safeHeight);
  float width = boxWidth, height = boxHeight;
  if (const auto& sprite = titleImage->GetSprite()) {
    const Engine::Rect r = sprite->GetRect();
    // A picture without height counts as square. In a 280 by 80 box (3.5) a picture of aspect 4
    // becomes 280 by 70, one of aspect 2 becomes 160 by 80.
    const float aspect = r.height > 0 ? r.width / r.height : 1;
    if (aspect > boxWidth / std::max(boxHeight, 1e-6f))
      height = boxWidth / aspect;
    else
      width = boxHeight * aspect;
  }
  Extensions::SetSize(title, width, height);
  Extensions::MoveToTopMargin(title, kTitleTopMargin);

  const float loaderW = loaderWidth.GetSize(safeWidth);
  Extensions::SetWidth(*loaderContainer, loaderW);
  Extensions::MoveToBottomMargin(*loaderContainer, kLoaderBottomMargin);
  // Fonts scale with the loader: at a width of 300 and a ratio of 0.1 the title may range from 15
  // to 30.
  const float titleFont = loaderW * loadingTitleFontSizeRatio;
  // The title shrinks to fit the loader's width in long languages.
  loadingTitle->SetEnableAutoSizing(true);
  loadingTitle->SetFontSizeMin(titleFont / 2);
  loadingTitle->SetFontSizeMax(titleFont);
  loadingText->SetFontSizeMax(loaderW * loadingTextFontSizeRatio);
  loadingText->SetFontSize(loaderW * loadingTextFontSizeRatio);
  const float barWidth = loadingBarWidth.GetSize(loaderW);
  Extensions::SetSize(*loadingBarContainer, barWidth, barWidth / loadingBarWidthHeightRatio);

  // Stacks upwards from the loader's bottom edge, each piece placed against the one before. With a
  // text 18 high and a bar 16 high, the text takes 0 to 18, the bar 28 to 44, and the title starts
  // at 54.
  auto& text = loadingText->GetRectTransform();
  Extensions::SetHeight(text, PreferredHeight(*loadingText));
  Extensions::MoveToBottomMargin(text, 0);
  Extensions::MoveAbove(*loadingBarContainer, text, kLoaderSpacing);
  LayoutLoaderAroundTitle();
}

void LoadingForeground::LayoutLoaderAroundTitle() {
  // Until the fonts are ready the title's room is one line of its size. Its size is chosen at
  // the full room first, so that only the width shrinks it.
  auto& title = loadingTitle->GetRectTransform();
  // With a largest size of 30 the trial room is 72 high, two lines. Before the fonts are ready, a
  // title that keeps size 30 then gets a height of 36.
  Extensions::SetHeight(title, loadingTitle->FontSizeMax() * kLineHeight * 2);
  loadingTitle->ForceMeshUpdate();
  Extensions::SetHeight(title, (fontsReady_ ? PreferredHeight(*loadingTitle) : loadingTitle->FontSize()) * kLineHeight);
  Extensions::MoveAbove(title, *loadingBarContainer, kLoaderSpacing);
  // The loader needs its final height before the logo is stretched down to it below.
  Extensions::ExpandHeightOverChild(*loaderContainer, title, kLoaderTopSpare);

  // The logo fills the room between the title picture and the loader.
  auto& logo = *gemLogoContainer;
  Extensions::SetWidth(logo, logoWidth.GetSize(Extensions::Width(*safeAreaContainer)));
  Extensions::MoveUnder(logo, titleImage->GetRectTransform(), 0);
  Extensions::ExpandAbove(logo, *loaderContainer, 0);
  // The gem is square, so the smaller of the two lengths decides; a negative room, when title and
  // loader overlap, gives 0.
  const float side = std::max(0.0f, std::min(Extensions::Width(logo), logoHeight.GetSize(Extensions::Height(logo))));
  if (gemLogo_) gemLogo_->SetSize({side, side});
  GemsSize = side;
}

void LoadingForeground::FontIsReady() {
  // Set before the layout, which chooses by this flag between the measured title and the one-line
  // estimate.
  fontsReady_ = true;
  loadingTitle->GetGameObject().SetActive(true);
  ApplyStyle(*loadingTitle, loadingTitleFontStyle);
  ApplyStyle(*loadingText, loadingTextFontStyle);
  LayoutLoaderAroundTitle();
}

// Stays true while the message slides out; the container is switched off only when that animation
// ends.
bool LoadingForeground::IsMessageShown() const { return messageContainer->GetGameObject().ActiveSelf(); }

void LoadingForeground::ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                                    std::function<void()> onButtonClick) {
  // Comes before the new message is set up: the completion of a running hide switches the
  // container off, which must not happen after AnimShowMessage has switched it on.
  UI::VelmoTween::Kill(animationMessage_, false);
  messageTitle->SetText(title);
  messageText->SetText(message);
  messageButtonText->SetText(buttonText);
  onMessageClick_ = std::move(onButtonClick);
  ApplyStyle(*messageTitle, messageConfig.TitleFontStyle);
  ApplyStyle(*messageText, messageConfig.TextFontStyle);
  ApplyStyle(*messageButtonText, messageConfig.OblongTextFontStyle);
  // Measures the labels, so the texts and styles have to be in place by now.
  SetLayout_Message();
  AnimShowMessage();
}

void LoadingForeground::SetLayout_Message() {
  const MessageConfig& c = messageConfig;
  FitToSafeArea(*messageSafeAreaContainer);
  auto& popup = *messagePopupContainer;
  // The width comes first because the wrapped heights below depend on it.
  Extensions::SetWidth(popup, c.Width.GetSize(Extensions::Width(*messageSafeAreaContainer)));
  const float limit = c.MaxHeight.GetSize(Extensions::Height(*messageSafeAreaContainer));
  auto& title = messageTitle->GetRectTransform();
  auto& text = messageText->GetRectTransform();
  const float titleHeight = PreferredHeight(*messageTitle);
  const float textHeight = PreferredHeight(*messageText);
  const float needed =
      c.TopMargin + titleHeight + c.TextTopMargin + textHeight + c.ButtonTopMargin + c.ButtonHeight + c.BottomMargin;
  // Too high for the screen: every length shrinks alike, margins included.
  const float scale = needed > limit ? limit / needed : 1.0f;
  // For example, 600 needed against a limit of 480 gives a scale of 0.8, and a button height of 45
  // becomes 36.
  Extensions::SetHeight(popup, needed * scale);
  Extensions::SetHeight(title, titleHeight * scale);
  Extensions::SetHeight(text, textHeight * scale);
  Extensions::SetHeight(*messageButtonContainer, c.ButtonHeight * scale);
  // Keeps half the button's height free at each end for its round caps: a button 260 by 36 leaves
  // 224 for the label.
  Extensions::SetWidth(messageButtonText->GetRectTransform(),
                       Extensions::Width(*messageButtonContainer) - Extensions::Height(*messageButtonContainer));
  Extensions::MoveToTopMargin(title, c.TopMargin * scale);
  Extensions::MoveUnder(text, title, c.TextTopMargin * scale);
  Extensions::MoveUnder(*messageButtonContainer, text, c.ButtonTopMargin * scale);
}

void LoadingForeground::AnimShowMessage() {
  messageContainer->GetGameObject().SetActive(true);
  // No clicks until the card has arrived; the completion below turns them on again.
  messageButton->SetInteractable(false);
  const float height = static_cast<float>(DeviceUtility::Height());
  messagePopupContainer->SetAnchoredPosition({0, height});
  // Starts from the present alpha, so a message that replaces another does not make the backdrop
  // jump.
  const float from = messageBackgroundCanvasGroup->Alpha();
  Engine::Ref<LoadingForeground> self(this);
  Float::Create(
      animationMessage_, kMessageAnimationDuration,
      [self, height, from](float e) {
        if (!self) return;
        // The ease overshoots 1, which carries the card slightly past its resting place and back:
        // e = 1.1 with a height of 800 gives -80. The alpha is clamped because it must not follow.
        self->messagePopupContainer->SetAnchoredPosition({0, height * (1 - e)});
        self->messageBackgroundCanvasGroup->SetAlpha(Lerp(from, 1, Clamp01(e)));
      },
      [self](Status status) {
        if (!self) return;
        if (status != Status::Killed) self->messagePopupContainer->SetAnchoredPosition({0, 0});
        self->messageButton->SetInteractable(true);
      },
      UI::VelmoEases::Ease::BackOut);
}

void LoadingForeground::AnimHideMessage(std::function<void()> onComplete) {
  messageButton->SetInteractable(false);
  // Starts from where the card is now, not from its resting place.
  const Engine::Vector2 from = messagePopupContainer->AnchoredPosition();
  const Engine::Vector2 to{0, static_cast<float>(DeviceUtility::Height())};
  const float alpha = messageBackgroundCanvasGroup->Alpha();
  Engine::Ref<LoadingForeground> self(this);
  Float::Create(
      animationMessage_, kMessageAnimationDuration,
      [self, from, to, alpha](float e) {
        if (!self) return;
        self->messagePopupContainer->SetAnchoredPosition(from + (to - from) * e);
        self->messageBackgroundCanvasGroup->SetAlpha(Lerp(alpha, 0, Clamp01(e)));
      },
      [self, to, onComplete = std::move(onComplete)](Status status) {
        if (!self) return;
        if (status != Status::Killed) self->messagePopupContainer->SetAnchoredPosition(to);
        // The message is fully put away before the action runs, so an action that shows a new
        // message does not have it hidden again by these lines.
        self->messageContainer->GetGameObject().SetActive(false);
        self->messageBackgroundCanvasGroup->SetAlpha(0);
        if (onComplete) onComplete();
      },
      UI::VelmoEases::Ease::BackIn);
}

void LoadingForeground::OnMessageClick() {
  std::function<void()> action = std::move(onMessageClick_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly; this is what
  // makes the action run once.
  onMessageClick_ = nullptr;
  if (!action) return;  // a second click while the message slides out
  // Reached only with an action: a message shown with an empty one is not closed by its button.
  AnimHideMessage(std::move(action));
}

}  // namespace Velmo::Sparvo
