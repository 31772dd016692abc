/*
 * Offers a stateless set of static logging calls, together with the closed lists of values that
 * some of them accept. A caller passes typed arguments, an enumeration is turned into text by the
 * ToString overload for its type, and the finished event goes on to the VelmoAnalytics facade. The
 * class has no data members, so it cannot link one call to another: pairing a start with its end,
 * or a mute with its unmute, is up to the caller.
 */
#pragma once
// VelmoAnalyticsEvents: the catalogue of the events the game reports, one method per event,
// each building its parameters in a fixed order and calling VelmoAnalytics::LogEvent once.
// Screens call these; they never build events themselves. An enumeration parameter is sent as
// its member's name; a text argument may be null (std::nullopt), and the facade then drops it
// with an error line.
#include <cstdint>
#include <optional>
#include <string>

namespace Velmo::Analytics {

// Within a method the arguments stand in alphabetical order of their names, not by importance:
// LogLevelEnd takes completionTime, then complexity, then lastController. Keep to this when adding
// one. Many neighbours share a type, so the compiler accepts two swapped texts and the event then
// carries each in the other's place.
class VelmoAnalyticsEvents {
 public:
  using Text = std::optional<std::string>;

  enum class BackgroundMode { Dark = 0, Light = 1 };
  // C++ derives no text from an enumerator by itself, so a member added to a list also needs its
  // name in the matching ToString. This holds for the other enumerations below as well.
  static const char* ToString(BackgroundMode value);
  enum class LevelAccess {
    LibraryCategory = 0,
    LibraryCollection = 1,
    TopCollection = 2,
    GemPopup = 3,
    Gallery = 4,
    Flow = 5
  };
  static const char* ToString(LevelAccess value);
  // Numbering starts at 1, so a value-initialised LockReason{} is 0 and matches no member. Name
  // the member explicitly.
  enum class LockReason { NotAvailable = 1 };
  static const char* ToString(LockReason value);
  enum class NewCollectionPopupClickChoice { DiscoverCollection = 0, ClosePopup = 1 };
  static const char* ToString(NewCollectionPopupClickChoice value);
  enum class NotificationType { DailyFlavour = 0, CollectGems = 1 };
  static const char* ToString(NotificationType value);
  enum class OnboardingStepId { VareHello = 0, VareColorNow = 1, VareLetsChoose = 2 };
  static const char* ToString(OnboardingStepId value);
  enum class Placement {
    MagicGem3Boosters = 0,
    FindGem3Boosters = 1,
    SparvoStart = 2,
    SparvoStartFlow = 3,
    SparvoStartOver = 4,
    SparvoContinue = 5,
    DailyGemCollected = 6,
    SparvoEnd = 7,
    Debug = 8
  };
  static const char* ToString(Placement value);
  enum class ScreenOrientation { Portrait = 0, Landscape = 1 };
  static const char* ToString(ScreenOrientation value);
  // Closing is 0 here but 1 in NewCollectionPopupClickChoice, so a raw number must not be carried
  // from one popup's choice to the other's.
  enum class SignUpPopupClickChoice { ClosePopup = 0, CreateAccount = 1 };
  static const char* ToString(SignUpPopupClickChoice value);
  enum class Source { Settings = 0, Popup = 1, Other = 2 };
  static const char* ToString(Source value);
  enum class TapType { Long = 0, Short = 1 };
  static const char* ToString(TapType value);

