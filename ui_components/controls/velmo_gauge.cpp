/*
 * Builds the gauge's object tree for the "VelmoGauge" template and drives it at run time. Most
 * setters store their state, push it to the slider or the labels and raise one of two flags, which
 * LateUpdate turns into a single layout pass. The full pass places the disc, bar and icon; the
 * lighter one only fits the two counters. Those counters hold the same text, one over the emboss
 * and one clipped to the fill, so text, size and position must be kept equal in both. DOValue lays
 * out the counters itself at every step, because the fill moves under them.
 */
#include "ui_components/controls/velmo_gauge.h"

#include <cmath>

#include "engine/core/dotnet_format.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/rect_mask_2d.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/controllers/template_params.h"
#include "ui/layout/extensions.h"
#include "ui/typed_views/text_size_calculator.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {
namespace {

using UI::Extensions;

// Each id is paired with the gauge as target when a tween is killed, so a new value run, bump or
// fade replaces its own kind and leaves the other two running.
constexpr const char* kValueTweenId = "GaugeDOValue";
constexpr const char* kBumpTweenId = "GaugeBump";
constexpr const char* kFadeTweenId = "GaugeFade";
// Far wider than a gauge, so that the measured width is the text's own and not one cut short by
// the space available.
constexpr float kMeasureWidth = 10000;

// The tunable values of the "VelmoGauge" template.
class GaugeTemplateParams : public Engine::EditorAsset {
 public:
  Engine::Vector2 size{240, 32};
  std::string textFontStyle = "LinealMedium";
  std::string counterFontStyle = "LinealBold";
  Engine::Color topColor{1.0f, 0.62f, 0.74f, 1};
  Engine::Color bottomColor{0.91f, 0.46f, 0.61f, 1};
  Engine::Color embossColor{0.55f, 0.16f, 0.3f, 0.45f};
  Engine::Color fillColor{1, 1, 1, 1};
  Engine::Color counterColor{1, 1, 1, 1};
  // By default the fill and the counter are both white, so the copy of the text over the fill
  // needs a colour of its own to be seen.
  Engine::Color filledCounterColor{0.85f, 0.3f, 0.5f, 1};
  Engine::Color symbolTextColor{1, 1, 1, 1};
  std::string symbolIcon = "IconGem";
  std::string icon = "IconStar";
  Engine::Color iconColor{1, 0.93f, 0.55f, 1};
  bool centerText = false;
  void Read(const Engine::AssetReader& r) override {
    r.Get("size", size);
    r.Get("textFontStyle", textFontStyle);
    r.Get("counterFontStyle", counterFontStyle);
    r.Get("topColor", topColor);
    r.Get("bottomColor", bottomColor);
    r.Get("embossColor", embossColor);
    r.Get("fillColor", fillColor);
    r.Get("counterColor", counterColor);
    r.Get("filledCounterColor", filledCounterColor);
    r.Get("symbolTextColor", symbolTextColor);
    r.Get("symbolIcon", symbolIcon);
    r.Get("icon", icon);
    r.Get("iconColor", iconColor);
    r.Get("centerText", centerText);
    // Comes after all the Get calls, since it concerns the keys they have not read; a new field
    // needs its own Get above this line.
    r.RejectUnread();
  }
};

// White stands for the top colour and black for the bottom one, the mapping that SetTopColor and
// SetBottomColor rely on when they recolour the returned gradient.
UI::ImageGradient& Gradient(Engine::UI::Image& image, Engine::Color top, Engine::Color bottom) {
  auto& gradient = image.GetGameObject().AddComponent<UI::ImageGradient>();
  gradient.image = &image;
  gradient.SetWhiteColor(top);
  gradient.SetBlackColor(bottom);
  return gradient;
}

// The anchors fix the width at 100 and stretch the height with the parent, less 8: in a bar 20
// high the label is 12 high. The size given to At is replaced by this. The auto sizing set here
// lasts until the first counter layout, which applies the gauge's own text settings.
Engine::UI::Label& Counter(Engine::Transform& parent, const char* name, Engine::Color color, const std::string& style) {
  using namespace TemplateBuilding;
  auto& rect = At(parent, name, {0.5f, 0.5f}, {100, 20});
  rect.SetAnchorMin({0.5f, 0});
  rect.SetAnchorMax({0.5f, 1});
  rect.SetSizeDelta({100, -8});
  auto& label = AddLabel(rect.GetGameObject(), 18, color);
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(6);
  label.SetFontSizeMax(30);
  Loc::LocalisationPackageExtensions::SetFontStyle(label, style);
  return label;
}

// Frame (the pill and the touches), Bar (the slider: emboss, counter, fill), the symbol disc on
// the left, the icon disc on the right.
void BuildGauge(Engine::GameObject& root) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  const auto p = UI::LoadTemplateParams<GaugeTemplateParams>("VelmoGauge");
  // The root stays inactive until the end of the build, so the view is not active while its
  // references are still null.
  root.SetActive(false);
  Engine::UI::RequireRectTransform(root).SetSizeDelta(p->size);
  auto& view = root.AddComponent<VelmoGauge>();
  view.textFontStyle = p->textFontStyle;
  view.centerText = p->centerText;

