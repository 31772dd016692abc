/*
 * Runs a gem card from loading to unloading, with its entrance, its play-time count and the ways
 * out to artworks and rewarded videos. Data goes through the optional updater and then into the
 * view. An unlock message only changes the data and marks the card dirty, and the next
 * ViewWillAppear redraws it. Play time is added in slices: ViewDidAppear sets the starting stamp,
 * UpdateAnalytics closes a slice, and ViewWillUnload logs the total.
 */
#include "gem_collection/popups/sparvo_gem_popup_controller.h"

#include <algorithm>

#include "browsing/library/category_grid_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "engine/core/type_name.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/calendar_extensions.h"
#include "foundation/util/string_utility_extensions.h"
#include "game_screen/controller/game_view_controller.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "engine/core/templates.h"
#include "gem_collection/card/gem_popup_view_template.h"
#include "gem_collection/popups/sparvo_gem_popup_view.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ad_utils.h"
#include "services/analytics/analytics_description_context.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/aws/game_time_manager.h"
#include "ui/controllers/ui_animation_extension.h"
#include "ui/controllers/ui_factory.h"
#include "ui/controllers/canvas_extensions.h"
#include "ui/controllers/ui_background_view.h"
#include "engine/tween/tweening.h"
#include "engine/ui/graphic_raycaster.h"

