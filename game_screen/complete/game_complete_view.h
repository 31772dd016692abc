#pragma once
// GameCompleteView: the buttons over a finished artwork in the visualize mode: the preset's
// own button (replay, or back to the free game) at the top left, validate at the top right,
// the background switch at the bottom left and share at the bottom right (a record button is
// built but never shown). The buttons slide in from and out to the screen's edges together;
// a show or hide asked while another slides is dropped without its callback.
//
// The view also holds the overlays of a shared picture (the QR code, the logo and the title,
// placed by device type) and recolours its switch and share icons, and the QR code, for the
// background colour the game screen fades to.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game_screen/complete/game_complete_view_config.h"
#include "services/social/screenshot_controller.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/ui_view.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Sparvo {

class GameCompleteView : public UI::UIView {
 public:
  // The receiver of the button presses (the visualize mode).
  class IBasicButtonsDelegate {
   public:
    virtual ~IBasicButtonsDelegate() = default;
    virtual void ConfigSpecificButtonPressed() = 0;
    virtual void ValidateButtonPressed() = 0;
    virtual void SwitchColorButtonPressed() = 0;
    virtual void RecordButtonPressed() = 0;
    virtual void ShareButtonPressed(const std::vector<OverlaysData>& overlays) = 0;
  };
  // What the modes ask of the screen that holds the view (the game screen).
  class IActionsDelegate {
   public:
    virtual ~IActionsDelegate() = default;
    virtual void ShowCompleteView(std::function<void()> callback) = 0;
    virtual void HideCompleteView(std::function<void()> callback) = 0;
    virtual void ToggleCompleteView(std::function<void()> callback) = 0;
  };

  static constexpr float COMPLETE_VIEW_Z = -8.0f;

  // Set by the template.
  Engine::Ref<UI::RectFrame> topLeftContainer, topRightContainer, bottomLeftContainer, bottomRightContainer,
      bottomCenterContainer;
  Engine::Ref<UI::BetterButton> btnConfigSpecific, btnValidate, btnSwitchColor, btnRecord, btnShare;
  Engine::Ref<Engine::UI::Image> configSpecificImage, shareImage, switchColorImage;
  std::shared_ptr<Engine::Sprite> logoSparvoTitle, logoSparvo, qrCode;

  float topLeftVisiblePositionX = 0, topLeftHiddenPositionX = 0, topRightVisiblePositionX = 0,
        topRightHiddenPositionX = 0, bottomLeftVisiblePositionX = 0, switchColorHiddenPositionX = 0,
        bottomRightVisiblePositionX = 0, bottomRightHiddenPositionX = 0;
  float bottomCenterVisiblePositionY = 0, bottomCenterHiddenPositionY = 0;
  float buttonSize = 40;
  float buttonMargin = 20;
  float animationDuration = 0.4f;

  float centerQRAndLogoPosYByDevice = 0, centerTitlePosYByDevice = 0, logoTitleScaleFactor = 0,
        logoTextureScaleFactor = 0, QRTextureScaleFactor = 0;

  bool IsVisible() const { return isVisible; }
  bool IsVisibilityChanging() const { return isVisibilityChanging; }
  void SetBasicButtonsDelegate(IBasicButtonsDelegate* delegate) { basicButtonsDelegate = delegate; }
  // The three overlays of a shared picture, in drawing order: QR code, logo, title.
  const std::vector<OverlaysData>& OverlaysDataList() const { return overlaysData; }
  const OverlaysData& QROverlayData() const { return overlaysData.front(); }

  // Ends with an immediate hide.
  void Init() override;
  // Fills the parent at the view's depth; corners at the safe area's margins.
  void SetLayout() override;
  void Show(bool animate, std::function<void()> callback);
  void Hide(bool animate, std::function<void()> callback);
  // Hides a visible view; shows a hidden one, unless the screen is being recorded.
  void Toggle(bool animate, std::function<void()> callback);
  // The icons' colour fade for that background colour (joined by the caller to its own fade);
  // the QR overlay turns dark on the light theme colour.
  Engine::Sequence SetColor(Engine::Color color);
  void SetConfig(const GameCompleteViewConfig& config);

 private:
  void SetVisibility(bool show, bool animate, std::function<void()> callback);
  // The QR code drawn opaque black wherever it is not transparent.
  const Engine::Texture2D* DarkQRTexture();

  bool isVisibilityChanging = false;
  bool isVisible = false;
  IBasicButtonsDelegate* basicButtonsDelegate = nullptr;
  std::vector<OverlaysData> overlaysData;
  std::shared_ptr<Engine::Texture2D> darkQRTexture_;
};

}  // namespace Velmo::Sparvo
