/*
 * Builds the completion buttons as a template, places them, slides them in and out, and recolours
 * them. The template fills the view's references first. Init then reads them to prepare the
 * overlays and wire the presses, and ends in SetLayout, which works out a visible and a hidden
 * position for each corner. Show, Hide and Toggle lead to one private method that moves the
 * corners between these positions. SetColor and SetConfig change the pictures and rely on what
 * Init and SetLayout have set up.
 */
#include "game_screen/complete/game_complete_view.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/config/color_theme.h"
#include "foundation/config/layout_facade.h"
#include "foundation/device/device_utility.h"
#include "game_screen/complete/complete_sprites.h"
#include "services/social/screen_recorder.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Sparvo {

namespace {

using UI::Extensions;
using Utility::DeviceUtility;

// The packaged pictures of a shared picture's overlays (made by the content build).
constexpr const char* kQRCodePicture = "SparvoQRCode";
constexpr const char* kLogoPicture = "SparvoLogo";
constexpr const char* kTitlePicture = "SparvoLogoTitle";

// A corner container of the given anchor (its pivot at the same corner), a button filling it.
struct Corner {
  // The slides move this container, while the button keeps filling it and needs no position of its
  // own.
  UI::RectFrame* container;
  UI::BetterButton* button;
  Engine::UI::Image* image;
};

// Anchor and pivot share one corner, so the anchored position is the offset from that corner of
// the screen. At the top left, x = 20 leaves a gap of 20 to the edge, and x = -40 puts a button 40
// wide just outside it.
Corner AddCorner(Engine::Transform& parent, const char* name, Engine::Vector2 corner, float size, const char* sprite) {
  using namespace Velmo::Components::TemplateBuilding;
  auto& container = At(parent, std::string(name) + "Container", corner, {size, size});
  container.SetPivot(corner);
  auto& buttonObject = Engine::UI::CreateUIObject(std::string(name) + "Button", &container);
  buttonObject.SetActive(false);  // the button reads its fields when it wakes
  Fill(Engine::UI::RequireRectTransform(buttonObject));
  auto& image = AddImage(buttonObject, UI::PackagedSprites::Load(sprite), Engine::Color::White(), true);
  // The root takes no touches, so the image has to receive them for its button.
  image.SetRaycastTarget(true);
  auto& button = buttonObject.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&image);
  buttonObject.SetActive(true);
  return {&container, &button, &image};
}

// Root (fills the screen, takes no touches) > the five corner containers with their buttons;
// the share button waits under the root until Init moves it into its corner.
const Engine::TemplateRegistration kTemplate("GameCompleteView", [](Engine::GameObject& root) {
  using namespace Velmo::Components::TemplateBuilding;
  // The painters must be registered before AddCorner asks for their sprites by name.
  CompleteSprites::Register();
  Fill(Engine::UI::RequireRectTransform(root));
  auto& view = root.AddComponent<GameCompleteView>();
  // SetLayout uses the same field for the hidden offsets of the other corners, so the built size
  // and the slide distance agree.
  const float size = view.buttonSize;
  const Corner topLeft = AddCorner(root.GetTransform(), "TopLeft", {0, 1}, size, "CompleteReplay");
  const Corner topRight = AddCorner(root.GetTransform(), "TopRight", {1, 1}, size, "CompleteValidate");
  const Corner bottomLeft = AddCorner(root.GetTransform(), "BottomLeft", {0, 0}, size, "IconSwitchColor");
  const Corner bottomCenter = AddCorner(root.GetTransform(), "BottomCenter", {0.5f, 0}, size, "IconRecord");
  const Corner share = AddCorner(root.GetTransform(), "Share", {1, 0}, size, "IconShareAndroid");
  // Left without a button here; Init fills it with the share button.
  auto& bottomRight = At(root.GetTransform(), "BottomRightContainer", {1, 0}, {size, size});
  bottomRight.SetPivot({1, 0});
  view.topLeftContainer = topLeft.container;
  view.topRightContainer = topRight.container;
  view.bottomLeftContainer = bottomLeft.container;
  view.bottomRightContainer = &bottomRight;
  view.bottomCenterContainer = bottomCenter.container;
  view.btnConfigSpecific = topLeft.button;
  view.btnValidate = topRight.button;
  view.btnSwitchColor = bottomLeft.button;
  view.btnRecord = bottomCenter.button;
  view.btnShare = share.button;
  view.configSpecificImage = topLeft.image;
  view.switchColorImage = bottomLeft.image;
  view.shareImage = share.image;
  view.qrCode = Components::Assets::FindSprite(kQRCodePicture);
  view.logoSparvo = Components::Assets::FindSprite(kLogoPicture);
  view.logoSparvoTitle = Components::Assets::FindSprite(kTitlePicture);
});

