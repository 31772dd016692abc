/*
 * Builds the main button's object tree and drives its look, layout and touches. Init hooks the
 * inner button's events and applies texts, colours and sprites; SetLayout sizes everything from
 * the button box's height, so the box must be sized before its icon, label and bubble. Touch
 * events start tweens held in three slots, which move only when Update steps them. Runtime
 * parameters override themed values, which in turn are looked up with the configured ones as
 * fallback.
 */
#include "ui_components/controls/velmo_button_t.h"

#include "engine/core/templates.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/theming/customize_id.h"
#include "ui/tween/velmo_tweens.h"
#include "ui/typed_views/text_size_calculator.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::CustomizeId;
using UI::Extensions;
using IconPosition = ParamViewVelmoButtonT_Icon::IconPosition;

// Wide enough in practice not to constrain a one-line label, so the measured width reflects the
// text and not the current box.
constexpr float kMeasureWidth = 10000;

// PaddingContainer > ButtonContainer > Button (the pill and the touches) > Content (label and
// icon); the bubble sits on the button box's top-right corner.
void BuildVelmoButtonT(Engine::GameObject& root) {
  using namespace TemplateBuilding;
  // The tree is built inactive and switched on at the end, once the view's references are set, so
  // it does not come alive half wired.
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta({240, 64});
  auto& view = root.AddComponent<VelmoButtonT>();
  auto& padding = Child(root.GetTransform(), "PaddingContainer");
  auto& box = Child(padding, "ButtonContainer");
  auto& buttonRect = Stretched(box, "Button");
  Engine::GameObject& buttonObject = buttonRect.GetGameObject();
  auto& image = buttonObject.AddComponent<Engine::UI::Image>();
  auto& oblong = buttonObject.AddComponent<UI::Oblong>();
  oblong.SetImage(&image);
  auto& button = buttonObject.AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&image);
  // The view animates the press itself in Animate; the button's own scaling would add a second
  // effect.
  button.scaleOnTouch = false;
  auto& content = Stretched(buttonRect, "Content");
  auto& group = content.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  // Label and icon lie over the button, so they must let touches through to it.
  group.SetBlocksRaycasts(false);
  auto& label = AddLabel(At(content, "Label", {0, 0.5f}, {100, 30}).GetGameObject(), 40, Engine::Color::Black());
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(6);
  label.SetFontSizeMax(80);
  auto& icon = AddImage(At(content, "Icon", {0, 0.5f}, {30, 30}).GetGameObject(), nullptr, Engine::Color::White(), true);
  Engine::GameObject& bullet = Engine::Templates::Instantiate("BulletWithIcon", &box);
  auto& bulletRect = Engine::UI::RequireRectTransform(bullet);
  bulletRect.SetAnchorMin({1, 1});
  bulletRect.SetAnchorMax({1, 1});
  bulletRect.SetPivot({0.5f, 0.5f});
  // With a centred pivot on the box's top-right corner, the bubble's centre sits 6 units left of
  // and 6 below that corner.
  bulletRect.SetAnchoredPosition({-6, -6});

  view._paddingContainer = &padding;
  view._buttonContainer = &box;
  view._contentContainer = &content;
  view._button = &button;
  view._oblong = &oblong;
  view._oblongImage = &image;
  view._contentCanvasGroup = &group;
  view._text = &label;
  view._bullet = bullet.GetComponent<BulletWithIcon>();
  view._icon = &icon;
  root.SetActive(true);
}

const Engine::TemplateRegistration kTemplate("VelmoButtonT", BuildVelmoButtonT);

