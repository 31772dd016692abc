#pragma once
// AdUtils: turns the failure of an ad into the loading popup's retry-or-cancel message. Retry
// shows the loader, then the message again while the cause is still there (no ad ready, no
// internet), else runs onRetrySuccess, whose caller asks for the ad again. Reasons without a
// message (None, TimerNotRespected) call onCanceled at once. Null callbacks are skipped.
#include <functional>

#include "services/ads/ad_types.h"

namespace Velmo::Sparvo {

class AdUtils {
 public:
  using Action = std::function<void()>;
  static void HandleRewardedFailure(AdFailureReason failureReason, Action onRetrySucess, Action onCanceled);
  static void HandleInterstitialFailure(AdFailureReason failureReason, Action onRetrySucess, Action onCanceled);
};

}  // namespace Velmo::Sparvo
