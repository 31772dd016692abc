// What the library does each time it is shown. Until one appearance shows nothing, each
// appearance removes the loading screen and shows the first first-run step that applies; the
// appearance that shows nothing marks the walk done and follows the link or the notification
// that opened the application. Later appearances propose the next artwork of a flow, or the
// gem of the day.
#include <exception>
#include <unordered_set>

#include "browsing/library/new_library_view_controller.h"
#include "browsing/popups/flow_sparvo_selection_view_controller.h"
#include "data/databases/sparvo_db.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/utf16.h"
#include "engine/platform/launch_link.h"
#include "foundation/config/layout_facade.h"
#include "data/progression/user_local_progression.h"
#include "data/rows/messages.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "foundation/prefs/player_props.h"
#include "foundation/util/date_time_utility.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"
#include "gems/catalogue/pack_extensions.h"
#include "ui/messaging/message_bus.h"
#include "services/analytics/velmo_analytics_events.h"
#include "services/remote_config/game_remote_config.h"
#include "services/social/deep_link.h"
#include "shell/consent/china_agreement_popup_view_controller.h"
#include "shell/favorites/favorite_category_selection_view_controller.h"
#include "shell/notifications/notifications_manager.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"
#include "ui/controllers/loading_view.h"

namespace Velmo::Sparvo {

namespace {

// Waits one frame, then presents the card over the library (when both are still there).
Engine::Routine PresentNextFrame(std::weak_ptr<UI::UIViewController> library, std::shared_ptr<UI::UIViewController> card) {
  co_await Engine::NextFrame();
  if (auto over = library.lock()) over->Present(card, true);
}

}  // namespace

void NewLibraryViewController::ViewDidAppear() {
  SparvoLauncherUIViewController::ViewDidAppear();
  Engine::Debug::Log("[NewLibraryViewController] appeared");
  if (!isInitialized) {
    UI::LoadingView::RemoveViews();
    // The walk goes on at the next appearance, which comes when what it shows is dismissed.
    if (TryDisplayAgreementPopups()) return;
    if (GameRemoteConfig::PersonalizedOnboardingEnabled() ? TryDisplayOnboarding() : TryPlayTuto()) return;
    if (TryDisplayGemOfTheDay()) return;
    isInitialized = true;
    Engine::Debug::Log("[NewLibraryViewController] first-run steps done");
    if (HasDeepLink()) return OnDeepLinkActivated(Engine::LaunchLink::AbsoluteURL());
    if (TryFollowNotificationIntent()) return;
  }
  if (!TryPresentMostRecentIncompleteByNumbers()) TryDisplayGemOfTheDay();
}

// The popup comes back to this walk when it closes; closed without the agreements, the
// application quits.
bool NewLibraryViewController::TryDisplayAgreementPopups() {
  if (PlayerProps::HasValidatedUserAgreements()) return false;
  if (isFirstAgreementPopup) {
    Present(std::make_shared<ChinaAgreementPopupViewController>(), true);
    isFirstAgreementPopup = false;
  } else {
    Engine::Application::Current().Quit();
  }
  return true;
}

bool NewLibraryViewController::TryPlayTuto() {
  if (UserProgression::IsTutorialPlayed()) return false;
  const std::shared_ptr<Drawing> tutorial = Drawing::GetOrDefault(Facade::mainConfig().TutoDrawingID);
  const std::shared_ptr<ByNumbers> level = tutorial ? tutorial->GetFirstByNumbers() : nullptr;
  if (!level) {
    Engine::Debug::LogError("[NewLibraryViewController] no tutorial level for " + Facade::mainConfig().TutoDrawingID);
    return false;
  }
  // Stored before the game opens: a tutorial left half-way is not offered again.
  UserProgression::SetIsTutorialPlayed(true);
  if (const std::shared_ptr<Creation> creation = Creation::Get(level))
    Continue(creation, true, std::nullopt, nullptr, false, {}, {}, {}, false);
  else
    Start(level, true, false, std::nullopt, nullptr, false, {}, {}, {}, false);
  return true;
}

// Presenting the picker sets requireTagsRefresh, so that the next appearance rebuilds the tags.
bool NewLibraryViewController::TryDisplayOnboarding() {
  if (UserLocalProgression::IsFavoriteCategorySelected()) return false;
  requireTagsRefresh = true;
  auto picker = std::make_shared<FavoriteCategorySelectionViewController>();
  picker->InstantPresentOnboarding = !UserLocalProgression::IsOnboardingCompleted();
  Present(picker, false);
  return true;
}

// The gem of the day comes here with the gem cards.
bool NewLibraryViewController::TryDisplayGemOfTheDay() {
  if (!PlayerProps::IsTabBarViewEnable() || UserLocalProgression::IsUserFirstDayOnApp()) return false;
  const Engine::DateTime today = Utility::DateTimeUtility::GameToday();
  if (!(UserProgression::LastDailyGemShownAtDate() < today)) return false;
  std::shared_ptr<UI::UIViewController> card = TryGetRandomGemPopup();
  if (!card) return false;
  MainView().StartRoutine(PresentNextFrame(weak_from_this(), card));
  // Stored when the card is scheduled, not when it is collected.
  UserProgression::SetDidAlreadyShowDailyGem(true);
  UserProgression::SetLastDailyGemShownAtDate(today);
  return true;
}

std::shared_ptr<UI::UIViewController> NewLibraryViewController::TryGetRandomGemPopup() {
  const std::vector<std::string> unlocked = SparvoDB::GetUnlockedGemIds();
  const std::unordered_set<std::string> owned(unlocked.begin(), unlocked.end());
  std::vector<const Gems::GemInfos*> candidates;
  for (const Gems::GemInfos* gem : Gems::PackExtensions::Gems(Gems::PACK::sparvo))
    if (!owned.contains(gem->key)) candidates.push_back(gem);
  if (candidates.empty()) return nullptr;
  const Gems::GemInfos& gem = *candidates[static_cast<size_t>(Engine::Random::Default().Range(0, static_cast<int>(candidates.size())))];
  std::weak_ptr<UI::UIViewController> self = weak_from_this();
  return SparvoGemPopupController::InfoDailyGemPopup(gem, [self, id = gem.key] {
    if (auto library = std::static_pointer_cast<NewLibraryViewController>(self.lock())) library->UnlockPresentedGem(id, nullptr);
  });
}

void NewLibraryViewController::UnlockPresentedGem(const std::string& gemId, std::function<void()> callback) {
  GlyptarLevelManager* levels = GlyptarLevelManager::Instance();
  const int count = levels ? levels->UnlockedGems({gemId}, "NewLibraryViewController", false) : 0;
  UI::MessageBus::Send(CollectedGemCountMessage(count, false));
  if (callback) callback();
}

bool NewLibraryViewController::TryFollowNotificationIntent() {
  NotificationsManager::Data intent;
  if (!NotificationsManager::TryGetLastIntentData(intent) ||
      intent.NotificationType != NotificationsManager::NotificationType::CollectGems)
    return false;
  if (SparvoTabBarViewController* tabs = SparvoTabBarViewController::Instance()) tabs->SelectGlyptar();
  return true;
}

bool NewLibraryViewController::HasDeepLink() { return !Engine::LaunchLink::AbsoluteURL().empty(); }

void NewLibraryViewController::OnDeepLinkActivated(const std::string& url) {
  if (url.empty()) return;
  try {
    const DeepLink::Parsed link = DeepLink::ParseDeepLink(url);
    // The link comes from outside: no field reaches analytics longer than the backend takes.
    const auto cut = [](const std::string& field) { return std::string(Engine::Utf16::Cut(field, MaxLoggedLinkFieldLength)); };
    Analytics::VelmoAnalyticsEvents::LogDeepLinkOpen(cut(link.context), cut(link.origin), cut(link.path));
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("[NewLibraryViewController] the opening link is not logged: ") + e.what());
  }
}