// Anchors and pivot share the middle of one side, so the zero position puts the rect flush against
// that side and vertically centred.
void PlaceAtSide(UI::RectFrame& rect, bool right) {
  const Engine::Vector2 point{right ? 1.0f : 0.0f, 0.5f};
  rect.SetAnchorMin(point);
  rect.SetAnchorMax(point);
  rect.SetPivot(point);
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace

// The Has checks ask whether the template part and its parameters exist; the Visible checks also
// honour the runtime hide flags. Layout relies on the difference, since a hidden icon is still
// sized and counted.
bool VelmoButtonT::HasIcon() const { return _icon && Params()->Icon; }
bool VelmoButtonT::IsIconVisible() const { return HasIcon() && !DynamicParams()->HideIcon; }
bool VelmoButtonT::HasBullet() const { return _bullet && Params()->Bullet; }
bool VelmoButtonT::IsBulletVisible() const { return HasBullet() && !DynamicParams()->HideBullet; }
float VelmoButtonT::H() const { return _buttonContainer ? Extensions::Height(*_buttonContainer) : 0; }
// The gap above the icon plus a share of the height: with H 64, an icon of 32 and a MarginRatio of
// 0.1 this is 16 + 6.4 = 22.4. It reads the icon's current height, so the icon must be sized
// first.
float VelmoButtonT::IconExternMargin() const {
  if (!Params()->Icon) return 0;
  const float iconHeight = _icon ? Extensions::Height(_icon->GetRectTransform()) : 0;
  return (H() - iconHeight) * 0.5f + H() * Params()->Icon->MarginRatio;
}
float VelmoButtonT::IconInternMargin() const { return Params()->Icon ? H() * Params()->Icon->TextMarginRatio : 0; }

void VelmoButtonT::Init() {
  UIView::Init();
  const ParamViewVelmoButtonT& p = *Params();
  const DynamicParamVelmoButtonT& d = *DynamicParams();
  // The callbacks hold a reference that they test before use, so an event arriving after the view
  // is gone does nothing.
  Engine::Ref<VelmoButtonT> self(this);
  _button->OnDown += [self] {
    if (self) self->OnDown();
  };
  _button->OnUp += [self] {
    if (self) self->OnUp();
  };
  _button->OnClick += [self] {
    if (self) self->OnClick();
  };
  _button->SetMinimumTouchSize(p.Config.MinTouchSize);
  // Kept for SetLayout, which would otherwise align the box with the centred default.
  _alignmentData = UI::UIUtils::AlignmentAnchorAndPivot::FromAlignment(p.Alignment);

  const auto themedColor = [&](Engine::Color fallback, const char* property) {
    return CustomizeId::GetColor(this, p.CustomizeId, CustomizeIdFallback, fallback, property);
  };
  _text->SetText(d.ButtonText ? *d.ButtonText : Loc::LocalisationPackageExtensions::Localized(p.TextLocKey));
  Loc::LocalisationPackageExtensions::SetFontStyle(
      *_text, CustomizeId::GetString(this, p.CustomizeId, CustomizeIdFallback, p.TextFontStyle, "fontStyle"));
  _text->SetColor(d.TextColor ? *d.TextColor : themedColor(p.ButtonTextColor, "text"));
  _oblong->SetTopColor(d.TopColor ? *d.TopColor : themedColor(p.ButtonTopColor, "oblongTop"));
  _oblong->SetBottomColor(d.BottomColor ? *d.BottomColor : themedColor(p.ButtonBottomColor, "oblongBottom"));

  if (_icon) _icon->GetGameObject().SetActive(IsIconVisible());
  // This tests HasIcon and not visibility, so a hidden icon is still fully set up.
  if (HasIcon()) {
    _icon->SetSprite(CustomizeId::GetSprite(this, p.CustomizeId, CustomizeIdFallback, p.Icon->Sprite, "icon"));
    _icon->SetColor(themedColor(p.Icon->Color, "icon"));
    _icon->SetPreserveAspect(true);
  }
  // A bubble hidden at run time stays active and is hidden through Hide instead, which lets
  // EnableBullet show it later.
  if (_bullet) _bullet->GetGameObject().SetActive(HasBullet());
  if (HasBullet()) {
    if (IsBulletVisible())
      _bullet->Show();
    else
      _bullet->Hide();
    _bullet->SetToIconMode();
  }
}

void VelmoButtonT::SetLayout() {
  const ParamViewVelmoButtonT& p = *Params();
  // 1. Padding.
  UI::RectFrame& padding = *_paddingContainer;
  UI::UIUtils::AlignmentAnchorAndPivot::ApplyTo(padding, UI::UIUtils::Alignment::TopLeft);
  p.Padding.ApplyPaddingToSize(RectFrame(), padding);
  Extensions::MoveToTopMargin(padding, p.Padding.Top());
  Extensions::MoveToLeftMargin(padding, p.Padding.Left());
  // 2. Alignment.
  _alignmentData.ApplyTo(*_buttonContainer);
  // 3. Button size.
  Extensions::SetSize(*_buttonContainer, p.ButtonWidth.GetSize(Extensions::Width(padding)),
                      p.ButtonHeight.GetSize(Extensions::Height(padding)));
  // Read only after the box has its size, as the icon, label and bubble are all ratios of it.
  const float h = H();
  // 4. Icon.
  if (HasIcon()) {
    UI::RectFrame& icon = _icon->GetRectTransform();
    const bool right = p.Icon->Position == IconPosition::Right;
    PlaceAtSide(icon, right);
    // The size must be set before the margin, because IconExternMargin reads the icon's height.
    Extensions::SetSize(icon, h * p.Icon->SizeRatio, h * p.Icon->SizeRatio);
    if (right)
      Extensions::MoveToRightMargin(icon, IconExternMargin());
    else
      Extensions::MoveToLeftMargin(icon, IconExternMargin());
  }
  // 5. Label.
  Extensions::SetHeight(_text->GetRectTransform(), h * p.Config.TextSizeRatio);
  const float preferred = Components::TextSizeCalculator::Instance().GetPreferredWidth(*_text, kMeasureWidth);
  LayOutLabel(preferred);
  // 6. Adapt width.
  if (p.AdaptToTextWidth) {
    const float m = h * p.Config.TextHorizontalMarginRatio;
    // With a text margin of 20, a text of 100, an icon of 32 and icon margins of 22 and 6, the
    // need is 180: a box of 240 shrinks to 180, one of 160 stays. Without an icon the same text
    // needs 140.
    const float needed = HasIcon() ? m + preferred + Extensions::Width(_icon->GetRectTransform()) +
                                         IconExternMargin() + IconInternMargin()
                                   : preferred + 2 * m;
    if (needed < Extensions::Width(*_buttonContainer)) {
      Extensions::SetWidth(*_buttonContainer, needed);
      // The label was placed for the wider box and has to be fitted again to the new width.
      LayOutLabel(preferred);
    }
  }
  // 7. Bubble.
  if (IsBulletVisible()) Extensions::SetSize(Engine::UI::RequireRectTransform(_bullet->GetGameObject()), h * p.Bullet->SizeRatio, h * p.Bullet->SizeRatio);
  UIView::SetLayout();
}

void VelmoButtonT::LayOutLabel(float preferredWidth) {
  const ParamViewVelmoButtonT& p = *Params();
  const float h = H(), w = Extensions::Width(*_buttonContainer);
  const float m = h * p.Config.TextHorizontalMarginRatio;
  UI::RectFrame& label = _text->GetRectTransform();
  const bool iconRight = IsIconVisible() && p.Icon->Position == IconPosition::Right;
  PlaceAtSide(label, iconRight);
  if (!IsIconVisible()) {
    Extensions::MoveToLeftMargin(label, m);
    Extensions::ExpandToRightMargin(label, m);
    return;
  }
  UI::RectFrame& icon = _icon->GetRectTransform();
  const float e = IconInternMargin() + IconExternMargin() + Extensions::Width(icon);
  // Keeping E on both sides centres the label in the box. With w 240, M 20 and E 60 the limit is
  // 120: a text of 100 gets 60 on each side, while one of 130 keeps 60 beside the icon and only 20
  // opposite, leaving it 160.
  const bool tooWide = preferredWidth >= w - 2 * std::max(m, e);
  if (iconRight) {
    Extensions::MoveLeft(label, icon, IconInternMargin());
    Extensions::ExpandToLeftMargin(label, tooWide ? m : e);
  } else {
    Extensions::MoveRight(label, icon, IconInternMargin());
    Extensions::ExpandToRightMargin(label, tooWide ? m : e);
  }
}

void VelmoButtonT::SetInteractable(bool interactable, bool skipAnimations) {
  _button->SetInteractable(interactable);
  SetGrayed(!interactable, skipAnimations);
}

// Changes only the look, so a button can be grayed and still take taps; SetInteractable couples
// the two.
void VelmoButtonT::SetGrayed(bool grayed, bool skipAnimations) {
  const float target = grayed ? Params()->GrayedAlpha : 1;
  // A running fade is stopped even when animations are skipped, or its next step would overwrite
  // the alpha set here.
  UI::VelmoTween::Kill(_contentFadeAnimation, false);
  if (skipAnimations)
    _contentCanvasGroup->SetAlpha(target);
  else
    UI::VelmoTween_AnimFadeCanvasGroup::Create(_contentFadeAnimation, target, *_contentCanvasGroup, GrayedDuration,
                                               nullptr, UI::VelmoEases::Ease::Linear);
}

void VelmoButtonT::SetText(std::string text) {
  _text->SetText(std::move(text));
  // SetLayout starts again from the configured width, so a longer text can widen a box that an
  // earlier, shorter one had shrunk.
  if (Params()->AdaptToTextWidth) SetLayout();
}

void VelmoButtonT::EnableBullet(bool enable) {
  if (!_bullet) return;
  if (enable)
    _bullet->Show();
  else
    _bullet->Hide();
}

Engine::GameObject* VelmoButtonT::GetMaskClickTarget() const { return _button ? &_button->GetGameObject() : nullptr; }
// Without a button the result is a default rectangle, so callers get a value in either case.
Engine::Rect VelmoButtonT::GetFocusRect() const {
  return _button ? UI::RectExtensions::GetWorldRect(_button->GetRectTransform()) : Engine::Rect{};
}

// Press and release share these slots, so a quick release replaces the press still running instead
// of competing with it. The scale goes to the content and the colour to the pill's image, which
// keeps its own size.
void VelmoButtonT::Animate(Engine::Vector3 scale, Engine::Color color, float duration) {
  UI::VelmoTween::Kill(_contentScaleAnimation, false);
  UI::VelmoTween::Kill(_buttonColorAnimation, false);
  UI::VelmoTween_AnimRtScale::Create(_contentScaleAnimation, *_contentContainer, scale, duration, nullptr,
                                     UI::VelmoEases::Ease::BackOut);
  UI::VelmoTween_AnimImageColor::Create(_buttonColorAnimation, color, *_oblongImage, duration, nullptr,
                                        UI::VelmoEases::Ease::BackOut);
}

void VelmoButtonT::OnDown() { Animate(OnPressScale, OnPressColor, OnPressDuration); }
void VelmoButtonT::OnUp() { Animate(OnReleaseScale, OnReleaseColor, OnReleaseDuration); }

void VelmoButtonT::OnClick() {
  if (!Params()->OnClickAudioID.empty()) Audio::AudioManager::Play(Params()->OnClickAudioID, 0, 1);
  // The handler is optional and is called last; nothing of the view is used after it returns.
  if (IVelmoButtonTEvents* handler = EventsHandler()) handler->OnButtonClick(*this);
}

// The slots advance only here, so without this call a press or a fade would start and never
// progress.
void VelmoButtonT::Update() {
  UI::VelmoTween::Update(_contentScaleAnimation);
  UI::VelmoTween::Update(_buttonColorAnimation);
  UI::VelmoTween::Update(_contentFadeAnimation);
}

}  // namespace Velmo::Components
