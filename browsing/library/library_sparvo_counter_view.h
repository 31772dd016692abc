#pragma once
// LibrarySparvoCounterView: the completion counter under the tag row ("12 of 104 completed"),
// a rounded bar whose left part fills with the completed share; the text is drawn twice, grey
// over the bar and white inside the filled part's mask. AnimateUpdateCounter swaps the text
// (fade out, new text, fade in) while the fill runs to the new share; a new swap kills the
// running one.
#include <memory>

#include "data/library/library_data.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class LibraryCollectionScrollingFollower;

class LibrarySparvoCounterView : public UI::UIView {
 public:
  static constexpr const char* TextSwapTweenId = "LibrarySparvoCounterSwapText";
  static constexpr float TextFadeDuration = 0.3f;
  static constexpr float TextSwapIntervalDuration = 0.2f;
  static constexpr float GaugeDuration = 0.8f;

  Engine::Ref<Engine::UI::Label> text;
  Engine::Ref<Engine::UI::Label> gaugeText;
  Engine::Ref<Engine::UI::RectMask2D> gaugeMask;
  std::shared_ptr<CounterDataSource> DataSource;

  void Init() override;
  LibraryCollectionScrollingFollower* ScrollingFollower();

  void UpdateCounter();
  void UpdateCounter(const CounterDataSource::CounterValues& values);
  Engine::Sequence AnimateUpdateCounter();

  // The filled share on display.
  float GaugeProgression() const { return gaugeProgressionForAnimation; }
  void SetGaugeProgression(float progression);

 private:
  void SetTextProgression(const std::string& locKey, int number, int total);
  float gaugeProgressionForAnimation = 0;
};

void BuildLibrarySparvoCounterView(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
