/*
 * Shows the moves a player has left as a bar that empties past three stars, with a tag carrying
 * the number. Moves change a counter, and the moves left are the maximum less that counter, never
 * below zero. That score is turned into a slider value by interpolating between the stars'
 * centres, so the layout has to be done before a score can be placed. Each change of the slider
 * moves the tag through its event. Changes are either shown at once or run as tweens, where a new
 * run ends the one before it.
 */
#include "ui_components/controls/descending_star_gauge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/templates.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "ui/layout/extensions.h"
#include "ui_components/controls/component_assets.h"
#include "ui_components/controls/component_sprites.h"
#include "ui_components/controls/template_building.h"

namespace Velmo::Components {

using UI::Extensions;

namespace {
// A hidden tag shrinks to this scale and not to zero, which keeps its transform invertible.
constexpr float kHiddenTagScale = 0.01f;
constexpr float kTagFadeDuration = 0.2f;

Engine::Color Hex(const char* text) { return Utility::ColorExtensions::ToColor(text); }

// Root (the gauge; its sliced emboss) > InnerGauge (centred; the slider) > Fill (the oblong the
// slider stretches), the three stars anchored at the bar's left, and TagAnchor > Tag (the
// gradient body under a canvas group) > Text.
void BuildGauge(Engine::GameObject& root, const char* starTemplate) {
  using namespace TemplateBuilding;
  ComponentSprites::Register();
  // Inactive until the end of the function, when the gauge has all its references.
  root.SetActive(false);
  auto& rect = Engine::UI::RequireRectTransform(root);
  rect.SetSizeDelta({240, 24});
  auto& gauge = root.AddComponent<DescendingStarGauge>();
  auto& emboss = AddImage(Stretched(rect, "Background").GetGameObject(), Assets::FindSprite("UIRoundedBar"), Hex("#E9E3F0"));
  emboss.SetType(Engine::UI::Image::Type::Sliced);
  auto& bar = At(rect, "InnerGauge", {0.5f, 0.5f}, {224, 16});
  bar.SetPivot({0.5f, 0.5f});
  auto& fill = Stretched(bar, "Fill");
  AddImage(fill.GetGameObject(), nullptr, Engine::Color::White());
  auto& oblong = fill.GetGameObject().AddComponent<UI::Oblong>();
  auto& slider = bar.GetGameObject().AddComponent<Engine::UI::Slider>();
  slider.SetFillRect(&fill);
  // The slider only displays a value; the player cannot drag it.
  slider.SetInteractable(false);
  slider.SetTransition(Engine::UI::Selectable::Transition::None);
  Engine::Ref<StarGauge::Star> stars[3];
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& star = Engine::Templates::Instantiate(starTemplate, &bar);
    auto& starRect = Engine::UI::RequireRectTransform(star);
    // All three stars start at the bar's left edge with their pivot on their own left side;
    // SetLayout spreads them later.
    starRect.SetAnchorMin({0, 0.5f});
    starRect.SetAnchorMax({0, 0.5f});
    starRect.SetPivot({0, 0.5f});
    starRect.SetAnchoredPosition({0, 0});
    stars[i] = star.GetComponent<StarGauge::Star>();
  }
  // Has no width, so its x is exactly the point on the bar above which the tag is centred.
  auto& anchor = At(bar, "TagAnchor", {0, 0.5f}, {0, 24});
  anchor.SetPivot({0.5f, 0.5f});
  auto& tag = At(anchor, "Tag", {0.5f, 1}, {52, 44});
  auto& tagImage = AddImage(tag.GetGameObject(), Assets::FindSprite("UIRoundedBar"), Engine::Color::White());
  tagImage.SetType(Engine::UI::Image::Type::Sliced);
  auto& tagGradient = tag.GetGameObject().AddComponent<UI::ImageGradient>();
  tagGradient.image = &tagImage;
  auto& text = Stretched(tag, "Text");
  // Negative on a stretched rectangle: the text is 8 narrower and 10 lower than the tag.
  text.SetSizeDelta({-8, -10});
  auto& label = AddLabel(text.GetGameObject(), 40, Engine::Color::White());
  label.SetEnableAutoSizing(true);
  label.SetFontSizeMin(4);
  gauge._backgroundEmboss = &emboss;
  gauge._innerGauge = &bar;
  gauge._innerGaugeOblong = &oblong;
  gauge._slider = &slider;
  gauge._tagCanvasGroup = &tag.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
  gauge._tagAnchor = &anchor;
  gauge._tagContainer = &tag;
  gauge._tagBackground = &tagGradient;
  gauge._tagText = &label;
  gauge._tagFontStyle = "LinealBold";
  gauge._star1 = stars[0];
  gauge._star2 = stars[1];
  gauge._star3 = stars[2];
  // Comes after the assignments because it writes to the oblong, the stars and the tag's
  // background.
  gauge.SetAspect(Engine::Color::White(), Hex("#FF8FB1"), Hex("#E2487A"));
  root.SetActive(true);
}

// Both templates share one builder and differ only in the star they instantiate.
const Engine::TemplateRegistration kTemplate("DescendingStarGauge",
                                             [](Engine::GameObject& root) { BuildGauge(root, StarGauge::StarColoredHardShadow::TemplateName()); });
const Engine::TemplateRegistration kOnWhiteTemplate("DescendingStarGaugeOnWhite",
                                                    [](Engine::GameObject& root) { BuildGauge(root, StarGauge::StarColoredOnWhite::TemplateName()); });

// The share of the bar at a score within [lo, hi], between the places xLo and xHi.
float Segment(float s, float lo, float hi, float xLo, float xHi) {
  if (hi <= lo) return xHi;  // no room between equal thresholds: a step
  return xLo + (xHi - xLo) * (s - lo) / (hi - lo);
}
}  // namespace

