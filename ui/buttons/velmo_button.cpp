/*
 * Keeps a button's label, icon, ring and two-colour shape in step with its settings. The text,
 * icon option, adaptation and size setters raise graphicsOutdated; LateUpdate clears it and runs
 * UpdateLayout, which may first fit the button to its text and then sizes the parts from the
 * resulting height. Colours go straight to the parts and need no layout. Presses run through one
 * replaceable tween, and the loading fades share an id so that a new change can kill the running
 * one.
 */
#include "ui/buttons/velmo_button.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "ui/buttons/button_templates.h"
#include "ui/layout/extensions.h"

namespace Velmo::UI {

namespace {

const Engine::TemplateRegistration kTemplate("VelmoButton", ButtonTemplates::BuildVelmoButton);

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

}  // namespace

// With the default ratios a height of 50 gives side margin 25, text height 31.5, icon margin 5,
// icon gap 12.5, icon size 40 and ring height 25. The values are listed in the field order of
// Sizes, so the two must change together.
VelmoButton::Sizes VelmoButton::GetSizes(float h) const {
  return {h * 0.5f,
          (1 - 2 * RelativeHeightPadding) * h,
          ExternIconPaddingRatio * h * ExternIconMarginModifier,
          InternIconPaddingRatio * h,
          (1 - 2 * ExternIconPaddingRatio) * h,
          h * 0.5f};
}

void VelmoButton::SetIconOption(IconOption option) {
  if (iconOption == option) return;
  iconOption = option;
  graphicsOutdated = true;
}

void VelmoButton::SetButtonAdaptation(ButtonAdaptation adaptation) {
  if (buttonAdaptation == adaptation) return;
  buttonAdaptation = adaptation;
  graphicsOutdated = true;
}

const std::string& VelmoButton::Text() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string empty;
  return label ? label->Text() : empty;
}

void VelmoButton::SetText(std::string text) {
  if (label) label->SetText(std::move(text));
  graphicsOutdated = true;
}

Engine::Color VelmoButton::TextColor() const { return label ? label->Color() : Engine::Color::White(); }

void VelmoButton::SetTextColor(Engine::Color color) {
  if (label) label->SetColor(color);
}

Engine::Color VelmoButton::TopColor() const { return oblong ? oblong->TopColor() : Engine::Color::White(); }

void VelmoButton::SetTopColor(Engine::Color color) {
  if (oblong) oblong->SetTopColor(color);
}

Engine::Color VelmoButton::BottomColor() const { return oblong ? oblong->BottomColor() : Engine::Color::Black(); }

void VelmoButton::SetBottomColor(Engine::Color color) {
  if (oblong) oblong->SetBottomColor(color);
}

void VelmoButton::SetColor(Engine::Color color) {
  SetBottomColor(color);
  SetTopColor(color);
}

void VelmoButton::SetButtonMaxSize(Engine::Vector2 size) {
  buttonMaxSize = size;
  graphicsOutdated = true;
}

void VelmoButton::SetPreferredFontSize(float size) {
  preferredFontSize = size;
  graphicsOutdated = true;
}

void VelmoButton::ForceLayoutRebuild(bool immediate) {
  if (!immediate) {
    graphicsOutdated = true;
    return;
  }
  graphicsOutdated = false;
  UpdateLayout();
}

void VelmoButton::SetStyle(const ButtonStyleData& style) {
  if (label) label->SetText(style.Text);
  graphicsOutdated = true;
  SetTopColor(style.TopGradient);
  SetBottomColor(style.BottomGradient);
  const Engine::Color c = style.TextColor;
  // A text colour with all four channels at zero counts as not set and becomes white. Opaque black
  // (0, 0, 0, 1) sums to 1 and is kept.
  const bool none = c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
  SetTextColor(none ? Engine::Color::White() : c);
  SetIconOption(style.IconActive ? IconOption::Left : IconOption::None);
  if (style.Icon) SetIconSprite(style.Icon);
}

void VelmoButton::SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
  if (icon) icon->SetSprite(std::move(sprite));
}

void VelmoButton::SetGradient(Engine::Color top, Engine::Color bottom) {
  SetTopColor(top);
  SetBottomColor(bottom);
}

