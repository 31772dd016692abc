/*
 * Turns typed arguments into named events: each Log method fixes an event name and a parameter
 * list, P wraps the arguments by their C++ type, and Send passes the result to
 * VelmoAnalytics::LogEvent. Enum arguments go through a ToString function first and travel as
 * texts, so those texts belong to the sent data as much as the event names do. Nothing is stored,
 * checked or paired here: a repeated call sends the event again, and times and counts arrive
 * ready-made from the caller. Parameters are listed alphabetically by name, and the method
 * arguments follow the same order.
 */
#include "services/analytics/velmo_analytics_events.h"

#include "services/analytics/velmo_analytics.h"

namespace Velmo::Analytics {
namespace {

// T is deduced from the argument and selects the overload of VelmoAnalytics::Parameter, so the
// declared argument type fixes the recorded kind. Widening an int32_t argument to int64_t would
// change its recorded type from "int" to "long".
template <class T>
VelmoAnalytics::ParameterPtr P(std::string name, T value) {
  return VelmoAnalytics::Parameter(std::move(name), value);
}

// Every Log method below ends in this call, so a change here reaches all of them.
void Send(const char* name, const VelmoAnalytics::Parameters& parameters) {
  VelmoAnalytics::LogEvent(name, parameters);
}

}  // namespace

// The switch has no default, which lets compilers that check enum switches report a missing case.
// A value outside the listed cases reaches the final return, without which the function would run
// off its end. The empty text still counts as a value, so LogEvent sends it and does not drop the
// parameter. The other ToString functions follow the same pattern.
const char* VelmoAnalyticsEvents::ToString(BackgroundMode value) {
  switch (value) {
    case VelmoAnalyticsEvents::BackgroundMode::Dark:
      return "Dark";
    case VelmoAnalyticsEvents::BackgroundMode::Light:
      return "Light";
  }
  return "";
}
// These names differ from those of RootContextType in AnalyticsDescriptionContext: GemPopup here,
// Gem there. The texts of the two enums cannot stand in for each other.
const char* VelmoAnalyticsEvents::ToString(LevelAccess value) {
  switch (value) {
    case VelmoAnalyticsEvents::LevelAccess::LibraryCategory:
      return "LibraryCategory";
    case VelmoAnalyticsEvents::LevelAccess::LibraryCollection:
      return "LibraryCollection";
    case VelmoAnalyticsEvents::LevelAccess::TopCollection:
      return "TopCollection";
    case VelmoAnalyticsEvents::LevelAccess::GemPopup:
      return "GemPopup";
    case VelmoAnalyticsEvents::LevelAccess::Gallery:
      return "Gallery";
    case VelmoAnalyticsEvents::LevelAccess::Flow:
      return "Flow";
  }
  return "";
}
// A reason without a case here would go out in click_sparvo_locked with an empty lock_reason.
const char* VelmoAnalyticsEvents::ToString(LockReason value) {
  switch (value) {
    case VelmoAnalyticsEvents::LockReason::NotAvailable:
      return "NotAvailable";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(NewCollectionPopupClickChoice value) {
  switch (value) {
    case VelmoAnalyticsEvents::NewCollectionPopupClickChoice::DiscoverCollection:
      return "DiscoverCollection";
    // SignUpPopupClickChoice uses the same text; the event and parameter names keep the two apart.
    case VelmoAnalyticsEvents::NewCollectionPopupClickChoice::ClosePopup:
      return "ClosePopup";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(NotificationType value) {
  switch (value) {
    case VelmoAnalyticsEvents::NotificationType::DailyFlavour:
      return "DailyFlavour";
    case VelmoAnalyticsEvents::NotificationType::CollectGems:
      return "CollectGems";
  }
  return "";
}
// The step is sent by name with no index, so reordering the enum leaves the data unchanged, while
// editing a text changes what onboarding_step reports.
const char* VelmoAnalyticsEvents::ToString(OnboardingStepId value) {
  switch (value) {
    case VelmoAnalyticsEvents::OnboardingStepId::VareHello:
      return "VareHello";
    case VelmoAnalyticsEvents::OnboardingStepId::VareColorNow:
      return "VareColorNow";
    case VelmoAnalyticsEvents::OnboardingStepId::VareLetsChoose:
      return "VareLetsChoose";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(Placement value) {
  switch (value) {
    case VelmoAnalyticsEvents::Placement::MagicGem3Boosters:
      return "MagicGem3Boosters";
    case VelmoAnalyticsEvents::Placement::FindGem3Boosters:
      return "FindGem3Boosters";
    case VelmoAnalyticsEvents::Placement::SparvoStart:
      return "SparvoStart";
    // SparvoStart is also the beginning of this text and the next, so compare placements as whole
    // texts, not by prefix.
    case VelmoAnalyticsEvents::Placement::SparvoStartFlow:
      return "SparvoStartFlow";
    case VelmoAnalyticsEvents::Placement::SparvoStartOver:
      return "SparvoStartOver";
    case VelmoAnalyticsEvents::Placement::SparvoContinue:
      return "SparvoContinue";
    case VelmoAnalyticsEvents::Placement::DailyGemCollected:
      return "DailyGemCollected";
    case VelmoAnalyticsEvents::Placement::SparvoEnd:
      return "SparvoEnd";
    case VelmoAnalyticsEvents::Placement::Debug:
      return "Debug";
  }
  return "";
}
// Serves both level_end and will_rotate under one parameter name, so an edited text shows up in
// both events.
const char* VelmoAnalyticsEvents::ToString(ScreenOrientation value) {
  switch (value) {
    case VelmoAnalyticsEvents::ScreenOrientation::Portrait:
      return "Portrait";
    case VelmoAnalyticsEvents::ScreenOrientation::Landscape:
      return "Landscape";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(SignUpPopupClickChoice value) {
  switch (value) {
    case VelmoAnalyticsEvents::SignUpPopupClickChoice::ClosePopup:
      return "ClosePopup";
    case VelmoAnalyticsEvents::SignUpPopupClickChoice::CreateAccount:
      return "CreateAccount";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(Source value) {
  switch (value) {
    case VelmoAnalyticsEvents::Source::Settings:
      return "Settings";
    case VelmoAnalyticsEvents::Source::Popup:
      return "Popup";
    case VelmoAnalyticsEvents::Source::Other:
      return "Other";
  }
  return "";
}
const char* VelmoAnalyticsEvents::ToString(TapType value) {
  switch (value) {
    case VelmoAnalyticsEvents::TapType::Long:
      return "Long";
    case VelmoAnalyticsEvents::TapType::Short:
      return "Short";
  }
  return "";
}

// One line per event: its name and its parameters in the order they are sent.
void VelmoAnalyticsEvents::LogBarCategoryClick(const Text& categoryId) {
  // For the category id animals, and with no global parameters, the debug line reads: Analytics
  // event 'bar_category_click' log : 'category_id' : 'animals'.
  Send("bar_category_click", {P("category_id", categoryId)});
}
void VelmoAnalyticsEvents::LogBirthstoneDatePicked(bool dateFound) {
  // A bool is recorded with the type "bool" and the number 1 or 0, so a date that was not found is
  // sent as 0.
  Send("birthstone_date_picked", {P("date_found", dateFound)});
}
void VelmoAnalyticsEvents::LogBirthstonePlayWithMyGem(const Text& birthstoneDate, const Text& gemId) {
  // The date is passed on as given, without parsing, so its format is up to the caller.
  Send("birthstone_play_with_my_gem", {P("birthstone_date", birthstoneDate), P("gem_id", gemId)});
}
void VelmoAnalyticsEvents::LogCategoryCompleted(const Text& categoryId) {
  Send("category_completed", {P("category_id", categoryId)});
}
void VelmoAnalyticsEvents::LogCategoryStart(const Text& categoryId, const Text& levelName) {
  Send("category_start", {P("category_id", categoryId), P("level_name", levelName)});
}
void VelmoAnalyticsEvents::LogChangeBackground(BackgroundMode backgroundMode) {
  // ToString returns a pointer to a literal, which P hands to the const char* overload; the
  // parameter keeps its own copy of the text.
  Send("change_background", {P("background_mode", ToString(backgroundMode))});
}
void VelmoAnalyticsEvents::LogClickBanner(const Text& idBanner) { Send("click_banner", {P("id_banner", idBanner)}); }
void VelmoAnalyticsEvents::LogClickSparvoLocked(const Text& levelName, LockReason lockReason) {
  Send("click_sparvo_locked", {P("level_name", levelName), P("lock_reason", ToString(lockReason))});
}
// Empty braces make an empty list, not a missing one. The event still goes out, with whatever
// global parameters LogEvent adds; with none, its debug line ends after "log".
void VelmoAnalyticsEvents::LogClickGallery() { Send("click_gallery", {}); }
void VelmoAnalyticsEvents::LogCollectDailyGem() { Send("collect_daily_gem", {}); }
void VelmoAnalyticsEvents::LogCollectionClick(const Text& collectionId) {
  Send("collection_click", {P("collection_id", collectionId)});
}
void VelmoAnalyticsEvents::LogCollectionCompleted(const Text& collectionId) {
  Send("collection_completed", {P("collection_id", collectionId)});
}
void VelmoAnalyticsEvents::LogCollectionStart(const Text& collectionId, const Text& levelName) {
  Send("collection_start", {P("collection_id", collectionId), P("level_name", levelName)});
}
void VelmoAnalyticsEvents::LogColorWithThisGem(const Text& gemId, const Text& lastController,
                                               const Text& nextController) {
  // All three arguments share one type, so the compiler cannot notice if the last and the next
  // controller are swapped.
  Send("color_with_this_gem",
       {P("gem_id", gemId), P("last_controller", lastController), P("next_controller", nextController)});
}
void VelmoAnalyticsEvents::LogConsumeHint() { Send("consume_hint", {}); }
void VelmoAnalyticsEvents::LogSparvoShare(BackgroundMode backgroundMode, const Text& levelName,
                                          const Text& providerId) {
  Send("sparvo_share",
       {P("background_mode", ToString(backgroundMode)), P("level_name", levelName), P("provider_id", providerId)});
}
void VelmoAnalyticsEvents::LogDeepLinkOpen(const Text& deepLinkContext, const Text& deepLinkOrigin,
                                           const Text& deepLinkPath) {
  Send("deep_link_open", {P("deep_link_context", deepLinkContext), P("deep_link_origin", deepLinkOrigin),
                          P("deep_link_path", deepLinkPath)});
}
void VelmoAnalyticsEvents::LogExecuteEngineMigrationFailed(const Text& migrationFailedErrorMessage,
                                                           int64_t migrationTime, int32_t sizeInBytes) {
  // The size is an int32_t and reaches at most 2,147,483,647 bytes; the time is an int64_t and is
  // recorded as "long". Failure, success and warning are told apart by the event name, with no
  // status parameter.
  Send("execute_engine_migration_failed", {P("migration_failed_error_message", migrationFailedErrorMessage),
                                           P("migration_time", migrationTime), P("size_in_bytes", sizeInBytes)});
}
void VelmoAnalyticsEvents::LogExecuteEngineMigrationSucceed(int64_t migrationTime, int32_t sizeInBytes) {
  Send("execute_engine_migration_succeed", {P("migration_time", migrationTime), P("size_in_bytes", sizeInBytes)});
}
void VelmoAnalyticsEvents::LogExecuteEngineMigrationWarning(int64_t migrationTime, int32_t sizeInBytes,
                                                            const Text& warnings) {
  // Warnings form a single text, so a caller with several must join them first.
  Send("execute_engine_migration_warning",
       {P("migration_time", migrationTime), P("size_in_bytes", sizeInBytes), P("warnings", warnings)});
}
void VelmoAnalyticsEvents::LogGainHint(int32_t gainedHintCount) {
  // The count is sent unchanged, zero and negative numbers included, whereas consume_hint carries
  // no count.
  Send("gain_hint", {P("gained_hint_count", gainedHintCount)});
}
void VelmoAnalyticsEvents::LogGemCollected(const Text& gemId, const Text& lastController) {
  Send("gem_collected", {P("gem_id", gemId), P("last_controller", lastController)});
}
void VelmoAnalyticsEvents::LogGemInfoChecked(const Text& gemId, int64_t timeInInfo) {
  Send("gem_info_checked", {P("gem_id", gemId), P("time_in_info", timeInInfo)});
}
void VelmoAnalyticsEvents::LogGemPopupClose(const Text& gemId, const Text& lastController, int64_t timeInCard) {
  // The close event goes out whether or not gem_popup_open was sent before it.
  Send("gem_popup_close", {P("gem_id", gemId), P("last_controller", lastController), P("time_in_card", timeInCard)});
}
void VelmoAnalyticsEvents::LogGemPopupOpen(const Text& gemId, int32_t specialGem) {
  // An int32_t, not a bool: 1 is recorded with the type "int", whereas a bool true would give the
  // same number with the type "bool".
  Send("gem_popup_open", {P("gem_id", gemId), P("special_gem", specialGem)});
}
void VelmoAnalyticsEvents::LogGlyptarClose(int32_t differentGemInGlyptar, int64_t timeInGlyptar) {
  Send("glyptar_close", {P("different_gem_in_glyptar", differentGemInGlyptar), P("time_in_glyptar", timeInGlyptar)});
}
void VelmoAnalyticsEvents::LogGlyptarOpen(int32_t gemsPending) {
  Send("glyptar_open", {P("gems_pending", gemsPending)});
}
// Muting and unmuting are two event names and not one event with a flag; music and sound effects
// work the same way.
void VelmoAnalyticsEvents::LogHapticMuted() { Send("haptic_muted", {}); }
void VelmoAnalyticsEvents::LogHapticUnmuted() { Send("haptic_unmuted", {}); }
void VelmoAnalyticsEvents::LogLevelEnd(const Text& categoryId, const Text& categoryProgressionStatus,
                                       const Text& collectionId, const Text& collectionProgressionStatus,
                                       int64_t completionTime, int32_t complexity, const Text& lastController,
                                       int32_t levelIndex, const Text& levelName, const Text& progressionStatus,
                                       ScreenOrientation screenOrientation) {
  // The first four arguments are texts of one type, with ids and statuses alternating, so a
  // swapped pair still compiles. The overall progression_status is a separate text and is not
  // derived from the category and collection ones.
  Send("level_end", {P("category_id", categoryId), P("category_progression_status", categoryProgressionStatus),
                     P("collection_id", collectionId), P("collection_progression_status", collectionProgressionStatus),
                     P("completion_time", completionTime), P("complexity", complexity),
                     P("last_controller", lastController), P("level_index", levelIndex), P("level_name", levelName),
                     P("progression_status", progressionStatus), P("screen_orientation", ToString(screenOrientation))});
}
void VelmoAnalyticsEvents::LogLevelLeave(int64_t completionTime, const Text& levelName) {
  // Carries neither complexity nor index; those have to be matched to a level_start with the same
  // level name.
  Send("level_leave", {P("completion_time", completionTime), P("level_name", levelName)});
}
void VelmoAnalyticsEvents::LogLevelStart(const Text& categoryId, const Text& collectionId, int32_t complexity,
                                         const Text& lastController, LevelAccess levelAccess,
                                         const Text& levelCategoryName, int32_t levelIndex, const Text& levelName,
                                         bool revisit, bool startOver) {
  // The two flags at the end are adjacent bools, easy to swap unnoticed: a revisited level that is
  // not started over gives revisit 1 and start_over 0. The category id and the category name are
  // independent arguments and are not compared here.
  Send("level_start", {P("category_id", categoryId), P("collection_id", collectionId), P("complexity", complexity),
                       P("last_controller", lastController), P("level_access", ToString(levelAccess)),
                       P("level_category_name", levelCategoryName), P("level_index", levelIndex),
                       P("level_name", levelName), P("revisit", revisit), P("start_over", startOver)});
}
void VelmoAnalyticsEvents::LogMusicMuted() { Send("music_muted", {}); }
void VelmoAnalyticsEvents::LogMusicUnmuted() { Send("music_unmuted", {}); }
void VelmoAnalyticsEvents::LogNewCollectionPopupClick(NewCollectionPopupClickChoice newCollectionPopupClickChoice) {
  Send("new_collection_popup_click", {P("new_collection_popup_click_choice", ToString(newCollectionPopupClickChoice))});
}
void VelmoAnalyticsEvents::LogOnboardingBegin() { Send("onboarding_begin", {}); }
void VelmoAnalyticsEvents::LogOnboardingCategoryChoose(const Text& listOfCategories, int32_t nbCategories) {
  // The number is not computed from the list, so the caller has to keep the two in agreement.
  Send("onboarding_category_choose", {P("list_of_categories", listOfCategories), P("nb_categories", nbCategories)});
}
void VelmoAnalyticsEvents::LogOnboardingCategoryClick(const Text& categoryId) {
  Send("onboarding_category_click", {P("category_id", categoryId)});
}
void VelmoAnalyticsEvents::LogOnboardingCompleted() { Send("onboarding_completed", {}); }
void VelmoAnalyticsEvents::LogOnboardingStep(OnboardingStepId onboardingStepId) {
  Send("onboarding_step", {P("onboarding_step_id", ToString(onboardingStepId))});
}
void VelmoAnalyticsEvents::LogOpenNotification(NotificationType notificationType, int64_t sentAt) {
  // A bare whole number goes out, with neither unit nor starting point, so callers must agree on
  // both for the values to be comparable.
  Send("open_notification", {P("notification_type", ToString(notificationType)), P("sent_at", sentAt)});
}
void VelmoAnalyticsEvents::LogPopupBrindloBridgeDisplayed(bool clickBridge) {
  // False is sent as 0 and is not dropped: LogEvent leaves out only null parameters and texts
  // without a value.
  Send("popup_brindlo_bridge_displayed", {P("click_bridge", clickBridge)});
}
void VelmoAnalyticsEvents::LogReplayTimelapse(const Text& lastController) {
  Send("replay_timelapse", {P("last_controller", lastController)});
}
void VelmoAnalyticsEvents::LogSfxMuted() { Send("sfx_muted", {}); }
void VelmoAnalyticsEvents::LogSfxUnmuted() { Send("sfx_unmuted", {}); }
void VelmoAnalyticsEvents::LogSignUpPopupClick(SignUpPopupClickChoice signUpPopupClickChoice) {
  Send("sign_up_popup_click", {P("sign_up_popup_click_choice", ToString(signUpPopupClickChoice))});
}
void VelmoAnalyticsEvents::LogSignUpSettingMenuClick(bool signInStatus) {
  // Despite its name the status is a bool, so it goes out as 1 or 0, not as a text.
  Send("sign_up_setting_menu_click", {P("sign_in_status", signInStatus)});
}
// Here special_gem is the event name; in gem_popup_open it is a parameter name.
void VelmoAnalyticsEvents::LogSpecialGem(const Text& gemId) { Send("special_gem", {P("gem_id", gemId)}); }
void VelmoAnalyticsEvents::LogStartMagicGem(int32_t complexity, const Text& gemId, int32_t gemsLeft,
                                            const Text& levelName, int32_t slotsLeft) {
  // The complexity and the two remaining counts are all int32_t, so only their position tells them
  // apart in a call.
  Send("start_magic_gem", {P("complexity", complexity), P("gem_id", gemId), P("gems_left", gemsLeft),
                           P("level_name", levelName), P("slots_left", slotsLeft)});
}
void VelmoAnalyticsEvents::LogTapGemShop(int32_t differentGemInShop, const Text& gemId, TapType tapType) {
  // The tap type is sent as a text: "Long" here is a kind of tap and has nothing to do with the
  // recorded type "long".
  Send("tap_gem_shop",
       {P("different_gem_in_shop", differentGemInShop), P("gem_id", gemId), P("tap_type", ToString(tapType))});
}
void VelmoAnalyticsEvents::LogTutorialBegin() { Send("tutorial_begin", {}); }
void VelmoAnalyticsEvents::LogTutorialComplete(int64_t completionTime) {
  Send("tutorial_complete", {P("completion_time", completionTime)});
}
void VelmoAnalyticsEvents::LogTutorialSkip() { Send("tutorial_skip", {}); }
void VelmoAnalyticsEvents::LogTutorialStep(int32_t complexity, int32_t indexStep, const Text& stepName) {
  // The index is sent as given, so whether steps count from 0 or 1 is settled by the caller.
  Send("tutorial_step", {P("complexity", complexity), P("index_step", indexStep), P("step_name", stepName)});
}
void VelmoAnalyticsEvents::LogWillRotate(ScreenOrientation screenOrientation) {
  // A single orientation is sent, so the event alone does not show both sides of the turn.
  Send("will_rotate", {P("screen_orientation", ToString(screenOrientation))});
}

}  // namespace Velmo::Analytics
