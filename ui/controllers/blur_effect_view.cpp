/*
 * Builds a full-screen view that shows a blurred screenshot with a close cross in its top-left
 * corner, and fades both in and out. A template builder creates the image, container and button
 * and hands them to the view. Start then turns a screen capture into one small blurred texture, so
 * a capture from outside has to be handed over before it runs. Showing and hiding set
 * _isDisplayed, which both tap paths test before they call OnClick.
 */
#include "ui/controllers/blur_effect_view.h"

#include <algorithm>

#include "engine/core/templates.h"
#include "engine/render/screen_capture.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/better_button.h"
#include "ui/controllers/packaged_sprites.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {
namespace {

class BlurEffectViewParams : public Engine::EditorAsset {
 public:
  // Where the fades start.
  float imageAlpha = 0;
  float crossAlpha = 0;
  float blurSpread = 1;
  Engine::Color blurTint = Engine::Color::White();
  void Read(const Engine::AssetReader& r) override {
    r.Get("imageAlpha", imageAlpha);
    r.Get("crossAlpha", crossAlpha);
    r.Get("blurSpread", blurSpread);
    r.Get("blurTint", blurTint);
    r.RejectUnread();
  }
};

// Anchors on the parent's opposite corners with a zero size delta make the rect follow the
// parent's size; the same rect is returned so that calls can be nested.
Engine::UI::RectTransform& Stretched(Engine::UI::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

void BuildBlurEffectView(Engine::GameObject& root) {
  const auto params = LoadTemplateParams<BlurEffectViewParams>("BlurEffectView");
  Stretched(Engine::UI::RequireRectTransform(root));

  auto& blurObject = Engine::UI::CreateUIObject("Blur", &root.GetTransform());
  Stretched(Engine::UI::RequireRectTransform(blurObject));
  auto& image = blurObject.AddComponent<Engine::UI::RawImage>();
  image.SetColor({1, 1, 1, params->imageAlpha});

  auto& container = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("TopLeft", &root.GetTransform()));
  // Both anchors sit on the parent's top-left corner, so the size delta is the actual size, 28 by
  // 28 until SetCrossData changes it.
  container.SetAnchorMin({0, 1});
  container.SetAnchorMax({0, 1});
  container.SetPivot({0, 1});
  container.SetSizeDelta({BlurEffectView::DefaultCrossSize, BlurEffectView::DefaultCrossSize});

  auto& buttonObject = Engine::UI::CreateUIObject("CloseButton", &container);
  buttonObject.SetActive(false);  // the button reads its fields when it wakes
  Stretched(Engine::UI::RequireRectTransform(buttonObject));
  auto& cross = buttonObject.AddComponent<Engine::UI::Image>();
  cross.SetPreserveAspect(true);
  cross.SetColor({BlurEffectView::DefaultCrossColor.r, BlurEffectView::DefaultCrossColor.g,
                  BlurEffectView::DefaultCrossColor.b, params->crossAlpha});
  auto& button = buttonObject.AddComponent<BetterButton>();
  button.SetTargetGraphic(&cross);
  buttonObject.SetActive(true);

  auto& view = root.AddComponent<BlurEffectView>();
  // The view reaches its parts only through these references and skips a part whose reference is
  // null.
  view._image = &image;
  view._topLeftContainerRectFrame = &container;
  view._closableButton = &button;
  view._blurMaterial.SetSpread(params->blurSpread);
  view._blurMaterial.SetTint(params->blurTint);
}

const Engine::TemplateRegistration kTemplate("BlurEffectView", BuildBlurEffectView);

}  // namespace

// OnClick is looked up at the moment of the tap, so it may be assigned after Init. The handler
// tests self first so that it touches no member once the view is gone.
void BlurEffectView::Init() {
  UIView::Init();
  if (!_closableButton) return;
  Engine::Ref<BlurEffectView> self(this);
  _closableButton->OnClick.Subscribe([self] {
    if (self && self->_iconActive && self->_isDisplayed && self->OnClick) self->OnClick();
  });
}

// Null without a button, and also when the button's target graphic is not an Image, so callers
// have to cope with null.
Engine::UI::Image* BlurEffectView::CrossImage() const {
  if (!_closableButton) return nullptr;
  return dynamic_cast<Engine::UI::Image*>(_closableButton->TargetGraphic());
}

void BlurEffectView::SetCrossData(const std::string& crossSpriteName, Engine::Vector2 crossSize,
                                  Engine::Vector2 crossOffset, Engine::Color crossColor) {
  if (Engine::UI::Image* cross = CrossImage()) {
    cross->SetSprite(PackagedSprites::Load(crossSpriteName));
    cross->SetColor(crossColor);
  }
  if (Velmo::UI::RectFrame* container = _topLeftContainerRectFrame.Get()) {
    Extensions::SetSize(*container, crossSize);
    // Only the top margin takes the safe-area inset: an offset of 21 under an inset of 44 puts the
    // edge 65 below the top, while the left offset is used as it is.
    Extensions::MoveToTopMargin(*container, crossOffset.y + Utility::DeviceUtility::SafeAreaInset().top);
    Extensions::MoveToLeftMargin(*container, crossOffset.x);
  }
}

// DOShow fades the cross in only if _iconActive is already set, so call this before it.
void BlurEffectView::SetClosable(bool backgroundActive, bool iconActive) {
  _backgroundActive = backgroundActive;
  _iconActive = iconActive;
  if (_closableButton) _closableButton->GetGameObject().SetActive(iconActive);
}