// Gives null for a missing sprite and for a texture of another type. The pointer does not own the
// texture, so the view's sprite members have to outlive the overlays that use it.
const Engine::Texture2D* TextureOf(const std::shared_ptr<Engine::Sprite>& sprite) {
  return sprite ? dynamic_cast<const Engine::Texture2D*>(sprite->GetTexture().get()) : nullptr;
}

}  // namespace

// Needs the references set by the template. The device values come first because the overlay list
// copies them when it is built.
void GameCompleteView::Init() {
  const bool tablet = DeviceUtility::IsTablet();
  centerQRAndLogoPosYByDevice = tablet ? 0.06f : 0.1f;
  centerTitlePosYByDevice = tablet ? 0.935f : 0.85f;
  logoTitleScaleFactor = tablet ? 0.6f : 1.5f;
  logoTextureScaleFactor = tablet ? 0.55f : 1.2f;
  QRTextureScaleFactor = tablet ? 0.45f : 0.75f;

  // The QR code's texture stays null until SetColor picks the light or dark one. The order
  // matters: SetColor and QROverlayData take the front entry as the QR code.
  overlaysData = {
      {nullptr, 0.5f, centerQRAndLogoPosYByDevice, QRTextureScaleFactor},
      {TextureOf(logoSparvo), 0.5f, centerQRAndLogoPosYByDevice, logoTextureScaleFactor},
      {TextureOf(logoSparvoTitle), 0.5f, centerTitlePosYByDevice, logoTitleScaleFactor},
  };

  // Each handler looks at the delegate when pressed, so it may be set, replaced or cleared after
  // Init; without one a press does nothing.
  btnConfigSpecific->OnClick += [this] {
    if (basicButtonsDelegate) basicButtonsDelegate->ConfigSpecificButtonPressed();
  };
  btnValidate->OnClick += [this] {
    if (basicButtonsDelegate) basicButtonsDelegate->ValidateButtonPressed();
  };
  btnSwitchColor->OnClick += [this] {
    if (basicButtonsDelegate) basicButtonsDelegate->SwitchColorButtonPressed();
  };
  btnRecord->OnClick += [this] {
    if (basicButtonsDelegate) basicButtonsDelegate->RecordButtonPressed();
  };
  btnShare->OnClick += [this] {
    // The list is passed as it stands at the press, so it carries the QR texture chosen by the
    // latest SetColor.
    if (basicButtonsDelegate) basicButtonsDelegate->ShareButtonPressed(overlaysData);
  };

  // Taken before the button moves: afterwards Parent() would give the bottom right container, and
  // that one would be destroyed instead of the emptied one.
  Engine::Transform& shareContainer = *btnShare->GetTransform().Parent();
  btnShare->GetTransform().SetParent(bottomRightContainer.Get(), false);
  Engine::DestroyImmediate(&shareContainer.GetGameObject());
  btnRecord->GetGameObject().SetActive(false);

  UI::UIView::Init();
  SetLayout();
}