void VelmoButton::Init() {
  OnClick += [this] { OnClickCallback(); };
  if (label) label->SetEnableAutoSizing(true);
  DisplayLoader(false);
  if (loadingRing) {
    loadingRing->SetProgressDuration(1);
    loadingRing->SetAtLeastOneCycle(true);
  }
}

void VelmoButton::OnClickCallback() {
  if (!IsInteractable()) return;
  Velmo::Utility::DeviceUtility::PlayHapticFeedback(Velmo::Utility::DeviceUtility::HapticBehavior::Down);
  if (SoundPlayer) PlaySound();
}

void VelmoButton::PlaySound() { Velmo::Audio::AudioManager::Play(OnClickAudioID, 0, 1); }

void VelmoButton::TriggerClick() {
  // While the ring animates OnClick is not raised here, so its handlers, with their sound and
  // haptic, do not run.
  if (loadingRing && loadingRing->IsAnimating())
    TriggerCancelClick();
  else
    OnClick();
}

void VelmoButton::AnimatePressButton() {
  Animate(OnPressScale, OnPressColor, OnPressDuration, true);
}

void VelmoButton::AnimateReleaseButton() {
  Animate(OnReleaseScale, OnReleaseColor, OnReleaseDuration, false);
}

void VelmoButton::Animate(Engine::Vector3 scale, Engine::Color color, float duration, bool pressing) {
  // The old tween is killed before the current scale and colour are read, so a release in
  // mid-press starts from where the press had got to and no second tween writes the same values.
  pressTween_.Kill();
  Engine::Ref<RectFrame> rect = animatedRectFrame;
  if (!rect) return;
  Engine::Ref<Engine::UI::Graphic> graphic = TargetGraphic();
  const Engine::Vector3 fromScale = rect->LocalScale();
  const Engine::Color fromColor = graphic ? graphic->Color() : color;
  if (pressing) AdjustPaddingForScale(scale.x, scale.y);
  pressTween_ = Engine::Tweening::Float(0, 1, duration,
                                        [rect, graphic, fromScale, fromColor, scale, color](float value) {
                                          // OutBack runs past 1 before it settles; the clamp holds
                                          // scale and colour at their targets. Halfway through a
                                          // press from scale 1, x is 0.97.
                                          const float v = Engine::Mathf::Clamp01(value);
                                          if (rect) rect->SetLocalScale(Engine::Vector3::Lerp(fromScale, scale, v));
                                          if (graphic) graphic->SetColor(Engine::Color::LerpUnclamped(fromColor, color, v));
                                        })
                    .SetEase(Engine::Ease::OutBack)
                    .SetLink(rect->GetGameObject())
                    .SetId(kScalingTweenId)
                    .SetTarget(*rect);
  if (!pressing) AdjustPaddingForScale(scale.x, scale.y);
}

void VelmoButton::StartLoading() {
  if (!loadingRing) return;
  loadingRing->Reset();
  loadingRing->StartAnimation();
  ShowLoaderAnimation();
}

void VelmoButton::StopLoading(std::function<void()> callback) {
  if (!loadingRing) return;
  Engine::Ref<VelmoButton> self = this;
  // The ring may end after the button is gone, so the button is tested first, while the caller's
  // callback runs either way. The handler is set before SetAsFinished so that it is in place when
  // the ring ends.
  loadingRing->SetEndAnimationCallback([self, callback = std::move(callback)] {
    if (self) self->DisplayLoader(false);
    if (callback) callback();
  });
  loadingRing->SetAsFinished();
}

void VelmoButton::SetContentAlpha(float alpha) {
  if (label) {
    Engine::Color c = label->Color();
    c.a = alpha;
    label->SetColor(c);
  }
  if (icon) {
    Engine::Color c = icon->Color();
    c.a = alpha;
    icon->SetColor(c);
  }
}

void VelmoButton::DisplayLoader(bool display) {
  // A fade still running would go on writing its alphas over the ones set below.
  if (loadingRing) Engine::Tweening::KillTarget(*loadingRing, kLoaderFadeId);
  SetContentAlpha(display ? 0.0f : 1.0f);
  if (loadingRing && loadingRing->CanvasGroup()) loadingRing->CanvasGroup()->SetAlpha(display ? 1.0f : 0.0f);
}