// ---- The flow.

GameViewControllerQuitCallback NewLibraryViewController::FlowQuitCallback() {
  std::weak_ptr<UI::UIViewController> weak = weak_from_this();
  return [weak](GameViewController&, const std::shared_ptr<Creation>& creation) {
    auto self = std::static_pointer_cast<NewLibraryViewController>(weak.lock());
    if (self && creation && creation->IsCompleted()) self->TryEnableFlow();
  };
}

void NewLibraryViewController::TryEnableFlow() {
  // Every completed creation counts here, not each artwork once.
  if (gameFlowState == GameFlowState::Paused || SparvoDB::GetNumberOfByNumbersCompletedExcludingTutorial(false) <= 1)
    gameFlowState = GameFlowState::Started;
}

bool NewLibraryViewController::TryPresentMostRecentIncompleteByNumbers() {
  if (gameFlowState != GameFlowState::Started) return false;
  const std::optional<std::string> id = Drawing::GetMostRecentIncompleteDrawing();
  const std::shared_ptr<Drawing> drawing = id ? Drawing::GetOrDefault(*id) : nullptr;
  const std::shared_ptr<ByNumbers> level = drawing ? drawing->GetFirstByNumbers() : nullptr;
  if (!level) {
    gameFlowState = GameFlowState::Ended;
    return false;
  }
  std::weak_ptr<UI::UIViewController> weak = weak_from_this();
  const auto with = [weak](void (NewLibraryViewController::*step)()) {
    return [weak, step] {
      if (auto self = std::static_pointer_cast<NewLibraryViewController>(weak.lock())) ((*self).*step)();
    };
  };
  Present(std::make_shared<FlowSparvoSelectionViewController>(level, with(&NewLibraryViewController::TryEnableFlow),
                                                              with(&NewLibraryViewController::StopGameFlow)),
          true);
  gameFlowState = GameFlowState::Paused;
  return true;
}

}  // namespace Velmo::Sparvo