DescendingStarGauge::GaugeData::GaugeData(int target, float multiplier) {
  // A half goes to the even neighbour under the default rounding mode: 5 * 0.5 = 2.5 gives 2, and
  // 3 * 0.5 = 1.5 also gives 2.
  const float k = std::nearbyint(static_cast<float>(target) * multiplier);  // half to even
  // At least 1, so the three thresholds stay apart even for a tiny multiplier. A target of 10 with
  // a multiplier of 0.5 gives c = 5: thresholds 0, 5 and 10 and a maximum of 20.
  const int c = std::max(1, static_cast<int>(k));
  Star1Score = 0;
  Star2Score = c;
  Star3Score = 2 * c;
  // Using exactly `target` moves leaves 2 * c, which is the third star's threshold.
  MaxScore = target + 2 * c;
}

void DescendingStarGauge::Init() {
  UI::UIView::Init();
  Loc::LocalisationPackageExtensions::SetFontStyle(*_tagText, _tagFontStyle);
  Engine::Ref<DescendingStarGauge> self(this);
  // Ties the tag to the slider, so code that sets the value need not move the tag. The captured
  // reference is tested because the event may fire after the gauge is gone.
  _slider->onValueChanged += [self](float value) {
    if (self) self->MoveTag(value);
  };
}

void DescendingStarGauge::SetLayout() {
  const Engine::Vector2 size = Extensions::Size(RectFrame());
  const float h = size.y;
  // Scales the nine-slice ends to the gauge's height: a sprite 48 pixels high in a gauge 24 high
  // gets a multiplier of 2. Without a texture or a height the division is skipped.
  if (const auto& sprite = _backgroundEmboss->GetSprite(); sprite && sprite->GetTexture() && h > 0)
    _backgroundEmboss->SetPixelsPerUnitMultiplier(static_cast<float>(sprite->GetTexture()->Height()) / h);
  const float barHeight = _innerGaugeOblongHeightRatio * h;
  // The bar loses as much width as height, so its margin is the same on all sides. A gauge of 240
  // by 24 with a bar 16 high gives a width of 232.
  Extensions::SetSize(*_innerGauge, size.x - (h - barHeight), barHeight);
  const float side = _starSizeRatio * h;
  for (StarGauge::Star* star : {_star1.Get(), _star2.Get(), _star3.Get()}) {
    Extensions::SetSize(star->RectFrame(), side, side);
    star->SetLayout();
  }
  // Star 3 is placed from star 2, so star 2 has to be placed first, and both need the sizes set
  // above.
  Extensions::MoveRight(_star2->RectFrame(), _star1->RectFrame(), side * _starSpacingRatio);
  Extensions::MoveRight(_star3->RectFrame(), _star2->RectFrame(), side * _starSpacingRatio);
  Extensions::SetHeight(*_tagAnchor, h);
  const float tagHeight = _tagHeightRatio * h;
  Extensions::SetSize(*_tagContainer, tagHeight * _tagWidthRatio, tagHeight);
  Extensions::MoveToTopMargin(*_tagContainer, (h - barHeight) / 2 + h * _tagTopMarginRatio);
  // A new bar width moves the tag's place although the slider's value is unchanged, so no event
  // would do it.
  MoveTag(_slider->Value());
}

void DescendingStarGauge::Initialize(int target, float multiplier) { Initialize(GaugeData(target, multiplier)); }

void DescendingStarGauge::Initialize(int star1, int star2, int star3, int max) {
  Initialize(GaugeData(star1, star2, star3, max));
}