// Taps stay ignored during the fade, since _isDisplayed turns true only on completion, just before
// the callback. If the view is gone by then, the flag is skipped but the callback still runs.
Engine::Sequence BlurEffectView::DOShow(float duration, std::function<void()> callback) {
  Engine::Ref<BlurEffectView> self(this);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("BlurEffectViewDoShow").SetLink(GetGameObject());
  if (_iconActive)
    if (Engine::UI::Image* cross = CrossImage()) sequence.Join(Engine::DOFade(*cross, 1, duration));
  if (_image) sequence.Join(Engine::DOFade(*_image, 1, duration).SetEase(Engine::Ease::Linear));
  sequence.OnComplete([self, callback = std::move(callback)] {
    if (self) self->_isDisplayed = true;
    if (callback) callback();
  });
  return sequence;
}

// The flag drops before the fade begins, so a tap on the fading view does nothing. The cross is
// faded whatever _iconActive says.
Engine::Sequence BlurEffectView::DOHide(float duration, std::function<void()> callback) {
  _isDisplayed = false;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("BlurEffectViewDoHide").SetLink(GetGameObject());
  if (Engine::UI::Image* cross = CrossImage())
    sequence.Join(Engine::DOFade(*cross, 0, duration).SetEase(Engine::Ease::InCubic));
  if (_image) sequence.Join(Engine::DOFade(*_image, 0, duration).SetEase(Engine::Ease::InCubic));
  sequence.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
  return sequence;
}

namespace {
// Accepts null, which lets Show and Hide pass a missing cross or image without a test; red, green
// and blue are kept.
void SetAlpha(Engine::UI::Graphic* graphic, float alpha) {
  if (!graphic) return;
  Engine::Color c = graphic->Color();
  c.a = alpha;
  graphic->SetColor(c);
}
}  // namespace

// The callback runs before Show returns and already sees the view as displayed.
void BlurEffectView::Show(std::function<void()> callback) {
  SetAlpha(CrossImage(), 1);
  SetAlpha(_image.Get(), 1);
  _isDisplayed = true;
  if (callback) callback();
}

void BlurEffectView::Hide(std::function<void()> callback) {
  SetAlpha(CrossImage(), 0);
  SetAlpha(_image.Get(), 0);
  _isDisplayed = false;
  if (callback) callback();
}

// GenerateBlur uses the capture once, in Start, and then lets go of it; a texture handed over
// later is not blurred.
void BlurEffectView::SetBackgroundCaptureForBlur(std::shared_ptr<Engine::Texture2D> texture) {
  _backgroundCapture = std::move(texture);
}

void BlurEffectView::SetImageRaycastTarget(bool enabled) {
  if (_image) _image->SetRaycastTarget(enabled);
}

std::shared_ptr<Engine::Texture2D> BlurEffectView::CaptureBackgroundForBlur() {
  return Engine::Render::ScreenCapture::Capture();
}

// Tested apart from _iconActive, so the background can be closable without the cross, and the
// cross without the background.
void BlurEffectView::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
  if (_backgroundActive && _isDisplayed && OnClick) OnClick();
}

void BlurEffectView::Start() { GenerateBlur(); }

void BlurEffectView::GenerateBlur() {
  if (!_backgroundCapture) _backgroundCapture = CaptureBackgroundForBlur();
  // With no capture to be had, the image keeps the texture it has and _finalBlur stays null.
  if (!_backgroundCapture) return;
  // A shift by 3 divides by 8 and rounds down: 1170 becomes 146. A side under 8 would become 0,
  // hence the minimum of 1.
  const int width = std::max(1, _backgroundCapture->Width() >> kDownsampleShift);
  const int height = std::max(1, _backgroundCapture->Height() >> kDownsampleShift);
  Engine::Texture2D a(width, height), b(width, height);
  using Engine::Render::BlurMaterial;
  // Each pass reads one texture and writes the other. Horizontal passes end in a and vertical ones
  // in b, so after three rounds the result is in b, which the final pass reads; an added or
  // dropped pass must keep that in step.
  _blurMaterial.Blit(*_backgroundCapture, a, BlurMaterial::kHorizontalPass);
  _blurMaterial.Blit(a, b, BlurMaterial::kVerticalPass);
  _blurMaterial.Blit(b, a, BlurMaterial::kHorizontalPass);
  _blurMaterial.Blit(a, b, BlurMaterial::kVerticalPass);
  _blurMaterial.Blit(b, a, BlurMaterial::kHorizontalPass);
  _blurMaterial.Blit(a, b, BlurMaterial::kVerticalPass);
  _finalBlur = Engine::Texture2D::Create(width, height);
  _finalBlur->SetName("BlurEffectViewBlur");
  // The small texture is stretched over the whole view, and bilinear filtering smooths the
  // enlarged pixels.
  _finalBlur->SetFilterMode(Engine::FilterMode::Bilinear);
  _blurMaterial.Blit(b, *_finalBlur, BlurMaterial::kFinalPass);
  _finalBlur->Apply();
  if (_image) {
    _image->SetTexture(_finalBlur);
    _image->SetUVRect({0, 0, 1, 1});  // textures count rows from the bottom on every device
  }
  // Drops this view's hold on the full-size capture; only the small result is needed from here on.
  _backgroundCapture.reset();
}

// The image lets go of the texture before the view drops its own reference, and the base class
// cleans up last.
void BlurEffectView::OnDestroy() {
  _backgroundCapture.reset();
  if (_image) _image->SetTexture(nullptr);
  _finalBlur.reset();
  UIView::OnDestroy();
}

}  // namespace Velmo::UI
