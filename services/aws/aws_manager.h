#pragma once
// AWSManager: the client of the own event backend. A scene component that registers itself as
// the single instance and is started by the start-up with InitAsync. It keeps the user record
// and the sessions (a session ends after more than 600 s out of focus), records the automatic
// events (first_open, session_start, session_end, app_update, app_exception) and, while its
// analytics set-up flag is on, every catalogue event as an analytics logger. Each event goes
// to the offline cache; upload passes (every 60 s and on focus loss) send the cache in batches
// of 500 once the status allows it. With its remote set-up flag on, it fetches the per-user
// remote configuration and serves it as the remote-configuration data source.
//
// Both set-up flags come from the build configuration; the shipped one has them off, so the
// client keeps only the user record, the sessions and the cached automatic events.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/io/json.h"
#include "services/analytics/velmo_analytics.h"
#include "services/aws/aws_api.h"
#include "services/aws/aws_event.h"
#include "services/aws/aws_user_data.h"
#include "services/remote_config/remote_config_manager.h"

namespace Velmo::Analytics {

enum class AWSStatus : unsigned { None = 0, AdvertisingLoaded = 1, RemoteConfigReceived = 2, RequestInProgress = 4 };

enum class AWSAutomaticEventName { first_open = 0, session_start = 1, session_end = 2, app_remove = 3, app_exception = 4,
                                   app_update = 5 };
const char* ToString(AWSAutomaticEventName name);

class AWSManager : public Engine::Component,
                   public VelmoAnalytics::IAnalyticsLogger,
                   public RemoteConfig::IConfigDataSource {
 public:
  // Seconds out of focus after which the next focus opens a new session.
  static constexpr int64_t SessionTimeoutSeconds = 600;

  static AWSManager* Instance();

  Engine::Task<void> InitAsync(std::string apiKey, bool setupAnalytics, bool setupRemoteConfig);
  bool IsInitialized() const { return initialized; }

  // IAnalyticsLogger
  void LogEvent(const std::string& name, const VelmoAnalytics::Parameters& parameters) override;
  void LogAutomaticEvent(AWSAutomaticEventName name, const VelmoAnalytics::Parameters& parameters = {});
  void LogBackdatedAutomaticEvent(AWSAutomaticEventName name, int64_t timestamp,
                                  const VelmoAnalytics::Parameters& parameters = {});
  void Log(const std::string& eventType, const std::string& name, int64_t timestamp,
           const VelmoAnalytics::Parameters& parameters);

  // The upload pass.
  void SendPackOfEvents();

  // IConfigDataSource
  Engine::Event<const RemoteConfig::ConfigMap&>& OnConfigUpdated() override { return onConfigUpdated_; }
  RemoteConfig::ConfigMap CurrentConfig() const override;
  bool IsConfigUpToDate() const override { return isConfigUpToDate_; }
  void Fetch(RemoteConfig::FetchDataSourceCompletionCallback onComplete, bool makePreviousConfigOutdated) override;
  void FetchDataSource(RemoteConfig::FetchDataSourceCompletionCallback onComplete, bool makePreviousConfigOutdated);
  Engine::Task<bool> FetchDataSourceAsync(bool makePreviousConfigOutdated);

  // The user record's id.
  static std::string uid();
  static bool UserHasAgreedPrivacyPolicy();
  static void SetUserHasAgreedPrivacyPolicy(bool agreed);
  // Called by the start-up after its ad step; uploads wait for it.
  static void SetAdvertisingLoaded();
  static unsigned Status();
  static bool HasStatus(AWSStatus flag);
  static bool CanSendAnalytics();
  static const std::string& AnalyticsInstallationID();
  static const std::string& VelmoConnectID();
  static const Engine::Json::StringMap& AttributionData();

  int PendingBatches() const { return _pendingBatches; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

  std::optional<AWSUserData> awsUserData;
  bool initialized = false;

 private:
  void GotFocus();
  void OnLogMessage(const std::string& message, const std::string& stackTrace, Engine::LogType type);
  void OnBatchCompleted(const AWSApi::Batch& batch, const Network::ServerResponseData<AWSEventResponse>& response);
  void OnRemoteConfigAnswer(const Network::ServerResponseString& response,
                            const RemoteConfig::FetchDataSourceCompletionCallback& onComplete);
  Engine::Routine UploadTimer();

  int _pendingBatches = 0;
  bool isConfigUpToDate_ = false;
  bool registered_ = false;
  bool setupAnalytics_ = false;
  int logging_ = 0;  // > 0 while the client itself logs an event: its own exceptions make no event
  Engine::Logger::Token logToken_ = 0;
  std::set<std::pair<std::string, std::string>> exceptionsThisSession_;
  Engine::Event<const RemoteConfig::ConfigMap&> onConfigUpdated_;
};

}  // namespace Velmo::Analytics
