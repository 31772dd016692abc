/*
 * Turns the reason of a failed ad into a pair of localisation keys and a predicate that tells
 * whether the cause remains, and hands them to the loading popup with the two callbacks. The
 * rewarded and interstitial entry points share one helper and differ only in the readiness check
 * they pass. No ad is shown from here: asking again is left to the retry callback.
 */
#include "services/ads/ad_utils.h"

#include "foundation/device/device_utility.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "services/ads/ad_controller.h"
#include "ui_components/popups/loading_popup.h"

namespace Velmo::Sparvo {
namespace {

void Handle(AdFailureReason reason, std::function<bool()> adNotReady, AdUtils::Action onRetrySucess,
            AdUtils::Action onCanceled) {
  const char* title = nullptr;
  const char* text = nullptr;
  std::function<bool()> retryAgain;
  switch (reason) {
    case AdFailureReason::AdsNotAvailable:
      title = "ads.not.found", text = "ads.notfound.retry", retryAgain = std::move(adNotReady);
      break;
    case AdFailureReason::NoNetwork:
      title = "nointernet", text = "internet.required.retry";
      // The connection test takes the place of adNotReady, so a retry can succeed before an ad is
      // ready.
      retryAgain = [] { return !Utility::DeviceUtility::InternetAccess(); };
      break;
    case AdFailureReason::UserSkipped:
      // There is no cause to wait for: false lets the first retry go straight on to onRetrySucess.
      title = "ads.error", text = "ads.error.retry", retryAgain = [] { return false; };
      break;
    default:
      if (onCanceled) onCanceled();
      return;
  }
  Components::LoadingPopup::ShowRetryCancelMessage(
      Loc::LocalisationPackageExtensions::Localized(title), Loc::LocalisationPackageExtensions::Localized(text),
      nullptr, std::move(retryAgain),
      [onRetrySucess] {
        if (onRetrySucess) onRetrySucess();
      },
      [onCanceled] {
        if (onCanceled) onCanceled();
      });
}

}  // namespace

void AdUtils::HandleRewardedFailure(AdFailureReason reason, Action onRetrySucess, Action onCanceled) {
  // Negated because the predicate means "still failing", and evaluated at each call, so an ad that
  // arrives in the meantime counts.
  Handle(reason, [] { return !AdController::Instance().IsRewardedAdReady(); }, std::move(onRetrySucess),
         std::move(onCanceled));
}

void AdUtils::HandleInterstitialFailure(AdFailureReason reason, Action onRetrySucess, Action onCanceled) {
  Handle(reason, [] { return !AdController::Instance().IsInterstitialAdReady(); }, std::move(onRetrySucess),
         std::move(onCanceled));
}

}  // namespace Velmo::Sparvo