namespace Velmo::Sparvo {

namespace {

using Analytics::AnalyticsDescriptionContext;
using Analytics::VelmoAnalyticsEvents;
using UI::UIAnimationExtension;

// The card's template, here so that every user of the card links it.
const Engine::TemplateRegistration kViewTemplate("SparvoGemPopupView", [](Engine::GameObject& root) {
  auto& rect = Engine::UI::RequireRectTransform(root);
  Glyptar::BuildGemPopupView(root, rect.GetGameObject().AddComponent<SparvoGemPopupView>());
});

int64_t PlayTime() {
  auto* time = Analytics::GameTimeManager::Instance();
  return time ? time->Get() : 0;
}

}  // namespace

SparvoGemPopupController::SparvoGemPopupController() = default;

// Repeats the unsubscription of ViewWillUnload for a card destroyed without being unloaded,
// because the message callback captures this.
SparvoGemPopupController::~SparvoGemPopupController() { UI::MessageBus::UnSubscribe(onGemsUnlocked_); }

Glyptar::GemPopupView& SparvoGemPopupController::MakeView() { return UI::UIFactory::Create<SparvoGemPopupView>(nullptr); }

void SparvoGemPopupController::ViewDidLoad() {
  MainView().SetBackgroundActive(false);
  Glyptar::GemPopupView& view = MakeView();
  gemPopupView = &view;
  // Must follow the assignment of gemPopupView, as ReloadData skips the view while that reference
  // is empty.
  ReloadData();
  view.ClickDelegate = this;
  AddSubView(view);
  // Only a closable card gets the swipe detector, so the others cannot be swiped away through it.
  if (data && data->Closable) {
    swipeRecognizer = &view.GetGameObject().AddComponent<UI::DirectionalSwipeDetector>();
    swipeRecognizer->Listener = this;
  }
  VelmoAnalyticsEvents::LogGemPopupOpen(GetGemInfos().key, 0);
}

// The data must be set before this runs: both the updater and the view receive it by dereference.
// The updater sees it first, so its changes are shown in the same reload.
void SparvoGemPopupController::ReloadData() {
  if (dynamicDataUpdater) dynamicDataUpdater(Data());
  if (gemPopupView) gemPopupView->SetData(*data);
}

void SparvoGemPopupController::ViewWillAppear() {
  // ViewWillAppear runs again whenever the card comes back, and the flag keeps it to one
  // subscription. Unlocks sent before the first appearance are not heard.
  if (!sparvoInitialized) {
    sparvoInitialized = true;
    UI::MessageBus::Subscribe(onGemsUnlocked_);
  }
  // The redraw comes before the base class's own appearance work, so that work meets the view with
  // its new data.
  if (dirty) {
    ReloadData();
    if (gemPopupView) gemPopupView->SetLayout();
    dirty = false;
  }
  GemPopupController::ViewWillAppear();
}

void SparvoGemPopupController::ViewDidAppear() {
  // Restarting the stamp leaves out the time the card spent covered by another screen.
  analytics_lastFocusPopupTime = PlayTime();
  GemPopupController::ViewDidAppear();
}

void SparvoGemPopupController::ViewWillDisappear() {
  UpdateAnalytics();
  Audio::AudioManager::Play("GemCardMoveUp");
}

void SparvoGemPopupController::ViewWillUnload() {
  UI::MessageBus::UnSubscribe(onGemsUnlocked_);
  VelmoAnalyticsEvents::LogGemPopupClose(GetGemInfos().key, analytics_previousControllerName, analytics_cumulatedFocusPopupTime);
}

// Ignores messages that do not list this card's gem. The view is left alone here, since the card
// may be covered when the message comes.
void SparvoGemPopupController::OnGemsUnlocked(const GemsUnlockedMessage& message) {
  if (!Data().AutoShowGemIfUnlock) return;
  if (std::find(message.GemIDs.begin(), message.GemIDs.end(), GetGemInfos().key) == message.GemIDs.end()) return;
  data->HideGem = false;
  dirty = true;
}

void SparvoGemPopupController::UpdateAnalytics() {
  if (ShowAnimationType == GemPopupAnimationType::GiftTransition) VelmoAnalyticsEvents::LogCollectDailyGem();
  // For example, a card that appears at 100, presents a screen at 128 and disappears at 130 adds
  // 28 and then 2. Appearing again at 200 and leaving at 215 adds 15, for a total of 45.
  analytics_cumulatedFocusPopupTime += PlayTime() - analytics_lastFocusPopupTime;
  // Counted from here on, so that time is never counted twice.
  analytics_lastFocusPopupTime = PlayTime();
  // The name is stored while the presenter can still be reached, and the last one found is kept
  // for the close event.
  if (auto presenter = presentingViewController())
    analytics_previousControllerName = Engine::FullTypeName(typeid(*presenter));
}

void SparvoGemPopupController::Present(const std::shared_ptr<UI::UIViewController>& controller, bool animated,
                                       Callback callback) {
  UpdateAnalytics();
  UIViewController::Present(controller, animated, std::move(callback));
}

void SparvoGemPopupController::ShowAnimation(Callback callback) {
  switch (ShowAnimationType) {
    case GemPopupAnimationType::GiftTransition: return GiftShowAnimation(std::move(callback));
    case GemPopupAnimationType::PopupTransition: return PopupTransitionAnimation(std::move(callback));
  }
  GemPopupController::ShowAnimation(std::move(callback));
}

void SparvoGemPopupController::PopupTransitionAnimation(Callback callback) {
  Glyptar::GemPopupView* view = gemPopupView.Get();
  // With nothing to animate the callback still runs, so whoever waits for the entrance is not left
  // waiting.
  if (!view || !view->PopupContainer()) return callback ? callback() : void();
  const float duration = ShowAnimationDuration();
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetId("Show").SetLink(MainView().GetGameObject());
  // A hidden or absent gem changes the sound and skips the canvas work, but the card slides in the
  // same way.
  if (data->HideGem || !view->Gem()) {
    Audio::AudioManager::Play("GemCardEmpty");
  } else {
    Audio::AudioManager::Play("GemCard");
    Engine::GameObject& gem = view->Gem()->GetGameObject();
    // The gem gets a canvas of its own to be sorted over the card's main canvas. A nested canvas
    // needs its own raycaster to receive touches. Both are reused if present, so playing the
    // entrance again adds no duplicates.
    auto* canvas = gem.GetComponent<Engine::UI::Canvas>();
    if (!canvas) canvas = &gem.AddComponent<Engine::UI::Canvas>();
    if (!gem.GetComponent<Engine::UI::GraphicRaycaster>()) gem.AddComponent<Engine::UI::GraphicRaycaster>();
    canvas->SetOverrideSorting(true);
    if (MainViewCanvas()) UI::CanvasExtensions::DisplayOver(*canvas, *MainViewCanvas(), 1);
  }
  auto& rect = *view->PopupContainer();
  // The container slides from the data's ShowPosition to the middle, and OutBack carries it
  // slightly past before it settles.
  sequence.Append(UIAnimationExtension::CreateAnchorsAnimation(
      UIAnimationExtension::GetWorldPositionFor(rect, data->ShowPosition), rect,
      UIAnimationExtension::GetWorldPositionFor(rect, UI::UIAnimationPosition::Middle), duration, Engine::Ease::OutBack));
  Engine::Ref<Glyptar::GemPopupView> held(view);
  std::weak_ptr<GemPopupController> self = Weak();
  // The callback may close the card, so card, view and gem are checked after it, and the effect is
  // skipped if one is gone.
  sequence.OnComplete([self, held, callback = std::move(callback)] {
    if (callback) callback();
    if (auto card = self.lock(); card && held && held->Gem()) card->PlayGemVFX();
  });
}

void SparvoGemPopupController::GiftShowAnimation(Callback callback) {
  // Nothing selects this transition: it only sets up its start.
  Glyptar::GemPopupView* view = gemPopupView.Get();
  if (view) {
    auto& rect = view->RectFrame();
    rect.GetTransform().SetPosition(UIAnimationExtension::GetWorldPositionFor(rect, UI::UIAnimationPosition::Middle));
    if (view->Gem()) {
      AnimationGem copy = CopyGemForAnimation(*view->Gem());
      copy.Gem->GetTransform().SetPosition({});
      copy.Gem->SetAlpha(0);
    }
    view->CanvasGroup().SetAlpha(0);
    if (view->PopupContainer()) view->PopupContainer()->GetTransform().SetLocalScale({0.4f, 0.4f, 4});
  }
  if (callback) callback();
}

// A gem of the sparvo pack opens the artworks the database finds for it, under a title made from
// its birthday. Other gems open their level's list under their own name, and for these the level
// manager must already exist.
void SparvoGemPopupController::PlayWithThisGem(SparvoGemPopupController& controller, const Gems::GemInfos& gemInfos) {
  std::shared_ptr<CategoryGridViewController> grid;
  if (gemInfos.InPack(Gems::PACK::sparvo)) {
    GameViewController::PrioritizedGemIDToUnlock = gemInfos.key;
    const std::string title = Utility::StringUtilityExtensions::CapitalizeFirstLetter(
        CalendarExtensions::ToStringInActualOrGregorianCalendar(gemInfos.birthday, "M"));
    grid = std::make_shared<CategoryGridViewController>(SparvoDB::GetByNumbersWithGem(gemInfos.key), title);
    // The time slice is closed by hand because the qualified call below goes straight to the base
    // Present, past this class's version that would do it.
    controller.UpdateAnalytics();
    controller.UIViewController::Present(grid, true);
    AnalyticsDescriptionContext::Register(std::make_shared<AnalyticsDescriptionContext::RootContext>(
        "SparvoGemPopupController", AnalyticsDescriptionContext::RootContextType::Gem));
    return;
  }
  const GlyptarLevel& level = GlyptarLevelManager::Instance()->GetLevelByGem(gemInfos.key);
  grid = std::make_shared<CategoryGridViewController>(
      Utility::StringUtilityExtensions::CapitalizeFirstLetter(Loc::LocalisationPackageExtensions::Localized(gemInfos.name)));
  grid->SetFreeCreationDrawingIds(level.sparvo);
  controller.UpdateAnalytics();
  controller.UIViewController::Present(grid, true);
}

// Each run pauses the menu music, and each way out resumes it: completion, retry and cancel. The
// callback is reached through completion alone.
SparvoGemPopupController::ButtonAction SparvoGemPopupController::GetActionWithFullscreenAd(std::function<void()> callback) {
  auto run = std::make_shared<std::function<void()>>();
  // The retry starts the road again; the road holds itself only weakly, so it goes with the action.
  std::weak_ptr<std::function<void()>> again = run;
  *run = [callback, again] {
    Audio::AudioManager::Pause("MenuLoop", 1);
    AdController::Instance().DisplayReward(
        RewardedPlacement,
        [callback, again](AdDisplayResult result) {
          if (result.IsCompleted) {
            Audio::AudioManager::UnPause("MenuLoop", 1, 1);
            if (callback) callback();
            return;
          }
          AdUtils::HandleRewardedFailure(
              result.FailureReason,
              [again] {
                // The music is resumed before the retry because the new run pauses it again. If
                // the button's action has been dropped meanwhile, the lock fails and resuming the
                // music is all that happens.
                Audio::AudioManager::UnPause("MenuLoop", 1, 1);
                if (auto road = again.lock()) (*road)();
              },
              [] { Audio::AudioManager::UnPause("MenuLoop", 1, 1); });
        },
        false);
  };
  // The returned action holds the one lasting strong reference to the function. Had the function
  // captured itself strongly, it would never be freed.
  return [run](UI::VelmoButton&) { (*run)(); };
}

}  // namespace Velmo::Sparvo
