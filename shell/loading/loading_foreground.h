#pragma once
// LoadingForeground: the screen that covers the game from launch until the library first
// shows: the product title, the logo gem, a localised title and text, and a bar that eases
// towards the start-up's progress (LoadingProgressHandler). It can also show a blocking
// message with one button (the no-internet retry, the start-up failure).
//
// Made from the template "LoadingForeground" as a root object tagged "UILoadingView" with
// its own canvas on the topmost sorting layer; the library's first appearance removes it
// (UI::LoadingView::RemoveViews). Until then the bar follows the model, also after the
// start-up has dropped its own reference to it.
//
// The bar: each frame the shown value moves towards the model's completion by
// clamp01(1 - e^(-3 dt)) of the distance, so it never jumps.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gems/views/custom_ui_gem.h"
#include "shell/loading/loading_progress_handler.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/layout/rect_frame.h"
#include "ui/tween/velmo_tween.h"
#include "ui/typed_views/size_percentage_constrained.h"
#include "ui_components/popups/loading_popup.h"

namespace Velmo::Sparvo {

class LoadingForeground final : public Engine::Component {
 public:
  using SizePercentage = UI::UIUtils::SizePercentageConstrained;

  static constexpr const char* kTemplate = "LoadingForeground";
  static constexpr float kMessageAnimationDuration = 0.4f;
  static constexpr float kProgressFollowSpeed = 3;

  // The message's sizes and colours, as the global loading popup has them (its second button's
  // values unused).
  using MessageConfig = Components::LoadingPopup::MessageConfig;

  // The logo's side as last laid out (the onboarding sizes its own logo with it).
  static inline float GemsSize = 0;

  // The live screen (null before the template made one and once it is gone).
  static LoadingForeground* Instance() { return instance_.Get(); }

  // Template references.
  Engine::Ref<UI::RectFrame> rectTransform, safeAreaContainer, gemLogoContainer;
  Engine::Ref<Engine::UI::Image> titleImage;
  std::shared_ptr<Engine::Sprite> defaultTitleSprite, chinaTitleSprite;
  Engine::Ref<UI::RectFrame> loaderContainer, loadingBarContainer;
  Engine::Ref<Engine::UI::Image> loadingBar;
  Engine::Ref<Engine::UI::Label> loadingTitle, loadingText;
  Engine::Ref<UI::RectFrame> messageContainer;
  Engine::Ref<Engine::UI::CanvasGroup> messageBackgroundCanvasGroup;
  Engine::Ref<UI::RectFrame> messageSafeAreaContainer, messagePopupContainer;
  Engine::Ref<Engine::UI::Label> messageTitle, messageText;
  Engine::Ref<Engine::UI::Image> messageBackground, messagePopupBackground;
  Engine::Ref<UI::RectFrame> messageButtonContainer;
  Engine::Ref<UI::BetterButton> messageButton;
  Engine::Ref<UI::Oblong> messageButtonOblong;
  Engine::Ref<Engine::UI::Label> messageButtonText;

  // Template values: shares of the safe area (title, logo, loader) and of the loader (bar).
  SizePercentage titleWidth{80, true, 400, false, 0}, titleHeight{12, false, 0, false, 0};
  SizePercentage logoWidth{50, true, 260, false, 0}, logoHeight{70, false, 0, false, 0};
  SizePercentage loaderWidth{80, true, 420, false, 0}, loadingBarWidth{100, false, 0, false, 0};
  float loadingBarWidthHeightRatio = 18;
  float loadingTitleFontSizeRatio = 0.1f, loadingTextFontSizeRatio = 0.05f;
  // Styles applied once the fonts are ready.
  std::string loadingTitleFontStyle = "ScriptLargeOutline_Colored", loadingTextFontStyle;
  MessageConfig messageConfig;

  const std::shared_ptr<Engine::Sprite>& SparvoTitleSprite() const { return chinaTitleSprite; }

  const std::shared_ptr<LoadingProgressHandler>& ProgressHandler() const { return progressHandler_; }
  void SetProgressHandler(std::shared_ptr<LoadingProgressHandler> handler) { progressHandler_ = std::move(handler); }
  // The bar's fill, clamped to 0..1 (the eased value starts again from there).
  void SetProgression(float value);
  float DisplayedProgress() const { return currentProgressDisplayed_; }
  // The language's fonts are set: the loading title shows in its style and the layout follows.
  void FontIsReady();

  // Slides the message in from above the screen (stopping a running message animation first);
  // its button slides it out and then runs the action, once.
  void ShowMessage(const std::string& title, const std::string& message, const std::string& buttonText,
                   std::function<void()> onButtonClick);
  void OnMessageClick();
  bool IsMessageShown() const;
  bool IsMessageAnimating() const { return static_cast<bool>(animationMessage_); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillLoadingView();
  void PrepareMessage();
  void SetLayout();
  void LayoutLoaderAroundTitle();
  void SetLayout_Message();
  void AnimShowMessage();
  void AnimHideMessage(std::function<void()> onComplete);

  std::shared_ptr<LoadingProgressHandler> progressHandler_;
  Engine::Ref<Gems::CustomUIGemImpl> gemLogo_;
  UI::VelmoTweenSlot animationMessage_;
  std::function<void()> onMessageClick_;
  float currentProgressDisplayed_ = 0;
  bool fontsReady_ = false;
  int laidOutWidth_ = 0, laidOutHeight_ = 0;
  static inline Engine::Ref<LoadingForeground> instance_;
};

}  // namespace Velmo::Sparvo