void DescendingStarGauge::Initialize(const GaugeData& data) {
  _gaugeData = data;
  _moveCount = 0;
  SetGaugeVisualScore(_gaugeData.MaxScore);
  // Raised by hand so that the tag is placed even when the slider already had this value.
  _slider->onValueChanged.Invoke(_slider->Value());
}

int DescendingStarGauge::RemainingMoves() const { return std::max(0, _gaugeData.MaxScore - _moveCount); }

int DescendingStarGauge::GetStarCount() const {
  const int a = RemainingMoves();
  // Four means better than the third star's threshold. With thresholds 0, 5 and 10 and a maximum
  // of 20, 8 moves leave 12 and give 4; 10 moves give 3, 15 give 2 and 16 give 1. A first
  // threshold of 0 is met even with nothing left, so 0 stars need a higher one.
  if (a > _gaugeData.Star3Score) return 4;
  if (a == _gaugeData.Star3Score) return 3;
  if (a >= _gaugeData.Star2Score) return 2;
  if (a >= _gaugeData.Star1Score) return 1;
  return 0;
}

void DescendingStarGauge::SetMove(int value, bool animated) {
  _moveCount = value;
  if (animated)
    AnimateGaugeVisualScore(RemainingMoves(), 0.3f);
  else
    SetGaugeVisualScore(RemainingMoves());
}

void DescendingStarGauge::AddMove(int count, bool error) {
  // Counted before the animation starts, because RemainingMoves reads the counter.
  _moveCount += count;
  AnimateGaugeVisualScore(RemainingMoves(), 0.3f);
  if (error) ++_errorCount;
  ScoreDecreaseAnimation(error);
}

void DescendingStarGauge::RemoveMove(int count, bool animated) {
  _moveCount -= count;
  if (animated) {
    ScoreIncreaseAnimation();
    AnimateGaugeVisualScore(RemainingMoves(), 0.3f);
  } else {
    SetGaugeVisualScore(RemainingMoves());
  }
}

void DescendingStarGauge::SetAspect(Engine::Color text, Engine::Color top, Engine::Color bottom) {
  Color = text;
  _innerGaugeOblong->SetTopColor(top);
  _innerGaugeOblong->SetBottomColor(bottom);
  for (StarGauge::Star* star : {_star1.Get(), _star2.Get(), _star3.Get()}) star->SetColor(text, top, bottom);
  _tagBackground->SetWhiteColor(top);
  _tagBackground->SetBlackColor(bottom);
}

void DescendingStarGauge::KillCurrentTween() {
  // The gauge is the target of the value and shake sequences, while the tag's container is the
  // target of its own fade, so both have to be named.
  Engine::Tweening::KillTarget(Engine::TweenTarget(this));
  for (StarGauge::Star* star : {_star1.Get(), _star2.Get(), _star3.Get()})
    Engine::Tweening::KillTarget(Engine::TweenTarget(star));
  Engine::Tweening::KillTarget(Engine::TweenTarget(_tagContainer.Get()));
}

float DescendingStarGauge::StarCentre(StarGauge::Star& star) {
  UI::RectFrame& rect = star.RectFrame();
  // The anchored position is the pivot's, so the way from the pivot to the middle is added: x = 40
  // with pivot 0 and width 30 gives 55.
  return rect.AnchoredPosition().x + (0.5f - rect.Pivot().x) * Extensions::Width(rect);
}

float DescendingStarGauge::ScoreToGaugeValue(int score) {
  const float w = Extensions::Width(*_innerGauge);
  // Before the layout the bar may have no width, and the star places below divide by it.
  if (w <= 0) return 0;
  const float s = static_cast<float>(std::max(0, score));
  const float s1 = static_cast<float>(_gaugeData.Star1Score), s2 = static_cast<float>(_gaugeData.Star2Score);
  const float s3 = static_cast<float>(_gaugeData.Star3Score), m = static_cast<float>(_gaugeData.MaxScore);
  // Places are fractions of the bar, so the fill's end reaches a star's centre just as the score
  // meets its threshold.
  const float x1 = StarCentre(*_star1) / w, x2 = StarCentre(*_star2) / w, x3 = StarCentre(*_star3) / w;
  // Needed when the first threshold is 0: the next test would then treat the score as a step and
  // return the first star's place instead of an empty bar.
  if (s == 0) return 0;
  if (s <= s1) return Segment(s, 0, s1, 0, x1);
  if (s <= s2) return Segment(s, s1, s2, x1, x2);
  if (s <= s3) return Segment(s, s2, s3, x2, x3);
  // With thresholds 0, 5 and 10, a maximum of 20 and the third star at 0.6, a score of 15 gives
  // 0.6 + 0.4 * 5 / 10 = 0.8. Scores at or above the maximum fill the bar.
  if (s < m) return Segment(s, s3, m, x3, 1);
  return 1;
}

