#pragma once
// The analytics and remote-configuration SDK, as a stand-in of our own: it keeps what the game
// asks of it (settings, the advertising-id switch, initialisation, design, resource,
// progression and ad events, and the game's own events that its analytics facade hands over)
// in its CallRecorder ("<persistent>/sdk/analytics.jsonl"), and serves remote values that it
// fetches, at Initialize, from a remote-configuration address (the project's event collector).
//
//   AnalyticsSdk::SetRemoteConfigsUrl("http://127.0.0.1:8643/sdk/remote-configs");
//   AnalyticsSdk::OnInitialized() += [](bool ok) { ... };
//   AnalyticsSdk::Initialize();
//
// Callbacks run on the main thread in a later frame, never inside the call that caused them.
// The user id is made at the first Initialize and kept in "<persistent>/sdk/analytics_user_id".
// Keys are recorded only as fingerprints. State belongs to the running application.
//
// Test controls (Controls()): the init events to raise, in order (a false one and a repeated
// true one are what a flaky SDK sends), and a delay in real seconds before fetched values
// apply. Recorder().FailNext("RemoteConfigsFetch") makes the next fetch fail as if the source
// were down.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/json.h"
#include "engine/sdk/call_recorder.h"

namespace Engine::Sdk {

enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class AdType {
  Undefined = 0,
  Video = 1,
  RewardedVideo = 2,
  Playable = 3,
  Interstitial = 4,
  OfferWall = 5,
  Banner = 6
};

const char* ToString(ResourceFlow flow);
const char* ToString(ProgressionStatus status);
const char* ToString(AdAction action);
const char* ToString(AdType type);

class AnalyticsSdk {
 public:
  // The SDK's settings: one game key and one secret key per platform, by index.
  struct Settings {
    std::vector<std::string> platforms{"Android"};
    std::vector<std::string> gameKeys{"sdk-settings-game-key"};
    std::vector<std::string> secretKeys{"sdk-settings-secret-key"};
  };
  struct TestControls {
    std::vector<bool> initEvents{true};
    double remoteValuesDelaySeconds = 0;
  };

  static Settings& GetSettings();
  // The platform the SDK believes it runs on (this engine stands in for an Android device).
  static const char* RunningPlatform() { return "Android"; }
  static TestControls& Controls();
  static CallRecorder& Recorder();

  static void SetEnabledAdvertisingIdTracking(bool enabled);
  static bool AdvertisingIdTrackingEnabled();
  // Where Initialize fetches the remote values (a GET answered by a JSON object); none: no fetch.
  static void SetRemoteConfigsUrl(std::string url);

  // Records the settings in use (keys as fingerprints), makes the user id when there is none,
  // raises the init events and starts the fetch of the remote values. Later calls are recorded
  // and do nothing else.
  static void Initialize();
  static bool IsInitialized();
  static Event<bool>& OnInitialized();
  // The stored user id; empty before the first Initialize of this data folder.
  static std::string GetUserId();

  static bool IsRemoteConfigsReady();
  // The remote values as one JSON object text ("{}" before they came).
  static std::string GetRemoteConfigsContentAsString();
  // Raised each time remote values applied.
  static Event<>& OnRemoteConfigsUpdated();

  static void AddDesignEvent(const std::string& eventId, std::optional<float> value = {},
                             const Json::Value& customFields = nullptr);
  static void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                               const std::string& itemId);
  static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::optional<std::string>& progression02 = {});
  static void AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement);
  // An event of the game's own catalogue: its name and its parameters as
  // [{"name", "type", "value"}, ...] in order.
  static void RecordAppEvent(const std::string& name, Json::Value parameters);
};

}  // namespace Engine::Sdk