Engine::Sequence VelmoButton::ShowLoaderAnimation() {
  if (!loadingRing) return {};
  Engine::Tweening::KillTarget(*loadingRing, kLoaderFadeId);
  const float half = SwitchToLoadingAnimationTime / 2;
  Engine::Sequence sequence =
      Engine::Tweening::NewSequence().SetTarget(*loadingRing).SetLink(*loadingRing).SetId(kLoaderFadeId);
  // Label and icon fade out together in the first 0.1 s; the appended ring fade takes the second
  // 0.1 s.
  if (label) sequence.Join(Engine::DOFade(*label, 0, half));
  if (icon) sequence.Join(Engine::DOFade(*icon, 0, half));
  if (loadingRing->CanvasGroup()) sequence.Append(Engine::DOFade(*loadingRing->CanvasGroup(), 1, half));
  return sequence;
}

Engine::Sequence VelmoButton::HideLoaderAnimation() {
  if (!loadingRing) return {};
  Engine::Tweening::KillTarget(*loadingRing, kLoaderFadeId);
  const float half = SwitchToLoadingAnimationTime / 2;
  Engine::Sequence sequence =
      Engine::Tweening::NewSequence().SetTarget(*loadingRing).SetLink(*loadingRing).SetId(kLoaderFadeId);
  if (loadingRing->CanvasGroup()) sequence.Append(Engine::DOFade(*loadingRing->CanvasGroup(), 0, half));
  if (label) sequence.Append(Engine::DOFade(*label, 1, half));
  if (icon) {
    // With a label the icon joins its fade. Without one it is appended, since a Join would run it
    // alongside the ring's fade-out.
    if (label)
      sequence.Join(Engine::DOFade(*icon, 1, half));
    else
      sequence.Append(Engine::DOFade(*icon, 1, half));
  }
  return sequence;
}

void VelmoButton::LateUpdate() {
  if (!graphicsOutdated) return;
  graphicsOutdated = false;
  UpdateLayout();
}

void VelmoButton::OnRectTransformDimensionsChange() {
  // The layout pass's own resizing asks for no second pass.
  if (!layingOut_) graphicsOutdated = true;
}

