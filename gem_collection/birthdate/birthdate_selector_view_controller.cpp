/*
 * Presents the picker, finds the gem for the chosen date and opens its card. The controller is its
 * view's delegate: a validation first calls TryComputeBirthdateGemInfosFromDate, which stores the
 * gem, and the end of the fill calls PresentBirthdateGem, which reads it back. It is also its own
 * transitioning delegate, supplying the blurred presentation and the show and hide animations. The
 * opener learns of the gem through a plain pointer, which must stay valid while the picker can
 * still report.
 */
#include "gem_collection/birthdate/birthdate_selector_view_controller.h"

#include "data/databases/sparvo_db.h"
#include "engine/core/log.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/audio/audio_manager.h"
#include "gem_collection/birthdate/birthdate_gem_cards.h"
#include "gems/catalogue/pack_extensions.h"
#include "ui/controllers/blur_presentation_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_factory.h"

namespace Velmo::Glyptar {

BirthdateSelectorViewController::BirthdateSelectorViewController() {
  transitioningDelegate = this;
  // These capture `this` but are stored in the controller itself, so they last no longer than it
  // does.
  showAnimation = [this](Callback completion) { ShowFromBottomAnimation(std::move(completion)); };
  hideAnimation = [this](Callback completion) { HideFromBottomAnimation(std::move(completion)); };
}

std::shared_ptr<BirthdateSelectorViewController> BirthdateSelectorViewController::PresentOver(
    UI::UIViewController& presenter, Connect::IBirthGemSelectorLogicDelegate* logic) {
  // Must be owned by a shared_ptr: PresentBirthdateGem takes a weak pointer to the picker, which
  // would be empty otherwise.
  auto picker = std::make_shared<BirthdateSelectorViewController>();
  picker->SetBirthSelectionDelegate(logic);
  // On the presenter's layer: over an account screen ("GAME_UI_FRONT"), not under it.
  picker->SetSortingLayerName(presenter.SortingLayerName());
  presenter.Present(picker, true);
  return picker;
}

std::shared_ptr<UI::PresentationController> BirthdateSelectorViewController::PresentationController(
    const std::shared_ptr<UI::UIViewController>& presented, const std::shared_ptr<UI::UIViewController>& presenting) {
  auto blur = std::make_shared<UI::BlurPresentationController>(presented, presenting);
  blur->SetBackgroundInteractions(false, true);
  return blur;
}

void BirthdateSelectorViewController::ViewDidLoad() {
  UIViewController::ViewDidLoad();
  MainView().SetBackgroundActive(false);
  // Created without a parent; AddSubView below puts it into the main view.
  BirthdateSelectorView& view = UI::UIFactory::Create<BirthdateSelectorView>(nullptr);
  // A plain pointer back to this controller, so the view must not be used after the controller is
  // gone.
  view.birthdayGemDelegate = this;
  birthdateSelectorView = &view;
  AddSubView(view);
}

void BirthdateSelectorViewController::ViewDidAppear() {
  UIViewController::ViewDidAppear();
  Engine::Debug::Log("[BirthdateSelectorViewController] appeared");
}

void BirthdateSelectorViewController::ShowFromBottomAnimation(Callback completion) {
  UI::UIBackgroundView& main = MainView();
  // The fade below runs from the current alpha to 1, so the start has to be set to 0 first.
  main.CanvasGroup().SetAlpha(0);
  Engine::Sequence show = Engine::Tweening::NewSequence();
  show.SetLink(main.GetGameObject());
  // The slide and the fade are joined and last equally long, so the completion runs once both are
  // over.
  if (birthdateSelectorView) show.Join(birthdateSelectorView->OpeningAnimation(ShowAnimationDuration(), nullptr));
  show.Join(Engine::DOFade(main.CanvasGroup(), 1, ShowAnimationDuration()));
  show.OnComplete([completion = std::move(completion)] {
    if (completion) completion();
  });
}

void BirthdateSelectorViewController::HideFromBottomAnimation(Callback completion) {
  Audio::AudioManager::Play("TickOff");
  // A fill still running would otherwise reach its end during the closing animation and open a
  // card over a picker that is going away.
  Engine::Tweening::Kill(BirthdateSelectorView::kFillingTweenId);
  UI::UIBackgroundView& main = MainView();
  Engine::Sequence hide = Engine::Tweening::NewSequence();
  hide.SetLink(main.GetGameObject());
  if (birthdateSelectorView) hide.Join(birthdateSelectorView->ClosingAnimation(HideAnimationDuration(), nullptr));
  hide.Join(Engine::DOFade(main.CanvasGroup(), 0, HideAnimationDuration()));
  hide.OnComplete([completion = std::move(completion)] {
    if (completion) completion();
  });
}

int BirthdateSelectorViewController::ExtractMonth(const Engine::DateTime& date) { return date.Month(); }

// Takes the day from the two-digit text: the 7th gives "07", which stoi reads as 7. The invariant
// format keeps the digits plain whatever the player's culture, as stoi throws on text it cannot
// read.
int BirthdateSelectorViewController::ExtractDay(const Engine::DateTime& date) {
  return std::stoi(date.ToString("dd", Engine::DateTimeFormatInfo::Invariant()));
}

// Compares month and day only, so the year of a gem's birthday plays no part. The order here is
// month, then day, the reverse of the delegate method below. A date that does not exist, such as
// day 31 of month 2, matches nothing.
const Gems::GemInfos* BirthdateSelectorViewController::GetBirthdateGemAt(int month, int day) {
  for (const Gems::GemInfos* gem : Gems::PackExtensions::Gems(Gems::PACK::sparvo))
    if (ExtractMonth(gem->birthday) == month && ExtractDay(gem->birthday) == day) return gem;
  return nullptr;
}

bool BirthdateSelectorViewController::TryComputeBirthdateGemInfosFromDate(int day, int month) {
  // Stored even when null, so a date without a gem also clears the gem of an earlier date.
  birthdateGemInfos = GetBirthdateGemAt(month, day);
  if (birthdateGemInfos) return true;
  Engine::Debug::Log("*** Error : no gem correponding to " + std::to_string(day) + "/" + std::to_string(month) +
                     " ***");
  return false;
}

void BirthdateSelectorViewController::PresentBirthdateGem() {
  if (!birthdateGemInfos) return;
  const Gems::GemInfos& gem = *birthdateGemInfos;
  std::shared_ptr<UI::UIViewController> card;
  if (AllowPlayWithThisGem) {
    // Read before the delegate hears of the gem, so the card shows the state from before anything
    // the delegate does.
    const bool unlocked = Sparvo::SparvoDB::IsUnlockedAsset(gem.key);
    if (birthSelectionDelegate) birthSelectionDelegate->OnDateSelected(gem.key);
    card = BirthdateGemCards::Birthstone(gem, unlocked);
  } else {
    // The card's button must not own the picker, which itself presents the card; a strong pointer
    // could keep both alive. The key is copied, so the action does not depend on the gem
    // reference.
    std::weak_ptr<UIViewController> weak = weak_from_this();
    card = BirthdateGemCards::ProfileBirthGem(gem, [weak, id = gem.key] {
      auto self = std::static_pointer_cast<BirthdateSelectorViewController>(weak.lock());
      if (!self) return;
      // Reported before the dismissal, which takes down both the card and the picker; the locked
      // pointer keeps the picker alive through both calls.
      if (self->birthSelectionDelegate) self->birthSelectionDelegate->OnDateSelected(id);
      if (auto presenter = self->presentingViewController()) presenter->Dismiss(true);
    });
  }
  // Without a card nothing opens. In the play case the delegate has been told already; in the
  // profile case it then hears nothing, as only the button reports.
  if (card) Present(card, true);
}

}  // namespace Velmo::Glyptar
