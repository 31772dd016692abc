#pragma once
// What the data layer reads of the layers above it (remote configuration, sister-app checks,
// creation previews, analytics, the account facade), as hooks those layers set when their
// instance is made. Each hook has a default that holds until then: the remote defaults, no
// sister app installed, previews deleted from <persistent>/__creations__/, no analytics, nobody
// signed in. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

namespace Velmo::Sparvo {

class DataSources {
 public:
  // Remote configuration (defaults: number colouring on, stories banner off, personalised
  // onboarding off).
  static inline std::function<bool()> numberColoringModeEnabled;
  static inline std::function<bool()> storiesBannerEnabled;
  static inline std::function<bool()> personalizedOnboardingEnabled;

  // Sister applications, by category id ("brindlo", "orvandel", "tovaquin").
  static inline std::function<bool(const std::string& categoryId)> isSisterAppInstalled;

  // Deletes the stored preview of a creation id (default: the file
  // <persistent>/__creations__/<id>.jpg; errors logged, never raised).
  static inline std::function<void(const std::string& creationId)> deletePreview;

  // The three analytics events of the previous app's import.
  static inline std::function<void(int64_t seconds, int32_t size)> logMigrationSucceed;
  static inline std::function<void(int64_t seconds, int32_t size, const std::string& warnings)> logMigrationWarning;
  static inline std::function<void(const std::string& error, int64_t seconds, int32_t size)> logMigrationFailed;

  // The account facade.
  static inline std::function<bool()> isUserSignedIn;
  static inline std::function<std::string()> accountProxyTypeName;

  static bool NumberColoringModeEnabled() { return numberColoringModeEnabled ? numberColoringModeEnabled() : true; }
  static bool StoriesBannerEnabled() { return storiesBannerEnabled ? storiesBannerEnabled() : false; }
  static bool PersonalizedOnboardingEnabled() {
    return personalizedOnboardingEnabled ? personalizedOnboardingEnabled() : false;
  }
  static bool IsSisterAppInstalled(const std::string& categoryId) {
    return isSisterAppInstalled ? isSisterAppInstalled(categoryId) : false;
  }
  static void DeletePreview(const std::string& creationId);
  static bool IsUserSignedIn() { return isUserSignedIn ? isUserSignedIn() : false; }
  static std::string AccountProxyTypeName() { return accountProxyTypeName ? accountProxyTypeName() : "null"; }

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace Velmo::Sparvo