  auto& frame = Stretched(root.GetTransform(), "Frame");
  auto& frameImage = frame.GetGameObject().AddComponent<Engine::UI::Image>();
  auto& oblong = frame.GetGameObject().AddComponent<UI::Oblong>();
  oblong.SetImage(&frameImage);
  oblong.SetTopColor(p->topColor);
  oblong.SetBottomColor(p->bottomColor);
  auto& button = frame.GetGameObject().AddComponent<UI::BetterButton>();
  button.SetTargetGraphic(&frameImage);
  // The button sits on the frame alone; scaling it would resize the pill without the bar and the
  // discs, which are its siblings.
  button.scaleOnTouch = false;

  // Anchored at one point: the layout moves its edges from the gauge's sides.
  auto& bar = At(root.GetTransform(), "Bar", {0, 0.5f}, {p->size.x - 16, 20});
  auto& emboss = AddImage(Stretched(bar, "Emboss").GetGameObject(), Assets::FindSprite("UIRoundedBar"), p->embossColor);
  // Sliced, so that the pixels-per-unit multiplier set in UpdateLayout governs the size of the
  // rounded ends.
  emboss.SetType(Engine::UI::Image::Type::Sliced);
  // The counter over the emboss, the fill over it, and the filled part's counter over the fill
  // (clipped to it), so the text changes colour where the fill passes.
  auto& counter = Counter(bar, "Counter", p->counterColor, p->counterFontStyle);
  auto& fillArea = Stretched(bar, "FillArea");
  auto& fill = Stretched(fillArea, "Fill");
  // A pill rendered at the fill's size, so its round end stays round at any value.
  auto& fillImage = AddImage(fill.GetGameObject(), nullptr, Engine::Color::White());
  auto& fillPill = fill.GetGameObject().AddComponent<UI::Oblong>();
  fillPill.SetImage(&fillImage);
  fillPill.SetTopColor(p->fillColor);
  fillPill.SetBottomColor(p->fillColor);
  auto& fillMask = Stretched(fill, "FillMask");
  fillMask.GetGameObject().AddComponent<Engine::UI::RectMask2D>();
  // Its parent follows the fill, whose width changes with the value, so this label does not stay
  // over the counter by itself; the counter layout has to bring it back.
  auto& filledCounter = Counter(fillMask, "FilledCounter", p->filledCounterColor, p->counterFontStyle);
  auto& slider = bar.GetGameObject().AddComponent<Engine::UI::Slider>();
  slider.SetFillRect(&fill);
  // The slider only displays; touches go to the frame's button.
  slider.SetInteractable(false);
  slider.SetTransition(Engine::UI::Selectable::Transition::None);

