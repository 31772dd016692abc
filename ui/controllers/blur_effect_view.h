#pragma once
// BlurEffectView: the backdrop of blurred presentations, a blurred capture of the screen with
// an optional close cross in its top-left corner. States: created (no texture; transparent
// unless its template says otherwise) -> blurred (the frame after its creation) -> displayed
// (after DOShow completes, or Show) -> not displayed (from the start of DOHide, or Hide) ->
// destroyed with its textures. Taps on the blur (when the background is closable) and on the
// cross (when the icon is) call OnClick only while displayed.
//
// The blur: the capture shrunk to an eighth of the screen in each direction, blurred by six
// alternating passes between two small textures, then a final pass into the texture shown.
//
// Template "BlurEffectView": a full-screen raw image and the top-left cross container with a
// BetterButton; its parameters give the initial alphas and the blur's spread and tint.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/blur.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::UI {

class BetterButton;

class BlurEffectView : public UIView, public Engine::UI::IPointerClickHandler {
 public:
  static constexpr const char* DefaultCrossName = "BlurEffectViewCloseButton";
  static constexpr Engine::Color DefaultCrossColor{0.90588236f, 0.4627451f, 0.6117647f, 1};
  static constexpr float DefaultCrossOffsetFromTop = 21;
  static constexpr float DefaultCrossOffsetFromLeft = 15;
  static constexpr float DefaultCrossSize = 28;
  // One eighth of the screen in each direction.
  static constexpr int kDownsampleShift = 3;

  std::function<void()> OnClick;

  // Editor-set (the template wires them).
  Engine::Ref<Velmo::UI::RectFrame> _topLeftContainerRectFrame;
  Engine::Ref<BetterButton> _closableButton;
  Engine::Ref<Engine::UI::RawImage> _image;
  Engine::Render::BlurMaterial _blurMaterial;

  // Links the subviews and hooks the close button's click to the cross handler.
  void Init() override;

  // The close button's image takes the sprite of that name and the colour; the container the
  // size, its top edge `crossOffset.y` plus the top safe-area inset below the view's top and
  // its left edge `crossOffset.x` from the left.
  void SetCrossData(const std::string& crossSpriteName, Engine::Vector2 crossSize, Engine::Vector2 crossOffset,
                    Engine::Color crossColor);
  // Whether taps on the blur and on the cross close; the cross shows only when it closes.
  void SetClosable(bool backgroundActive, bool iconActive);
  Engine::Sequence DOShow(float duration, std::function<void()> callback);
  Engine::Sequence DOHide(float duration, std::function<void()> callback);
  void Show(std::function<void()> callback);
  void Hide(std::function<void()> callback);
  void SetBackgroundCaptureForBlur(std::shared_ptr<Engine::Texture2D> texture);
  void SetImageRaycastTarget(bool enabled);
  bool IsDisplayed() const { return _isDisplayed; }
  bool BackgroundActive() const { return _backgroundActive; }
  bool IconActive() const { return _iconActive; }
  // The texture shown once blurred; null before.
  const std::shared_ptr<Engine::Texture2D>& FinalBlur() const { return _finalBlur; }

  // The screen as it shows now; null without a rendering device.
  static std::shared_ptr<Engine::Texture2D> CaptureBackgroundForBlur();

  void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
  // Blurs the capture (taken now when none was handed over).
  void Start() override;
  void OnDestroy() override;

 private:
  void GenerateBlur();
  Engine::UI::Image* CrossImage() const;

  std::shared_ptr<Engine::Texture2D> _backgroundCapture;
  std::shared_ptr<Engine::Texture2D> _finalBlur;
  bool _backgroundActive = true;
  bool _iconActive = true;
  bool _isDisplayed = false;
};

}  // namespace Velmo::UI