  // Pass a missing text as std::nullopt. A null char pointer would reach the constructor of
  // std::string, which does not accept null. An empty string is a value, so it is not the same as
  // a missing one.
  static void LogBarCategoryClick(const Text& categoryId);
  static void LogBirthstoneDatePicked(bool dateFound);
  static void LogBirthstonePlayWithMyGem(const Text& birthstoneDate, const Text& gemId);
  static void LogCategoryCompleted(const Text& categoryId);
  static void LogCategoryStart(const Text& categoryId, const Text& levelName);
  static void LogChangeBackground(BackgroundMode backgroundMode);
  static void LogClickBanner(const Text& idBanner);
  static void LogClickSparvoLocked(const Text& levelName, LockReason lockReason);
  static void LogClickGallery();
  static void LogCollectDailyGem();
  static void LogCollectionClick(const Text& collectionId);
  static void LogCollectionCompleted(const Text& collectionId);
  static void LogCollectionStart(const Text& collectionId, const Text& levelName);
  static void LogColorWithThisGem(const Text& gemId, const Text& lastController, const Text& nextController);
  static void LogConsumeHint();
  static void LogSparvoShare(BackgroundMode backgroundMode, const Text& levelName, const Text& providerId);
  static void LogDeepLinkOpen(const Text& deepLinkContext, const Text& deepLinkOrigin, const Text& deepLinkPath);
  // sizeInBytes is 32 bits wide and ends at 2,147,483,647, one byte short of 2 GiB. A larger size
  // has to be limited before the call, here and in the two methods below.
  static void LogExecuteEngineMigrationFailed(const Text& migrationFailedErrorMessage, int64_t migrationTime,
                                              int32_t sizeInBytes);
  static void LogExecuteEngineMigrationSucceed(int64_t migrationTime, int32_t sizeInBytes);
  static void LogExecuteEngineMigrationWarning(int64_t migrationTime, int32_t sizeInBytes, const Text& warnings);
  static void LogGainHint(int32_t gainedHintCount);
  static void LogGemCollected(const Text& gemId, const Text& lastController);
  static void LogGemInfoChecked(const Text& gemId, int64_t timeInInfo);
  static void LogGemPopupClose(const Text& gemId, const Text& lastController, int64_t timeInCard);
  static void LogGemPopupOpen(const Text& gemId, int32_t specialGem);
  static void LogGlyptarClose(int32_t differentGemInGlyptar, int64_t timeInGlyptar);
  static void LogGlyptarOpen(int32_t gemsPending);
  static void LogHapticMuted();
  static void LogHapticUnmuted();
  // completionTime and complexity convert to each other implicitly, so swapping them still
  // compiles. The last argument is a scoped enumeration and takes no plain number.
  static void LogLevelEnd(const Text& categoryId, const Text& categoryProgressionStatus, const Text& collectionId,
                          const Text& collectionProgressionStatus, int64_t completionTime, int32_t complexity,
                          const Text& lastController, int32_t levelIndex, const Text& levelName,
                          const Text& progressionStatus, ScreenOrientation screenOrientation);
  static void LogLevelLeave(int64_t completionTime, const Text& levelName);
  // revisit and startOver are neighbouring booleans, which read alike at the call: (…, true,
  // false) reports a revisit that did not start over.
  static void LogLevelStart(const Text& categoryId, const Text& collectionId, int32_t complexity,
                            const Text& lastController, LevelAccess levelAccess, const Text& levelCategoryName,
                            int32_t levelIndex, const Text& levelName, bool revisit, bool startOver);
  static void LogMusicMuted();
  static void LogMusicUnmuted();
  static void LogNewCollectionPopupClick(NewCollectionPopupClickChoice newCollectionPopupClickChoice);
  static void LogOnboardingBegin();
  // The list travels as one text and the count beside it as a separate argument, so the caller has
  // to keep them in step.
  static void LogOnboardingCategoryChoose(const Text& listOfCategories, int32_t nbCategories);
  static void LogOnboardingCategoryClick(const Text& categoryId);
  static void LogOnboardingCompleted();
  static void LogOnboardingStep(OnboardingStepId onboardingStepId);
  static void LogOpenNotification(NotificationType notificationType, int64_t sentAt);
  static void LogPopupBrindloBridgeDisplayed(bool clickBridge);
  static void LogReplayTimelapse(const Text& lastController);
  static void LogSfxMuted();
  static void LogSfxUnmuted();
  static void LogSignUpPopupClick(SignUpPopupClickChoice signUpPopupClickChoice);
  static void LogSignUpSettingMenuClick(bool signInStatus);
  static void LogSpecialGem(const Text& gemId);
  static void LogStartMagicGem(int32_t complexity, const Text& gemId, int32_t gemsLeft, const Text& levelName,
                               int32_t slotsLeft);
  static void LogTapGemShop(int32_t differentGemInShop, const Text& gemId, TapType tapType);
  static void LogTutorialBegin();
  static void LogTutorialComplete(int64_t completionTime);
  static void LogTutorialSkip();
  // Both numbers are int32_t and complexity comes first: LogTutorialStep(2, 5, name) reports
  // complexity 2 at step index 5, not the reverse.
  static void LogTutorialStep(int32_t complexity, int32_t indexStep, const Text& stepName);
  static void LogWillRotate(ScreenOrientation screenOrientation);
};

}  // namespace Velmo::Analytics