// Sets the corners' vertical places once, then derives the two ends of every slide. The four
// corners slide along x only; the bottom centre slides along y.
void GameCompleteView::SetLayout() {
  // The view covers its parent (the game screen's main view) at its own depth.
  UI::RectFrame& frame = RectFrame();
  Velmo::Components::TemplateBuilding::Fill(frame);
  // Read after the fill, so that x and y keep the filled placement and only the depth changes.
  const Engine::Vector3 at = frame.Position();
  frame.SetPosition({at.x, at.y, COMPLETE_VIEW_Z});

  const DeviceUtility::Inset inset = DeviceUtility::SafeAreaInset();
  // The margin is added to the safe area: an inset of 44 and a margin of 20 put the button 64
  // below the top edge.
  Extensions::MoveToTopMargin(*topLeftContainer, inset.top + buttonMargin);
  Extensions::MoveToTopMargin(*topRightContainer, inset.top + buttonMargin);
  Extensions::MoveToBottomMargin(*bottomLeftContainer, inset.bottom + buttonMargin);
  Extensions::MoveToBottomMargin(*bottomRightContainer, inset.bottom + buttonMargin);

  // Offsets point into the screen: positive from a left edge, negative from a right edge. With a
  // margin of 20 the left buttons rest at 20 and the right ones at -20.
  topLeftVisiblePositionX = buttonMargin;
  // Uses the container's real width, since SetConfig may give this button another size than
  // buttonSize.
  topLeftHiddenPositionX = -Extensions::Width(*topLeftContainer);
  topRightVisiblePositionX = -buttonMargin;
  topRightHiddenPositionX = buttonSize;
  bottomLeftVisiblePositionX = buttonMargin;
  switchColorHiddenPositionX = -buttonSize;
  bottomRightVisiblePositionX = -buttonMargin;
  bottomRightHiddenPositionX = buttonSize;
  bottomCenterVisiblePositionY = inset.bottom + buttonMargin;
  bottomCenterHiddenPositionY = -buttonSize;

  UI::UIView::SetLayout();
  // Must follow the positions above, as the hide reads them. It is dropped if a slide is running.
  Hide(false, nullptr);
}

void GameCompleteView::Show(bool animate, std::function<void()> callback) { SetVisibility(true, animate, std::move(callback)); }

void GameCompleteView::Hide(bool animate, std::function<void()> callback) { SetVisibility(false, animate, std::move(callback)); }

void GameCompleteView::Toggle(bool animate, std::function<void()> callback) {
  // While the screen is being recorded a hidden view stays hidden, and the callback is not run.
  if (isVisible) Hide(animate, std::move(callback));
  else if (!ScreenRecorder::Instance().IsRecording()) Show(animate, std::move(callback));
}

// Moves all five containers to one end of their slides. It does not check the current state:
// showing a visible view runs through again and still calls the callback.
void GameCompleteView::SetVisibility(bool show, bool animate, std::function<void()> callback) {
  if (isVisibilityChanging) return;
  isVisibilityChanging = true;
  const float topLeftX = show ? topLeftVisiblePositionX : topLeftHiddenPositionX;
  const float topRightX = show ? topRightVisiblePositionX : topRightHiddenPositionX;
  const float bottomLeftX = show ? bottomLeftVisiblePositionX : switchColorHiddenPositionX;
  const float bottomRightX = show ? bottomRightVisiblePositionX : bottomRightHiddenPositionX;
  const float bottomCenterY = show ? bottomCenterVisiblePositionY : bottomCenterHiddenPositionY;
  // The flags change before the callback runs, so the callback can itself start the next show or
  // hide. Until then isVisible holds the old state.
  auto done = [this, show, callback = std::move(callback)] {
    isVisibilityChanging = false;
    isVisible = show;
    if (show) Engine::Debug::Log("[GameCompleteView] shown");
    if (callback) callback();
  };
  // Without animation the callback runs before this method returns.
  if (!animate) {
    // Keeps y, which holds the safe area margin.
    const auto setX = [](UI::RectFrame& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); };
    setX(*topLeftContainer, topLeftX);
    setX(*topRightContainer, topRightX);
    setX(*bottomLeftContainer, bottomLeftX);
    setX(*bottomRightContainer, bottomRightX);
    bottomCenterContainer->SetAnchoredPosition({bottomCenterContainer->AnchoredPosition().x, bottomCenterY});
    done();
    return;
  }
  // Linked to the view's object, so that the completion, which uses this view, does not outlive
  // it.
  Engine::Tweening::NewSequence()
      .SetLink(GetGameObject())
      .Join(Engine::DOAnchorPosX(*topLeftContainer, topLeftX, animationDuration))
      .Join(Engine::DOAnchorPosX(*topRightContainer, topRightX, animationDuration))
      .Join(Engine::DOAnchorPosX(*bottomLeftContainer, bottomLeftX, animationDuration))
      .Join(Engine::DOAnchorPosX(*bottomRightContainer, bottomRightX, animationDuration))
      .Join(Engine::DOAnchorPosY(*bottomCenterContainer, bottomCenterY, animationDuration))
      .OnComplete(std::move(done));
}