  auto& symbol = At(root.GetTransform(), "Symbol", {0, 0.5f}, {24, 24});
  auto& disc = AddImage(symbol.GetGameObject(), Assets::FindSprite("UICircle"), Engine::Color::White());
  auto& symbolGradient = Gradient(disc, p->topColor, p->bottomColor);
  auto& symbolText = AddLabel(Stretched(symbol, "SymbolText").GetGameObject(), 16, p->symbolTextColor);
  symbolText.SetEnableAutoSizing(true);
  symbolText.SetFontSizeMin(6);
  symbolText.GetRectTransform().SetSizeDelta({-6, -6});
  Loc::LocalisationPackageExtensions::SetFontStyle(symbolText, p->counterFontStyle);
  auto& symbolIconRect = Stretched(symbol, "SymbolIcon");
  symbolIconRect.SetSizeDelta({-8, -8});
  auto& symbolIcon = AddImage(symbolIconRect.GetGameObject(), Assets::FindSprite(p->symbolIcon), Engine::Color::White(), true);
  // The number and the small icon share the disc. The number shows first, and SetDisplaySymbolIcon
  // swaps them.
  symbolIconRect.GetGameObject().SetActive(false);

  auto& iconRect = At(root.GetTransform(), "Icon", {1, 0.5f}, {32, 32});
  auto& icon = AddImage(iconRect.GetGameObject(), Assets::FindSprite("UICircle"), Engine::Color::White());
  auto& iconGradient = Gradient(icon, p->topColor, p->bottomColor);
  auto& glyph = Stretched(iconRect, "Glyph");
  glyph.SetSizeDelta({-10, -10});
  AddImage(glyph.GetGameObject(), Assets::FindSprite(p->icon), p->iconColor, true);
  iconRect.GetGameObject().SetActive(false);

  view.gauge = &slider;
  view.icon = &icon;
  view.symbolIcon = &symbolIcon;
  view.iconGradient = &iconGradient;
  view.button = &button;
  view.backgroundEmboss = &emboss;
  view.symbolText = &symbolText;
  view.counter = &counter;
  view.filledCounter = &filledCounter;
  // The counter comes first because TextColor reads the front entry. The filled counter is left
  // out, so SetTextColor does not take away its contrast with the fill.
  view.coloredText = {&counter, &symbolText};
  view.oblong = &oblong;
  view.symbolContainer = &symbol;
  view.symbolContainerGradient = &symbolGradient;
  root.SetActive(true);
}

const Engine::TemplateRegistration kTemplate("VelmoGauge", BuildGauge);

void SetAlpha(Engine::UI::Label* label, float alpha) {
  if (!label) return;
  Engine::Color color = label->Color();
  color.a = alpha;
  label->SetColor(color);
}

}  // namespace

// The handler holds a Ref and tests it, as the click may come after the gauge is gone. OnClick is
// looked up at each click, so it can be set or replaced after Init. Each call adds a handler, so
// Init should run once per gauge.
void VelmoGauge::Init() {
  UIView::Init();
  Engine::Ref<VelmoGauge> self(this);
  if (button)
    button->OnClick += [self] {
      if (self && self->OnClick) self->OnClick();
    };
}

void VelmoGauge::SetValue(int newValue) {
  if (newValue == value) return;
  value = newValue;
  gauge->SetValueWithoutNotify(static_cast<float>(value));
  RefreshCounterTexts();
  // Needed even when the text stays the same, as with an override text: the fill has a new width
  // and has carried the filled counter with it.
  counterLayoutOutdated = true;
}

// The range is set before the value is applied again, in case the slider held the value to its old
// range. With value 7 and a maximum raised from 5 to 10, the slider is given 7 once more, and the
// counter reads "7 / 10".
void VelmoGauge::SetMaxValue(int newMaxValue) {
  maxValue = newMaxValue;
  gauge->SetMaxValue(static_cast<float>(maxValue));
  gauge->SetValueWithoutNotify(static_cast<float>(value));
  RefreshCounterTexts();
  counterLayoutOutdated = true;
}

void VelmoGauge::SetSymbolValue(int newValue) {
  symbolValue = newValue;
  if (symbolText) symbolText->SetText(std::to_string(newValue));
}

// Reads the disc's own active flag, so the answer does not depend on whether a parent is hidden.
bool VelmoGauge::DisplaySymbol() const { return symbolContainer && symbolContainer->GetGameObject().ActiveSelf(); }
void VelmoGauge::SetDisplaySymbol(bool display) {
  if (symbolContainer) symbolContainer->GetGameObject().SetActive(display);
  layoutOutdated = true;
}