void DescendingStarGauge::SetGaugeVisualScore(int score) {
  const int s = std::max(0, score);
  _star1->SetVisibility(s >= _gaugeData.Star1Score);
  _star2->SetVisibility(s >= _gaugeData.Star2Score);
  _star3->SetVisibility(s >= _gaugeData.Star3Score);
  const bool tagShown = score > 0 || _showTagOnZeroScore;
  _tagCanvasGroup->SetAlpha(tagShown ? 1.0f : 0.0f);
  const float scale = tagShown ? 1.0f : kHiddenTagScale;
  _tagContainer->SetLocalScale({scale, scale, scale});
  _tagText->SetText(std::to_string(s));
  // Set last; a changed value also moves the tag through the slider's event.
  _slider->SetValue(ScoreToGaugeValue(s));
}

Engine::Sequence DescendingStarGauge::AnimateGaugeVisualScore(int score, float duration) {
  const int s = std::max(0, score);
  // The earlier run is finished and removed first, so that two sequences never drive the slider
  // together.
  Engine::Tweening::CompleteTarget(Engine::TweenTarget(this), "AnimateGaugeValue", true);
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), "AnimateGaugeValue");
  Engine::Ref<DescendingStarGauge> self(this);
  Engine::Ref<Engine::UI::Slider> slider = _slider;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("AnimateGaugeValue").SetTarget(Engine::TweenTarget(this)).SetLink(GetGameObject());
  sequence.Append(Engine::Tweening::To<float>(
      [slider] { return slider ? slider->Value() : 0.0f; },
      [slider](float v) {
        if (slider) slider->SetValue(v);
      },
      ScoreToGaugeValue(s), duration));
  // The number and the tag's visibility change only after the slide, whereas the stars below start
  // at once.
  sequence.AppendCallback([self, s] {
    if (!self) return;
    self->_tagText->SetText(std::to_string(s));
    self->AnimateTagVisibility(s > 0 || self->_showTagOnZeroScore);
  });
  _star1->AnimateVisibility(s >= _gaugeData.Star1Score);
  _star2->AnimateVisibility(s >= _gaugeData.Star2Score);
  _star3->AnimateVisibility(s >= _gaugeData.Star3Score);
  return sequence;
}

Engine::Sequence DescendingStarGauge::AnimateTagVisibility(bool visible) {
  const Engine::TweenTarget tag(_tagContainer.Get());
  Engine::Tweening::CompleteTarget(tag, "AnimateTagVisibility");
  Engine::Tweening::KillTarget(tag, "AnimateTagVisibility");
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("AnimateTagVisibility").SetTarget(tag).SetLink(_tagContainer->GetGameObject());
  // Joined tweens run side by side, so the tag shrinks and fades in the same time.
  sequence.Join(Engine::DOScale(*_tagContainer, visible ? 1.0f : kHiddenTagScale, kTagFadeDuration));
  sequence.Join(Engine::DOFade(*_tagCanvasGroup, visible ? 1.0f : 0.0f, kTagFadeDuration));
  return sequence;
}

Engine::Sequence DescendingStarGauge::ShakeTag(float angle, float duration) {
  Engine::Tweening::CompleteTarget(Engine::TweenTarget(this), "AnimateShakeTag");
  Engine::Tweening::KillTarget(Engine::TweenTarget(this), "AnimateShakeTag");
  Engine::Transform& tag = *_tagContainer;
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("AnimateShakeTag").SetTarget(Engine::TweenTarget(this)).SetLink(tag.GetGameObject());
  // Swings to one side, across to the other and back to rest. The middle part covers twice the
  // angle in twice the time: a duration of 0.4 is split into 0.1, 0.2 and 0.1.
  sequence.Append(Engine::DOLocalRotate(tag, {0, 0, -angle}, 0.25f * duration));
  sequence.Append(Engine::DOLocalRotate(tag, {0, 0, angle}, 0.5f * duration));
  sequence.Append(Engine::DOLocalRotate(tag, {0, 0, 0}, 0.25f * duration));
  return sequence;
}

void DescendingStarGauge::MoveTag(float value) {
  // Takes the slider's value as a fraction of the bar: 0.5 on a bar 224 wide puts the tag at 112.
  _tagAnchor->SetAnchoredPosition({Extensions::Width(*_innerGauge) * value, 0});
}

}  // namespace Velmo::Components
