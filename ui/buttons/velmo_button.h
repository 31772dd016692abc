#pragma once
// VelmoButton: the styled button: a rounded two-colour shape (an Oblong) behind a label and an
// optional icon left or right of it, with size adaptation to the text, a loading state in
// which a spinning ring replaces label and icon and clicks are refused, a click sound and a
// haptic tick.
//
// Property changes only mark the layout outdated; the layout runs at most once per frame, in
// the late update (a new button is laid out at the end of its first frame). Layout sizes are
// ratios of the button's height h (GetSizes). The template anchors the label and the ring on
// the left (x anchors 0: their margins move the left edge and size the right one), pivots the
// label on its left edge, and anchors label and icon vertically in the middle.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/button_style_data.h"
#include "ui/buttons/loading_ring.h"
#include "ui/buttons/oblong.h"

namespace Velmo::UI {

class VelmoButton : public BetterButton {
 public:
  enum class IconOption { None = 0, Left = 1, Right = 2 };
  enum class ButtonAdaptation { None = 0, TextWidth = 1, TextSize = 2 };

  static constexpr Engine::Vector3 OnPressScale{0.94f, 0.96f, 1};
  static constexpr float OnPressDuration = 0.1f;
  static constexpr float OnReleaseDuration = 0.1f;
  static constexpr Engine::Vector3 OnReleaseScale{1, 1, 1};
  static constexpr Engine::Color OnPressColor{0.9f, 0.9f, 0.9f, 1};
  static constexpr Engine::Color OnReleaseColor{1, 1, 1, 1};
  static constexpr float SwitchToLoadingAnimationTime = 0.2f;
  // The id of the loading state's fades, on the ring.
  static constexpr const char* kLoaderFadeId = "loader_fade";

  // The six layout sizes of a button of height h.
  struct Sizes {
    float sideMargin;   // of the text: h * 0.5
    float textHeight;   // (1 - 2 * RelativeHeightPadding) * h
    float iconMargin;   // from the button's side: ExternIconPaddingRatio * h * ExternIconMarginModifier
    float iconGap;      // between icon and text: InternIconPaddingRatio * h
    float iconSize;     // square: (1 - 2 * ExternIconPaddingRatio) * h
    float ringHeight;   // h * 0.5
  };

  // Editor-set.
  bool graphicsOutdated = true;
  Engine::Ref<LoadingRing> loadingRing;
  Engine::Ref<Engine::UI::Label> label;
  Engine::Ref<Engine::UI::Image> icon;
  Engine::Ref<Oblong> oblong;
  IconOption iconOption = IconOption::None;
  ButtonAdaptation buttonAdaptation = ButtonAdaptation::None;
  bool SoundPlayer = true;
  std::string OnClickAudioID = "Oblong";
  float RelativeHeightPadding = 0.185f;
  float ExternIconPaddingRatio = 0.1f;
  float ExternIconMarginModifier = 1;
  float InternIconPaddingRatio = 0.25f;
  Engine::Vector2 buttonMaxSize{300, 50};
  float preferredFontSize = 30;

  LoadingRing* LoadingRingComponent() const { return loadingRing.Get(); }
  Engine::UI::Label* TextComponent() const { return label.Get(); }
  Engine::UI::Image* IconComponent() const { return icon.Get(); }
  Oblong* OblongComponent() const { return oblong.Get(); }

  IconOption GetIconOption() const { return iconOption; }
  void SetIconOption(IconOption option);
  ButtonAdaptation GetButtonAdaptation() const { return buttonAdaptation; }
  void SetButtonAdaptation(ButtonAdaptation adaptation);
  const std::string& Text() const;
  void SetText(std::string text);
  Engine::Color TextColor() const;
  void SetTextColor(Engine::Color color);
  Engine::Color TopColor() const;
  void SetTopColor(Engine::Color color);
  Engine::Color BottomColor() const;
  void SetBottomColor(Engine::Color color);
  // The bottom colour; setting it colours the whole gradient (bottom, then top).
  Engine::Color Color() const { return BottomColor(); }
  void SetColor(Engine::Color color);
  Engine::Vector2 ButtonMaxSize() const { return buttonMaxSize; }
  void SetButtonMaxSize(Engine::Vector2 size);
  float PreferredFontSize() const { return preferredFontSize; }
  void SetPreferredFontSize(float size);

  // At once, or (not immediate) at the end of the frame.
  void ForceLayoutRebuild(bool immediate);
  void SetStyle(const ButtonStyleData& style);
  void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite);
  void SetGradient(Engine::Color top, Engine::Color bottom);
  void SetIcon(Engine::UI::Image* image) { icon = image; }

  // The ring spins and replaces label and icon; clicks are refused until it stops.
  void StartLoading();
  // The ring stops by its rule (after at least one full fill); then label and icon come back
  // at once and the callback runs.
  void StopLoading(std::function<void()> callback = {});
  // The loading look at once: the ring shown and label and icon hidden, or the reverse.
  void DisplayLoader(bool display);
  Engine::Sequence ShowLoaderAnimation();
  Engine::Sequence HideLoaderAnimation();
  // Plays OnClickAudioID (no fade, full volume).
  void PlaySound();

  virtual void UpdateLayout();
  void AdaptButtonSizeToText();
  Sizes GetSizes(float height) const;

  void Init() override;
  void TriggerClick() override;
  void AnimatePressButton() override;
  void AnimateReleaseButton() override;

  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override;

 private:
  void OnClickCallback();
  // The press or release: scale and image colour from where they are to the given ones.
  void Animate(Engine::Vector3 scale, Engine::Color color, float duration, bool pressing);
  void SetContentAlpha(float alpha);

  Engine::Tween pressTween_;
  bool layingOut_ = false;
};

}  // namespace Velmo::UI