void VelmoButton::UpdateLayout() {
  // The destructor clears the flag on every way out, the early return included; if it stayed set,
  // OnRectTransformDimensionsChange would ignore later resizes.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(layingOut_);

  // Has to come before the size is read: it changes the button's width and height, from which
  // everything below is derived.
  if (buttonAdaptation != ButtonAdaptation::None) AdaptButtonSizeToText();
  const Engine::Vector2 size = Extensions::Size(GetRectFrame());
  const float w = size.x, h = size.y;
  const Sizes s = GetSizes(h);
  if (h < 0 || w < 0) {
    Engine::Debug::LogWarning("Button size should not be negative", this);
    return;
  }

  RectFrame* labelRect = label ? &label->GetRectTransform() : nullptr;
  if (label) {
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMax(s.textHeight);
    Extensions::SetHeight(*labelRect, s.textHeight);
    label->SetFontSizeMin(0);
  }
  if (loadingRing) {
    RectFrame& ring = loadingRing->GetRectFrame() ? *loadingRing->GetRectFrame() : loadingRing->GetRectTransform();
    Extensions::SetHeight(ring, s.ringHeight);
    Extensions::SetLeftMargin(ring, 0);
    Extensions::SetRightMargin(ring, 0);
  }

  const bool withIcon = iconOption != IconOption::None && icon;
  if (icon) icon->SetEnabled(iconOption != IconOption::None);
  if (withIcon) {
    RectFrame& iconRect = icon->GetRectTransform();
    Extensions::SetSize(iconRect, s.iconSize, s.iconSize);
    // With no text the icon is centred, whichever side was chosen.
    if (Text().empty()) {
      Extensions::SetXPivotAndAnchors(iconRect, 0.5f);
      iconRect.SetAnchoredPosition({0, 0});
    } else if (iconOption == IconOption::Left) {
      Extensions::SetXPivotAndAnchors(iconRect, 0);
      Extensions::SetLeftMargin(iconRect, s.iconMargin);
    } else {
      Extensions::SetXPivotAndAnchors(iconRect, 1);
      Extensions::SetRightMargin(iconRect, s.iconMargin);
    }
    if (labelRect) {
      // The text's width at its largest size (auto-size only shrinks it).
      label->SetFontSize(s.textHeight);
      const float p = label->GetPreferredValues(kUnbounded, s.textHeight).x;
      // At height 50 the left side is 25 + 5 + 12.5 = 42.5. On a button 300 wide, text 200 wide
      // leaves 50 on each side and keeps equal margins as if there were no icon; text 230 wide
      // leaves 35 and is set against the icon instead.
      if (s.sideMargin + s.iconMargin + s.iconGap < (w - p) / 2) {
        Extensions::SetLeftMargin(*labelRect, s.sideMargin);
        Extensions::SetRightMargin(*labelRect, s.sideMargin);
      } else if (iconOption == IconOption::Right) {
        Extensions::SetLeftMargin(*labelRect, s.sideMargin);
        Extensions::SetAtLeftOf(*labelRect, iconRect, s.iconGap);
      } else {
        // The label's edge is taken from the icon, which therefore had to be placed first. The
        // left edge goes before the right margin, which sizes the label from there.
        Extensions::SetAtRightOf(*labelRect, iconRect, s.iconGap);
        Extensions::SetRightMargin(*labelRect, s.sideMargin);
      }
    }
  } else if (labelRect) {
    Extensions::SetLeftMargin(*labelRect, s.sideMargin);
    Extensions::SetRightMargin(*labelRect, s.sideMargin);
  }
  AdaptTouchSize(minTouchWidth, minTouchHeight);
}

// Works back from the text to the button: chooses a text height t, derives the button height H
// from it, fits the label into the widest box allowed, then measures the rendered text to get the
// width.
void VelmoButton::AdaptButtonSizeToText() {
  if (!label) return;
  // RelativeHeightPadding must stay below 0.5, because t is divided by f further down. At 0.185
  // and a maximum height of 50, f is 0.63 and a is 31.5.
  const float f = 1 - 2 * RelativeHeightPadding;
  const float a = f * buttonMaxSize.y;
  float t = 0;
  if (buttonAdaptation == ButtonAdaptation::TextSize) {
    // Auto-sizing is off while measuring, so the height is that of preferredFontSize and not of a
    // fitted size.
    label->SetEnableAutoSizing(false);
    label->SetFontSize(preferredFontSize);
    t = std::min(a, label->GetPreferredValues(kUnbounded, kUnbounded).y);
  } else {
    // Keeps the current height up to the maximum: 40 gives t = 25.2 and H = 40, while 60 is cut to
    // t = 31.5 and H = 50.
    t = std::min(a, Extensions::Height(GetRectFrame()) * f);
  }
  const float H = t / f;
  const Sizes s = GetSizes(H);
  const float W = buttonMaxSize.x;
  const bool withIcon = iconOption != IconOption::None;
  RectFrame& labelRect = label->GetRectTransform();
  Extensions::SetSize(labelRect, withIcon ? W - s.sideMargin - s.iconMargin - s.iconGap - s.iconSize
                                          : W - 2 * s.sideMargin,
                      t);
  label->SetEnableAutoSizing(true);
  label->SetFontSizeMin(0);
  label->SetFontSizeMax(10000);
  // The mesh must be rebuilt with the new box and font limits before its rendered width is read.
  label->ForceMeshUpdate();
  const float r = label->GetRenderedValues().x;
  const float rest = withIcon ? s.iconMargin + s.iconGap + s.iconSize : s.sideMargin;
  // At H = 50, text rendered 100 wide gives 25 + 100 + 57.5 = 182.5 with an icon and 150 without;
  // W caps the result.
  Extensions::SetSize(GetRectFrame(), std::min(W, s.sideMargin + r + rest), H);
}

}  // namespace Velmo::UI
