/*
 * Joins the configured host and a fixed path; the path brings its own slash, so the host needs
 * none.
 */
#include "services/analytics/analytics_sdk_source.h"

#include "engine/sdk/analytics_sdk.h"
#include "foundation/config/build_config.h"

namespace Velmo::Analytics {

void ConfigureAnalyticsSdkRemoteSource() {
  Engine::Sdk::AnalyticsSdk::SetRemoteConfigsUrl(Velmo::Sparvo::BuildConfig::AnalyticsHostURL() + "/sdk/remote-configs");
}

}  // namespace Velmo::Analytics