// Call after Init, because the front entry must exist. The QR texture switches at once, while the
// icons take the configured time.
Engine::Sequence GameCompleteView::SetColor(Engine::Color color) {
  overlaysData.front().texture = ColorTheme::IsLight(color) ? DarkQRTexture() : TextureOf(qrCode);
  const MainConfig& config = Facade::mainConfig();
  const float duration = config.SparvoColorFadeDuration;
  // For a background of (0.9, 0.8, 0.2) the switch icon fades to (0.1, 0.2, 0.8). Alpha is 1
  // whatever the background's alpha.
  const Engine::Color inverted{1 - color.r, 1 - color.g, 1 - color.b, 1};
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetLink(GetGameObject())
      .Join(Engine::DOColor(*switchColorImage, inverted, duration).SetEase(config.SparvoFadeColorEase))
      .Join(Engine::DOColor(*shareImage, ColorTheme::ButtonColor(color), duration).SetEase(config.SparvoFadeColorEase));
  return sequence;
}

// Made on first use and then kept. The member owns the texture, and the overlay entry only points
// to it.
const Engine::Texture2D* GameCompleteView::DarkQRTexture() {
  if (darkQRTexture_) return darkQRTexture_.get();
  const Engine::Texture2D* source = TextureOf(qrCode);
  if (!source) return nullptr;
  // The sprite may cover just a part of its texture. The copy holds that part alone: with an area
  // starting at (64, 32), its pixel (0, 0) is read from (64, 32).
  const Engine::Rect area = qrCode->GetRect();
  const int width = static_cast<int>(area.width), height = static_cast<int>(area.height);
  const int left = static_cast<int>(area.x), bottom = static_cast<int>(area.y);
  darkQRTexture_ = Engine::Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Engine::Color32 pixel = source->GetPixel32(left + x, bottom + y);
      // Half-transparent edge pixels become solid too: alpha 128 turns into 255, while alpha 0 is
      // copied unchanged.
      darkQRTexture_->SetPixel32(x, y, pixel.a != 0 ? Engine::Color32{0, 0, 0, 255} : pixel);
    }
  darkQRTexture_->Apply();
  return darkQRTexture_.get();
}

// Call after Init, since SetLayout places this button with buttonMargin and would replace the
// margin set here.
void GameCompleteView::SetConfig(const GameCompleteViewConfig& config) {
  configSpecificImage->SetSprite(config.configButtonSprite);
  Extensions::SetSize(*topLeftContainer, config.configButtonSize);
  Extensions::MoveToTopMargin(*topLeftContainer, DeviceUtility::SafeAreaInset().top + config.configButtonMargin);
  // A larger button must hide entirely too.
  topLeftHiddenPositionX = -Extensions::Width(*topLeftContainer);
  // A visible button keeps its place and uses the new hidden position at its next hide; during a
  // slide the animation is in charge of x.
  if (!isVisible && !isVisibilityChanging)
    topLeftContainer->SetAnchoredPosition({topLeftHiddenPositionX, topLeftContainer->AnchoredPosition().y});
  shareImage->SetSprite(config.androidShareSprite);
}

}  // namespace Velmo::Sparvo