bool VelmoGauge::DisplaySymbolIcon() const { return symbolIcon && symbolIcon->GetGameObject().ActiveSelf(); }
// Showing the icon hides the number and also shows the disc if it was off, which marks the layout.
// Hiding the icon brings the number back but leaves the disc as it is.
void VelmoGauge::SetDisplaySymbolIcon(bool display) {
  if (symbolIcon) symbolIcon->GetGameObject().SetActive(display);
  if (symbolText) symbolText->GetGameObject().SetActive(!display);
  if (display && !DisplaySymbol()) SetDisplaySymbol(true);
}

bool VelmoGauge::DisplayIcon() const { return icon && icon->GetGameObject().ActiveSelf(); }
// Needs the full layout: the icon's presence decides the bar's right margin and, for a centred
// icon, whether the counters show.
void VelmoGauge::SetDisplayIcon(bool display) {
  if (icon) icon->GetGameObject().SetActive(display);
  layoutOutdated = true;
}

void VelmoGauge::SetCenterText(bool center) {
  centerText = center;
  counterLayoutOutdated = true;
}

void VelmoGauge::SetTextAutoSize(bool autoSize) {
  textAutoSize = autoSize;
  layoutOutdated = true;
}

void VelmoGauge::SetOverrideText(std::optional<std::string> text) {
  // No text and an empty text compare as different, so going from one to the other still refreshes
  // the counter.
  if (text == overrideText) return;
  overrideText = std::move(text);
  if (!textFontStyle.empty())
    for (Engine::UI::Label* label : {filledCounter.Get(), counter.Get()})
      if (label) Loc::LocalisationPackageExtensions::SetFontStyle(*label, textFontStyle);
  RefreshCounterTexts();
  // RefreshCounterTexts raises the flag only for a changed text, but a new font style can change
  // the width of the same text.
  counterLayoutOutdated = true;
}

// Answers with the first coloured label's colour, or white when the list is empty or that label is
// gone.
Engine::Color VelmoGauge::TextColor() const {
  return !coloredText.empty() && coloredText.front() ? coloredText.front()->Color() : Engine::Color::White();
}
// Replaces the whole colour, alpha included, so a counter faded out by DOFadeText takes the alpha
// of the new colour.
void VelmoGauge::SetTextColor(Engine::Color color) {
  for (const auto& label : coloredText)
    if (label) label->SetColor(color);
}

Engine::Color VelmoGauge::TopColor() const { return oblong->TopColor(); }
// The frame holds the colour that TopColor reads back, so it must exist; the disc and icon
// gradients are optional and just follow it.
void VelmoGauge::SetTopColor(Engine::Color color) {
  oblong->SetTopColor(color);
  for (UI::ImageGradient* gradient : {symbolContainerGradient.Get(), iconGradient.Get()})
    if (gradient) gradient->SetWhiteColor(color);
}
Engine::Color VelmoGauge::BottomColor() const { return oblong->BottomColor(); }
void VelmoGauge::SetBottomColor(Engine::Color color) {
  oblong->SetBottomColor(color);
  for (UI::ImageGradient* gradient : {symbolContainerGradient.Get(), iconGradient.Get()})
    if (gradient) gradient->SetBlackColor(color);
}

bool VelmoGauge::Interactable() const { return button && button->Enabled(); }
// Switches the button component and not its object, so the pill stays drawn.
void VelmoGauge::SetInteractable(bool interactable) {
  if (button) button->SetEnabled(interactable);
}

std::tuple<Engine::UI::Label*, Engine::UI::Label*, Engine::UI::Label*> VelmoGauge::TextComponents() const {
  return {symbolText.Get(), counter.Get(), filledCounter.Get()};
}

// Only the counter's text is compared, and the filled counter is written along with it; setting
// one of them elsewhere would let the two drift apart. Value 3 of 10 gives "3 / 10".
bool VelmoGauge::RefreshCounterTexts() {
  const std::string text = overrideText ? *overrideText : Engine::DotNet::Format("{0} / {1}", value, maxValue);
  if (!counter || counter->Text() == text) return false;
  counter->SetText(text);
  if (filledCounter) filledCounter->SetText(text);
  counterLayoutOutdated = true;
  return true;
}

void VelmoGauge::LateUpdate() {
  if (layoutOutdated) {
    // The counters are placed relative to the bar, so they are laid out after it, and always when
    // it has moved.
    UpdateLayout();
    UpdateCountersLayout();
  } else if (counterLayoutOutdated) {
    UpdateCountersLayout();
  }
}

