#pragma once
// VelmoGauge: a horizontal progress bar with a counter text ("3 / 10", or a text that replaces
// it), an optional symbol disc at its left end (a number or a small icon), an optional icon at
// its right end or centred on the bar, and a pill frame whose colours also tint the disc and
// the icon's background. Property changes mark the layout outdated; it is redone once, in the
// late update. The value can also run to a new value with the counter following and bumping.
//
// Layout, with H the gauge's height, m = H / 8 and S = 4H / 5: the disc S x S at m from the
// left; the bar 3H / 5 high between L (the disc's centre, or H / 4 without it) and R (H / 4, or
// H + m beside an end icon H x H); a centred icon sits in the middle of what the disc leaves and
// hides the counters. The counters are centred on the bar, or on the gauge with CenterText.
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/image_gradient.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Components {

class VelmoGauge : public UI::UIView {
 public:
  static constexpr float BumpTextDuration = 0.3f;

  // Template references and editor settings.
  std::string textFontStyle;
  Engine::Ref<Engine::UI::Slider> gauge;
  Engine::Ref<Engine::UI::Image> icon;
  Engine::Ref<Engine::UI::Image> symbolIcon;
  Engine::Ref<UI::ImageGradient> iconGradient;
  Engine::Ref<UI::BetterButton> button;
  Engine::Ref<Engine::UI::Image> backgroundEmboss;
  Engine::Ref<Engine::UI::Label> symbolText;
  Engine::Ref<Engine::UI::Label> counter;
  Engine::Ref<Engine::UI::Label> filledCounter;
  std::vector<Engine::Ref<Engine::UI::Label>> coloredText;
  Engine::Ref<UI::Oblong> oblong;
  Engine::Ref<UI::RectFrame> symbolContainer;
  Engine::Ref<UI::ImageGradient> symbolContainerGradient;
  bool centerText = false;
  bool textAutoSize = false;
  Engine::Vector2 textAutoSizeMarginLeftRight{0, 0};
  Engine::Vector2 textAutoSizeFontMinMax{8, 30};

  std::function<void()> OnClick;

  void Init() override;

  int Value() const { return value; }
  void SetValue(int newValue);
  int MaxValue() const { return maxValue; }
  void SetMaxValue(int newMaxValue);
  bool IsFull() const { return value >= maxValue; }
  int SymbolValue() const { return symbolValue; }
  void SetSymbolValue(int newValue);
  bool DisplaySymbol() const;
  void SetDisplaySymbol(bool display);
  bool DisplaySymbolIcon() const;
  void SetDisplaySymbolIcon(bool display);
  bool DisplayIcon() const;
  void SetDisplayIcon(bool display);
  bool CenteredIcon() const { return centeredIcon; }
  void SetCenteredIcon(bool centered) { centeredIcon = centered; }
  bool CenterText() const { return centerText; }
  void SetCenterText(bool center);
  bool TextAutoSize() const { return textAutoSize; }
  void SetTextAutoSize(bool autoSize);
  // Null brings back the "{0} / {1}" counter; an empty text shows an empty counter.
  const std::optional<std::string>& OverrideText() const { return overrideText; }
  void SetOverrideText(std::optional<std::string> text);
  bool IsTextOverridden() const { return overrideText && !overrideText->empty(); }
  Engine::Color TextColor() const;
  void SetTextColor(Engine::Color color);
  Engine::Color TopColor() const;
  void SetTopColor(Engine::Color color);
  Engine::Color BottomColor() const;
  void SetBottomColor(Engine::Color color);
  bool Interactable() const;
  void SetInteractable(bool interactable);
  // The symbol's number, the counter and the filled part's counter.
  std::tuple<Engine::UI::Label*, Engine::UI::Label*, Engine::UI::Label*> TextComponents() const;
  UI::RectFrame* SymbolContainer() const { return symbolContainer.Get(); }
  Engine::UI::Image* Icon() const { return icon.Get(); }
  Engine::UI::Image* SymbolIcon() const { return symbolIcon.Get(); }

  // Runs the bar to the value; the counter follows each rounded step (halves to even) and,
  // when asked, bumps with a haptic tick whenever it changes. Replaces a running one.
  virtual Engine::Tween DOValue(int target, float duration, bool counterBumpOnChange);
  void TextBump(float duration, bool hapticFeedback);
  Engine::Sequence DOFadeText(float endValue, float duration);
  Engine::Sequence DOFadeInText(float duration) { return DOFadeText(1, duration); }
  Engine::Sequence DOFadeOutText(float duration) { return DOFadeText(0, duration); }
  void SetTextAlpha(float alpha);
  // Whether the counter's text changed.
  bool RefreshCounterTexts();

  bool LayoutOutdated() const { return layoutOutdated; }
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override { layoutOutdated = true; }

 private:
  void UpdateLayout();
  void UpdateCountersLayout();

  int maxValue = 0;
  int value = 0;
  int symbolValue = 0;
  bool layoutOutdated = true;
  bool counterLayoutOutdated = true;
  std::optional<std::string> overrideText;
  bool centeredIcon = false;
};

}  // namespace Velmo::Components
