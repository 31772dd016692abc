/*
 * Runs the picker's screen: it fills and positions the wheels, slides the parts in and out, and
 * turns a press of the button into a timed fill that ends with the gem's card. On a press the view
 * hands the chosen day and month to its delegate, which looks up and keeps the gem; only the yes
 * or no comes back. The running tween is the one record of a fill in progress: it blocks further
 * presses, and a drag or the closing of the picker kills it. The ring rests at full, not at empty.
 */
#include "gem_collection/birthdate/birthdate_selector_view.h"

#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/date_time_utility.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/controllers/ui_animation_extension.h"

namespace Velmo::Glyptar {

using UI::UIAnimationExtension;
using UI::UIAnimationPosition;
using Utility::DeviceUtility;

namespace {
// Registered during static initialisation under the names by which the templates are later
// instantiated; the two item names must match the itemTemplate strings set on the adders.
const Engine::TemplateRegistration kView("BirthdateSelectorView", BuildBirthdateSelectorView);
const Engine::TemplateRegistration kDay("ItemDay", BuildItemDay);
const Engine::TemplateRegistration kMonth("ItemMonth", BuildItemMonth);
}  // namespace

// Each part is optional, so a template without one still works. The items must be added before a
// selection is made, because the selection goes by an item's index in the wheel.
void BirthdateSelectorView::Init() {
  UIView::Init();
  using Loc = Velmo::Loc::LocalisationPackageExtensions;
  if (titleText) {
    Loc::SetFontStyle(*titleText, "ScriptLargeOutline_Colored");
    Loc::SetLocalizedContent(*titleText, "birthdate.selector.title");
  }
  if (validateText) {
    Loc::SetFontStyle(*validateText, "ScriptLarge");
    Loc::SetLocalizedContent(*validateText, "birthdate.selector.validate");
  }
  if (dayContainer) dayContainer->SetAllDays();
  if (monthContainer) monthContainer->SetAllMonths();
  // Read once, so the day and the month belong to the same date even around midnight.
  const Engine::DateTime today = Utility::DateTimeUtility::GameToday();
  if (dayContainer) dayContainer->SetSelectedDay(today.Day());
  if (monthContainer) monthContainer->SetSelectedMonth(today.Month());
  SetFill(1);
  // The handlers hold a checked reference instead of `this`, so a call arriving after the view is
  // destroyed does nothing.
  Engine::Ref<BirthdateSelectorView> self(this);
  if (validateButton)
    validateButton->OnClick += [self] {
      if (self) self->ValidateButtonClicked();
    };
  auto cancel = [self] {
    if (self) self->CancelGemLoading();
  };
  // The tokens are not kept, so these listeners stay for as long as the wheels do.
  if (dayContainer) dayContainer->AddDragListener(cancel);
  if (monthContainer) monthContainer->AddDragListener(cancel);
}

// Moves the parts together in one sequence, linked to this object so that it ends with it. Both
// directions use the same table: entering animates from the off-screen place and leaving animates
// to it.
Engine::Sequence BirthdateSelectorView::Slide(float duration, bool in, std::function<void()> callback) {
  Engine::Sequence slide = Engine::Tweening::NewSequence();
  slide.SetLink(GetGameObject());
  struct Part {
    UI::RectFrame* rect;
    UIAnimationPosition offscreen;
    Engine::Ease easeIn, easeOut;
  };
  const Part parts[] = {
      {dayContainer ? &Engine::UI::RequireRectTransform(dayContainer->GetGameObject()) : nullptr,
       UIAnimationPosition::OffscreenRight, Engine::Ease::InCubic, Engine::Ease::OutCubic},
      {monthContainer ? &Engine::UI::RequireRectTransform(monthContainer->GetGameObject()) : nullptr,
       UIAnimationPosition::OffscreenLeft, Engine::Ease::InCubic, Engine::Ease::OutCubic},
      {validateButton ? &validateButton->GetRectFrame() : nullptr, UIAnimationPosition::OffscreenBottom,
       Engine::Ease::InBack, Engine::Ease::OutBack},
  };
  // Entering takes the Out ease, which slows down at the resting place; leaving takes the In ease,
  // which starts slowly and speeds away.
  for (const Part& part : parts) {
    if (!part.rect) continue;
    slide.Join(in ? UIAnimationExtension::AnimateAnchorFrom(*part.rect, part.offscreen, duration, part.easeOut)
                  : UIAnimationExtension::AnimateAnchorTo(*part.rect, part.offscreen, duration, part.easeIn));
  }
  slide.OnComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
  return slide;
}

Engine::Sequence BirthdateSelectorView::OpeningAnimation(float duration, std::function<void()> callback) {
  return Slide(duration, true, std::move(callback));
}

Engine::Sequence BirthdateSelectorView::ClosingAnimation(float duration, std::function<void()> callback) {
  return Slide(duration, false, std::move(callback));
}

// A press during a fill is dropped before anything happens, so it neither restarts the fill nor
// logs a second pick. A date without a gem is logged too, as not found, and starts no fill.
void BirthdateSelectorView::ValidateButtonClicked() {
  if (IsFillingCircle()) return;
  DeviceUtility::PlayHapticFeedback(DeviceUtility::HapticBehavior::Down);
  const bool found = ComputeBirthdate();
  Analytics::VelmoAnalyticsEvents::LogBirthstoneDatePicked(found);
  if (found) FillProgressivelyToPresentGem();
}

// Also false without a delegate or without one of the wheels. On success the delegate holds the
// gem that PresentBirthdateGem will show.
bool BirthdateSelectorView::ComputeBirthdate() {
  if (!birthdayGemDelegate || !dayContainer || !monthContainer) return false;
  return birthdayGemDelegate->TryComputeBirthdateGemInfosFromDate(dayContainer->GetDay(), monthContainer->GetMonth());
}

void BirthdateSelectorView::SetFill(float value) {
  fillingValue = value;
  if (fillingCircleImage) fillingCircleImage->SetFillAmount(value);
}

// Call only after ComputeBirthdate has succeeded, as the delegate presents whatever gem it holds
// at the end. The InSine ease starts slowly: with the default 2 seconds, the ring is at 1 -
// cos(45°), about 0.29, after 1 second.
void BirthdateSelectorView::FillProgressivelyToPresentGem() {
  Audio::AudioManager::Play("DiscoverBirthstone");
  SetFill(0);
  Engine::Ref<BirthdateSelectorView> self(this);
  progressiveFillTween = Engine::Tweening::Float(0, 1, fillingDuration, [self](float value) {
                           if (self) self->SetFill(value);
                         })
                             .SetEase(Engine::Ease::InSine)
                             .SetId(kFillingTweenId)
                             .SetLink(GetGameObject())
                             .OnComplete([self] {
                               if (self && self->birthdayGemDelegate) self->birthdayGemDelegate->PresentBirthdateGem();
                             })
                             .OnKill([self] {
                               if (!self) return;
                               self->progressiveFillTween = {};
                               self->SetFill(1);
                             });
}

// Drags report repeatedly, so this is called many times in a row; after the first call there is no
// active tween and the rest do nothing.
void BirthdateSelectorView::CancelGemLoading() {
  if (progressiveFillTween.IsActive()) progressiveFillTween.Kill();
}

}  // namespace Velmo::Glyptar
