#pragma once
// Where the analytics SDK stand-in fetches its remote values: the event collector of the build
// configuration ("AnalyticsHost"), path "/sdk/remote-configs". The start-up sets it before it
// initialises the SDK.
namespace Velmo::Analytics {

void ConfigureAnalyticsSdkRemoteSource();

}  // namespace Velmo::Analytics
