/*
 * Shows a count out of a total as text and as a gauge, either at once through UpdateCounter or as
 * a tween through AnimateUpdateCounter. Both read the values from DataSource and end in the same
 * two setters. The share last shown is kept, so an animation starts from what is on display.
 */
#include "browsing/library/library_sparvo_counter_view.h"

#include <string>

#include "browsing/library/library_collection_scrolling_follower.h"
#include "browsing/library/library_metrics.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

const Engine::TemplateRegistration kTemplate("LibrarySparvoCounterView", BuildLibrarySparvoCounterView);

// Without a source the counter shows default-constructed values.
CounterDataSource::CounterValues ValuesOf(const std::shared_ptr<CounterDataSource>& source) {
  return source ? source->ComputeValuesForCounter() : CounterDataSource::CounterValues{};
}

}  // namespace

void LibrarySparvoCounterView::Init() {
  UIView::Init();
  for (Engine::UI::Label* label : {text.Get(), gaugeText.Get()})
    if (label) Loc::LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(FontStyle::LinealLight));
}

LibraryCollectionScrollingFollower* LibrarySparvoCounterView::ScrollingFollower() {
  return GetGameObject().GetComponent<LibraryCollectionScrollingFollower>();
}

void LibrarySparvoCounterView::SetTextProgression(const std::string& locKey, int number, int total) {
  const std::string value =
      Loc::LocalisationPackageExtensions::Localized(locKey, std::to_string(number), std::to_string(total));
  if (text) text->SetText(value);
  if (gaugeText) gaugeText->SetText(value);
}

void LibrarySparvoCounterView::SetGaugeProgression(float progression) {
  // Stored even when there is no mask, because the next animation starts from it.
  gaugeProgressionForAnimation = progression;
  // The padding hides the unfilled part: a view 200 wide at 0.25 gets 150. It is computed from the
  // present width, so a later width change needs another call.
  if (gaugeMask) gaugeMask->SetPadding({0, 0, UI::Extensions::Width(RectFrame()) * (1 - progression), 0});
}

void LibrarySparvoCounterView::UpdateCounter() { UpdateCounter(ValuesOf(DataSource)); }

void LibrarySparvoCounterView::UpdateCounter(const CounterDataSource::CounterValues& values) {
  SetTextProgression(values.LocKey, values.Count, values.Total);
  SetGaugeProgression(LibraryMetrics::CounterFill(values.Count, values.Total, UI::Extensions::Width(RectFrame())));
}

Engine::Sequence LibrarySparvoCounterView::AnimateUpdateCounter() {
  // Stops the running swap first, so that two sequences never write the text and the gauge
  // together. The gauge then carries on from the share it had reached.
  Engine::Tweening::KillTarget(*this, TextSwapTweenId);
  // Read once, so the text and the fill show the same values even if the source changes during the
  // animation.
  const CounterDataSource::CounterValues values = ValuesOf(DataSource);
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(*this).SetLink(text ? text->GetGameObject() : GetGameObject()).SetId(TextSwapTweenId);
  if (text && gaugeText) {
    sequence.Append(Engine::DOFade(*text, 0, TextFadeDuration));
    sequence.Join(Engine::DOFade(*gaugeText, 0, TextFadeDuration));
  } else {
    // Holds the place of the fade, so the text callback still comes at 0.3 seconds.
    sequence.AppendInterval(TextFadeDuration);
  }
  Engine::Ref<LibrarySparvoCounterView> self(this);
  // The text changes once the labels have faded out. Fade, pause and fade in take 0.3 + 0.2 + 0.3
  // = 0.8 seconds, as long as the gauge's fill.
  sequence.AppendCallback([self, values] {
    if (self) self->SetTextProgression(values.LocKey, values.Count, values.Total);
  });
  sequence.AppendInterval(TextSwapIntervalDuration);
  if (text && gaugeText) {
    sequence.Append(Engine::DOFade(*text, 1, TextFadeDuration));
    sequence.Join(Engine::DOFade(*gaugeText, 1, TextFadeDuration));
  }
  // The fill runs in counts so a total of 0 stays an empty gauge.
  const float width = UI::Extensions::Width(RectFrame());
  const float total = static_cast<float>(values.Total);
  // The share on display is turned into counts of the new total: 0.25 with a total of 200 starts
  // from 50.
  const float from = values.Total > 0 ? gaugeProgressionForAnimation * total : 0;
  const float to = LibraryMetrics::CounterFakeCount(values.Count, values.Total, width);
  // Inserted at time 0, so the fill runs beside the text swap instead of after it.
  sequence.Insert(0, Engine::Tweening::Float(from, to, GaugeDuration, [self, total](float count) {
                       if (self) self->SetGaugeProgression(total > 0 ? count / total : 0);
                     }).SetEase(Engine::Ease::OutCubic));
  return sequence;
}

}  // namespace Velmo::Sparvo