// At 240 x 32, m is 4, s is 25.6 and the bar is 19.2 high. With the disc and an end icon, left is
// 4 + 12.8 = 16.8 and right is 32 + 4 = 36, which leaves a bar 187.2 wide.
void VelmoGauge::UpdateLayout() {
  UI::RectFrame& frame = RectFrame();
  const float w = Extensions::Width(frame), h = Extensions::Height(frame);
  const float m = h * 0.125f, s = h * 4 / 5;
  const bool symbolShown = DisplaySymbol(), iconShown = DisplayIcon();
  if (symbolContainer) {
    Extensions::SetSize(*symbolContainer, s, s);
    Extensions::MoveToLeftMargin(*symbolContainer, m);
  }
  float right = h * 0.25f;
  if (iconShown) {
    Extensions::SetSize(icon->GetRectTransform(), h, h);
    right = centeredIcon ? h * 0.25f : h + m;
  }
  UI::RectFrame& bar = gauge->GetRectTransform();
  Extensions::SetHeight(bar, h * 3 / 5);
  // With the disc shown the bar starts at its centre, so the disc, drawn later, covers the bar's
  // left end.
  const float left = symbolShown ? m + s * 0.5f : h * 0.25f;
  Extensions::ExpandToLeftMargin(bar, left);
  // In the example above the bar's centre lies at 16.8 + 93.6 = 110.4; the counter offset below,
  // (36 - 16.8) / 2 = 9.6, takes a centred text to 120, the gauge's middle.
  Extensions::ExpandToRightMargin(bar, right);
  if (icon) {
    UI::RectFrame& iconRect = icon->GetRectTransform();
    if (centeredIcon) {
      // The distance from the right edge to the icon's centre, midway between the disc's centre
      // and that edge. At 240 x 32 with the disc it is 120 - 8.4 = 111.6, so an icon 32 wide gets
      // a right margin of 95.6.
      const float c = symbolShown ? w * 0.5f - (m + s * 0.5f) * 0.5f : w * 0.5f;
      Extensions::MoveToRightMargin(iconRect, c - Extensions::Width(iconRect) * 0.5f);
    } else {
      Extensions::MoveToRightMargin(iconRect, m);
    }
  }
  // Every full layout sets this again, so hiding a counter through its active flag elsewhere does
  // not last.
  for (Engine::UI::Label* label : {counter.Get(), filledCounter.Get()})
    if (label) label->GetGameObject().SetActive(!(centeredIcon && iconShown));
  // The counter lies on the bar: the offset takes it to the gauge's centre.
  if (counter) counter->GetRectTransform().SetAnchoredPosition({centerText ? (right - left) * 0.5f : 0, 0});
  if (backgroundEmboss && backgroundEmboss->GetSprite() && backgroundEmboss->GetSprite()->GetTexture()) {
    const float embossHeight = Extensions::Height(backgroundEmboss->GetRectTransform());
    // Read after the bar got its height, which the emboss stretches with. A texture 48 high on an
    // emboss of 19.2 gives 2.5, so the rounded ends shrink with the bar. The test keeps a
    // collapsed gauge from dividing by zero.
    if (embossHeight > 0)
      backgroundEmboss->SetPixelsPerUnitMultiplier(
          static_cast<float>(backgroundEmboss->GetSprite()->GetTexture()->Height()) / embossHeight);
  }
  // Cleared last, so a change of dimensions reported during the pass does not ask for another one.
  layoutOutdated = false;
}

