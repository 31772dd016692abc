#pragma once
// DescendingStarGauge: how well a level goes while moves are spent. A bar that starts full and
// shrinks with every move, three stars along it that go out as the moves left (the score) fall
// below their thresholds, and a tag riding on the fill's end with the score. The fill's end
// sits on a star's centre when the score equals that star's threshold.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "ui/buttons/image_gradient.h"
#include "ui/buttons/oblong.h"
#include "ui/controllers/ui_view.h"
#include "ui_components/controls/star.h"

namespace Velmo::Components {

class DescendingStarGauge : public UI::UIView {
 public:
  // Thresholds and maximum of the score (the moves left). A star is lit while the score is at
  // least its threshold.
  struct GaugeData {
    int Star1Score = 0, Star2Score = 0, Star3Score = 0, MaxScore = 0;
    GaugeData() = default;
    GaugeData(int star1, int star2, int star3, int max) : Star1Score(star1), Star2Score(star2), Star3Score(star3), MaxScore(max) {}
    // From the target move count T: c = max(1, round-half-even(T x multiplier)); thresholds
    // 0, c and 2c; maximum T + 2c.
    GaugeData(int target3StarMoveCount, float starLossMultiplier);
  };

  // Template fields.
  float _innerGaugeOblongHeightRatio = 0.667f;
  float _starSizeRatio = 1.45f;
  float _starSpacingRatio = 0.23f;
  float _tagHeightRatio = 1.85f;
  float _tagWidthRatio = 1.167f;
  float _tagTopMarginRatio = 0;
  bool _showTagOnZeroScore = false;
  Engine::Ref<Engine::UI::Image> _backgroundEmboss;
  Engine::Ref<UI::RectFrame> _innerGauge;
  Engine::Ref<UI::Oblong> _innerGaugeOblong;
  Engine::Ref<Engine::UI::Slider> _slider;
  Engine::Ref<Engine::UI::CanvasGroup> _tagCanvasGroup;
  Engine::Ref<UI::RectFrame> _tagAnchor;
  Engine::Ref<UI::RectFrame> _tagContainer;
  Engine::Ref<UI::ImageGradient> _tagBackground;
  Engine::Ref<Engine::UI::Label> _tagText;
  std::string _tagFontStyle;
  Engine::Ref<StarGauge::Star> _star1, _star2, _star3;

  Engine::Color Color{0, 0, 0, 1};

  void Init() override;
  void SetLayout() override;

  virtual void Initialize(int target3StarMoveCount, float starLossMultiplier = 0.1f);
  virtual void Initialize(int star1Value, int star2Value, int star3Value, int maxValue);
  virtual void Initialize(const GaugeData& gaugeData);
  virtual Engine::Sequence AnimateTagVisibility(bool visible);
  virtual void KillCurrentTween();
  virtual void SetAspect(Engine::Color text, Engine::Color topOblong, Engine::Color bottomOblong);
  virtual void SetMove(int value, bool animated);
  virtual void SetError(int value) { _errorCount = value; }
  virtual void AddMove(int count, bool error);
  virtual void RemoveMove(int count, bool animated);
  // Hooks for derived gauges.
  virtual void ScoreIncreaseAnimation() {}
  virtual void ScoreDecreaseAnimation(bool /*error*/) {}

  const GaugeData& Data() const { return _gaugeData; }
  int RemainingMoves() const;
  int MoveCount() const { return _moveCount; }
  int ErrorCount() const { return _errorCount; }
  int MoveCount3Stars() const { return _gaugeData.MaxScore - _gaugeData.Star3Score; }
  int MoveCount2Stars() const { return _gaugeData.MaxScore - _gaugeData.Star2Score; }
  int MoveCount1Stars() const { return _gaugeData.MaxScore - _gaugeData.Star1Score; }
  int MoveCount0Stars() const { return _gaugeData.MaxScore; }
  // 4 while fewer moves than the target were made, 3 at the target, then 2, 1 and 0.
  int GetStarCount() const;

  void SetGaugeVisualScore(int score);
  Engine::Sequence AnimateGaugeVisualScore(int score, float sliderMoveDuration = 0.3f);
  Engine::Sequence ShakeTag(float angle = 6, float duration = 0.28f);
  // The slider value of a score: piecewise linear between the stars' centres; a segment
  // between equal thresholds is a step.
  float ScoreToGaugeValue(int score);

 private:
  void MoveTag(float value);
  float StarCentre(StarGauge::Star& star);

  GaugeData _gaugeData;
  int _moveCount = 0;
  int _errorCount = 0;
};

}  // namespace Velmo::Components