void VelmoGauge::UpdateCountersLayout() {
  Engine::UI::Label* labels[] = {counter.Get(), filledCounter.Get()};
  // Leaves the flag raised, so the counters are laid out once both labels exist.
  if (!counter || !filledCounter) return;
  const auto fitToPreferredWidth = [&] {
    // One measurement serves both labels, as they carry the same text and style.
    const float width = TextSizeCalculator::Instance().GetPreferredWidth(*counter, kMeasureWidth);
    for (Engine::UI::Label* label : labels) Extensions::SetWidth(label->GetRectTransform(), width);
    // Copies the world position, because the two labels have different parents and equal local
    // positions would not coincide.
    filledCounter->GetTransform().SetPosition(counter->GetTransform().Position());
  };
  if (textAutoSize) {
    if (centerText) {
      fitToPreferredWidth();
    } else {
      for (Engine::UI::Label* label : labels) {
        UI::RectFrame& rect = label->GetRectTransform();
        Extensions::ExpandToLeftMargin(rect, textAutoSizeMarginLeftRight.x);
        Extensions::ExpandToRightMargin(rect, textAutoSizeMarginLeftRight.y);
      }
    }
    for (Engine::UI::Label* label : labels) {
      // These limits, 8 and 30 unless changed, replace the 6 and 30 of the template.
      label->SetEnableAutoSizing(true);
      label->SetFontSizeMin(textAutoSizeFontMinMax.x);
      label->SetFontSizeMax(textAutoSizeFontMinMax.y);
    }
  } else {
    fitToPreferredWidth();
    for (Engine::UI::Label* label : labels) label->SetEnableAutoSizing(false);
  }
  counterLayoutOutdated = false;
}

// Starts from the slider's present, possibly fractional value, so a run that replaces another goes
// on without a jump. The counter changes at the halves: from 2 to 4, it still reads 2 at 2.5,
// turns to 3 just above and reads 4 at 3.5.
Engine::Tween VelmoGauge::DOValue(int target, float duration, bool counterBumpOnChange) {
  Engine::Tweening::KillTarget(this, kValueTweenId);
  Engine::Ref<VelmoGauge> self(this);
  Engine::Tween tween = Engine::Tweening::Float(gauge->Value(), static_cast<float>(target), duration, [self, counterBumpOnChange](float v) {
    VelmoGauge* g = self.Get();
    if (!g) return;
    g->gauge->SetValueWithoutNotify(v);
    // Kept before the write, so that the bump comes on a change of the whole number and not on
    // every step.
    const int before = g->value;
    g->value = static_cast<int>(std::nearbyint(v));  // halves to the even neighbour
    g->RefreshCounterTexts();
    // Done at once, since the fill has moved in this step even when the number has not changed.
    g->UpdateCountersLayout();
    if (counterBumpOnChange && g->value != before) g->TextBump(BumpTextDuration, true);
  });
  // The id and target are what the KillTarget call above looks for; without them, two runs would
  // write the value in turn.
  tween.SetId(kValueTweenId).SetTarget(this).SetLink(gauge->GetGameObject());
  return tween;
}

// Scales both counters from double size back to normal. Each bump starts again at 2, so one that
// cuts another short still ends at scale 1. The haptic tick plays at the call, outside the
// sequence.
void VelmoGauge::TextBump(float duration, bool hapticFeedback) {
  Engine::Tweening::KillTarget(this, kBumpTweenId);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(kBumpTweenId).SetTarget(this).SetLink(GetGameObject());
  if (hapticFeedback)
    Utility::DeviceUtility::PlayHapticFeedback(Utility::DeviceUtility::HapticBehavior::Down);
  Engine::Ref<VelmoGauge> self(this);
  sequence.Append(Engine::Tweening::Float(2, 1, duration, [self](float scale) {
    if (!self) return;
    for (Engine::UI::Label* label : {self->counter.Get(), self->filledCounter.Get()})
      if (label) label->GetTransform().SetLocalScale({scale, scale, scale});
  }));
}

// Fades both counters together, as Join starts them at the same time; the symbol's number is not
// touched. Without counters the returned sequence is empty.
Engine::Sequence VelmoGauge::DOFadeText(float endValue, float duration) {
  Engine::Tweening::KillTarget(this, kFadeTweenId);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId(kFadeTweenId).SetTarget(this).SetLink(GetGameObject());
  if (counter) sequence.Join(Engine::DOFade(*counter, endValue, duration));
  if (filledCounter) sequence.Join(Engine::DOFade(*filledCounter, endValue, duration));
  return sequence;
}

// Sets the alpha at once and keeps the colour. It does not stop a running fade, which would write
// over it.
void VelmoGauge::SetTextAlpha(float alpha) {
  SetAlpha(counter.Get(), alpha);
  SetAlpha(filledCounter.Get(), alpha);
}

}  // namespace Velmo::Components
