/*
 * Turns catalogue events, session changes and exceptions into cached events, uploads them in
 * batches, and fetches the per-user remote configuration. Log builds an event from the user record
 * and writes it to disk; SendPackOfEvents later reads the cache, splits it and sends it, and
 * OnBatchCompleted decides by the answer which events leave the disk. The status bits in AWSState
 * gate the uploads, and RequestInProgress keeps two passes from overlapping. InitAsync creates the
 * user record, so it must run before events can be logged or a configuration fetched.
 */
#include "services/aws/aws_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/main_thread.h"
#include "engine/core/object.h"
#include "engine/net/reachability.h"
#include "data/data_sources.h"
#include "engine/platform/device.h"
#include "services/analytics/velmo_analytics_events.h"

namespace Velmo::Analytics {
namespace {

using Engine::Json::Value;

// Kept as a service of the application, not in the component, so the status bits and the consent
// can be set while no AWSManager is registered.
struct AWSState final : Engine::Service {
  Engine::Ref<AWSManager> instance;
  unsigned status = static_cast<unsigned>(AWSStatus::None);
  bool userHasAgreedPrivacyPolicy = false;
  std::string analyticsInstallationID;
  std::string velmoConnectID;
  Engine::Json::StringMap attributionData;
};

AWSState& State() { return Engine::Application::Current().GetService<AWSState>(); }

// Marks the client's own work: what it logs meanwhile makes no app_exception event (the loop
// would not end when the cache fails on every write).
struct OwnLogging {
  // A counter and not a switch, because scopes nest: an answer that arrives inside AWSApi::Send
  // runs OnBatchCompleted within SendPackOfEvents, the depth goes 1, 2, 1, 0, and the end of the
  // inner scope must not lift the outer mark.
  explicit OwnLogging(int& depth) : depth(depth) { ++depth; }
  ~OwnLogging() { --depth; }
  int& depth;
};

void SetFlag(AWSStatus flag, bool on) {
  unsigned& status = State().status;
  // Touches one bit and leaves the others: with status 3, turning RequestInProgress (4) on gives
  // 7, and turning it off gives 3 again.
  status = on ? status | static_cast<unsigned>(flag) : status & ~static_cast<unsigned>(flag);
}

}  // namespace

const char* ToString(AWSAutomaticEventName name) {
  switch (name) {
    case AWSAutomaticEventName::first_open: return "first_open";
    case AWSAutomaticEventName::session_start: return "session_start";
    case AWSAutomaticEventName::session_end: return "session_end";
    case AWSAutomaticEventName::app_remove: return "app_remove";
    case AWSAutomaticEventName::app_exception: return "app_exception";
    case AWSAutomaticEventName::app_update: return "app_update";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

AWSManager* AWSManager::Instance() { return State().instance.Get(); }

void AWSManager::Awake() {
  AWSState& state = State();
  // A second component is refused but not destroyed here; its registered_ stays false.
  if (state.instance) {
    Engine::Debug::LogError("[Singleton] Something went really wrong  - there should never be more than 1 singleton!");
    return;
  }
  state.instance = this;
  registered_ = true;
  // The data layer reports the previous app's import through the catalogue.
  Velmo::Sparvo::DataSources::logMigrationSucceed = [](int64_t seconds, int32_t size) {
    VelmoAnalyticsEvents::LogExecuteEngineMigrationSucceed(seconds, size);
  };
  Velmo::Sparvo::DataSources::logMigrationWarning = [](int64_t seconds, int32_t size, const std::string& warnings) {
    VelmoAnalyticsEvents::LogExecuteEngineMigrationWarning(seconds, size, warnings);
  };
  Velmo::Sparvo::DataSources::logMigrationFailed = [](const std::string& error, int64_t seconds, int32_t size) {
    VelmoAnalyticsEvents::LogExecuteEngineMigrationFailed(error, seconds, size);
  };
}

void AWSManager::OnDestroy() {
  if (logToken_) Engine::Logger::RemoveMessageReceivedThreaded(logToken_);
  logToken_ = 0;
  VelmoAnalytics::RemoveAnalyticsLogger(this);
  // Another source may have been set since, and that one must stay.
  if (RemoteConfig::RemoteConfigManager::DataSource() == this) RemoteConfig::RemoteConfigManager::SetDataSource(nullptr);
  // A refused duplicate stops here; going on would clear the instance and the migration callbacks
  // that belong to the first component.
  if (!registered_) return;
  State().instance.Reset();
  Velmo::Sparvo::DataSources::logMigrationSucceed = nullptr;
  Velmo::Sparvo::DataSources::logMigrationWarning = nullptr;
  Velmo::Sparvo::DataSources::logMigrationFailed = nullptr;
}

std::string AWSManager::uid() {
  AWSManager* manager = Instance();
  // Empty text covers two cases: no registered manager, or one whose InitAsync has not created the
  // record yet.
  return manager && manager->awsUserData ? manager->awsUserData->UserId : std::string();
}

bool AWSManager::UserHasAgreedPrivacyPolicy() { return State().userHasAgreedPrivacyPolicy; }
void AWSManager::SetUserHasAgreedPrivacyPolicy(bool agreed) { State().userHasAgreedPrivacyPolicy = agreed; }
void AWSManager::SetAdvertisingLoaded() { SetFlag(AWSStatus::AdvertisingLoaded, true); }
unsigned AWSManager::Status() { return State().status; }
bool AWSManager::HasStatus(AWSStatus flag) { return (State().status & static_cast<unsigned>(flag)) != 0; }
// Both ready bits must be set and no pass may be running: status 3 may send, 1 and 2 wait for the
// other step, 7 waits for the open batches.
bool AWSManager::CanSendAnalytics() {
  return HasStatus(AWSStatus::AdvertisingLoaded) && HasStatus(AWSStatus::RemoteConfigReceived) &&
         !HasStatus(AWSStatus::RequestInProgress);
}
const std::string& AWSManager::AnalyticsInstallationID() { return State().analyticsInstallationID; }
const std::string& AWSManager::VelmoConnectID() { return State().velmoConnectID; }
const Engine::Json::StringMap& AWSManager::AttributionData() { return State().attributionData; }

Engine::Task<void> AWSManager::InitAsync(std::string apiKey, bool setupAnalytics, bool setupRemoteConfig) {
  // The record comes first: GotFocus dereferences it, Log drops events without it, and the API
  // client takes its UserId.
  awsUserData = AWSUserData::Init();
  AWSApi::Init(awsUserData->UserId, apiKey);
  // The token keeps a repeated InitAsync from adding a second listener.
  if (!logToken_) {
    Engine::Ref<AWSManager> self(this);
    logToken_ = Engine::Logger::AddMessageReceivedThreaded(
        [self](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
          if (type != Engine::LogType::Exception) return;
          // The listener can be called off the main thread, while the user record, the set of seen
          // exceptions and logging_ have no lock, so OnLogMessage runs on the main thread only.
          if (Engine::MainThread::IsCurrent()) {
            if (AWSManager* manager = self.Get()) manager->OnLogMessage(message, stackTrace, type);
            return;
          }
          // The captures copy both texts, since the references need not outlive this call. By the
          // time the posted call runs, the application or the manager may be gone, so it checks
          // for both.
          Engine::MainThread::Post([self, message, stackTrace, type] {
            if (!Engine::Application::HasCurrent()) return;
            if (AWSManager* manager = self.Get()) manager->OnLogMessage(message, stackTrace, type);
          });
        });
  }
  // Treats the start as a gain of focus. OnApplicationFocus cannot do this, as it ignores focus
  // changes until initialized is set at the end.
  GotFocus();
  setupAnalytics_ = setupAnalytics;
  if (setupAnalytics) {
    VelmoAnalytics::SetupAnalyticsLogger({this});
    StartRoutine(UploadTimer());
  }
  if (setupRemoteConfig) {
    // Waits for the answer, good or bad. The manager is offered as the data source only after
    // that, so its first fetch is over by then.
    co_await FetchDataSourceAsync(true);
    RemoteConfig::RemoteConfigManager::SetDataSource(this);
    // Still not up to date means that the first fetch failed, so another is asked for, this time
    // without waiting for it.
    if (!IsConfigUpToDate()) RemoteConfig::RemoteConfigManager::FetchDataSource(*this);
  } else {
    // With no fetch made here, this bit has to be set by hand, or CanSendAnalytics would stay
    // false.
    SetFlag(AWSStatus::RemoteConfigReceived, true);
  }
  initialized = true;
}

Engine::Routine AWSManager::UploadTimer() {
  // The first pass comes 10 s after the start, the later ones 60 s apart. A pass that may not send
  // yet just returns, and the next one tries again.
  co_await Engine::WaitForSecondsRealtime(10);
  for (;;) {
    SendPackOfEvents();
    co_await Engine::WaitForSecondsRealtime(60);
  }
}

void AWSManager::OnApplicationFocus(bool focused) {
  if (!initialized) return;
  if (focused) {
    GotFocus();
    return;
  }
  // The stop time is saved before the upload, since GotFocus measures the time away from it, even
  // after a restart.
  awsUserData->ApplicationLostFocus();
  SendPackOfEvents();
}

void AWSManager::GotFocus() {
  AWSUserData& user = *awsUserData;
  const int64_t now = UnixNow();
  // A fresh record has a stop time of 0, so the first start opens a session. With a stop at 1000,
  // focus at 1600 gives 600 and keeps the session, while focus at 1601 opens a new one.
  if (now - user.CurrentSessionStop > SessionTimeoutSeconds) {
    // Logged before NewSession replaces the session id in the record that the event is built from,
    // and dated to the stop itself. A count of 0 means there is no earlier session to end.
    if (user.NumTotalSession > 0) LogBackdatedAutomaticEvent(AWSAutomaticEventName::session_end, user.CurrentSessionStop);
    user.NewSession();
    // Lets an exception already reported in the last session be reported once more in this one.
    exceptionsThisSession_.clear();
    LogAutomaticEvent(AWSAutomaticEventName::session_start);
    // NewSession has just raised the count, so 1 means the first session of this record.
    if (user.NumTotalSession == 1) LogAutomaticEvent(AWSAutomaticEventName::first_open);
  }
  const std::string& running = Engine::Device::Current().App().version;
  // A fresh record already holds the running version, so a first start logs no app_update. Saving
  // the new version keeps the next start from logging the same update again.
  if (user.AppVersion != running) {
    user.AppVersion = running;
    user.Save();
    LogAutomaticEvent(AWSAutomaticEventName::app_update);
  }
}

void AWSManager::OnLogMessage(const std::string& message, const std::string& stackTrace, Engine::LogType) {
  // Exceptions logged during the client's own work end here, as reporting them would lead back
  // into Log.
  if (logging_ > 0 || !awsUserData) return;
  // Text and stack together form the key: a repeat within the session is dropped, while the same
  // text from another stack counts as new.
  if (!exceptionsThisSession_.emplace(message, stackTrace).second) return;
  LogAutomaticEvent(AWSAutomaticEventName::app_exception, {VelmoAnalytics::Parameter("log_string", message),
                                                          VelmoAnalytics::Parameter("stack_trace", stackTrace)});
}

void AWSManager::LogEvent(const std::string& name, const VelmoAnalytics::Parameters& parameters) {
  Log("custom", name, UnixNow(), parameters);
}

void AWSManager::LogAutomaticEvent(AWSAutomaticEventName name, const VelmoAnalytics::Parameters& parameters) {
  Log("automatic", ToString(name), UnixNow(), parameters);
}

void AWSManager::LogBackdatedAutomaticEvent(AWSAutomaticEventName name, int64_t timestamp,
                                            const VelmoAnalytics::Parameters& parameters) {
  Log("automatic", ToString(name), timestamp, parameters);
}

void AWSManager::Log(const std::string& eventType, const std::string& name, int64_t timestamp,
                     const VelmoAnalytics::Parameters& parameters) {
  // An event needs the user record, so whatever is logged before InitAsync is dropped.
  if (!awsUserData) return;
  const OwnLogging own(logging_);
  const AWSEvent event(*awsUserData, eventType, name, timestamp, parameters);
  // A written event waits on disk for SendPackOfEvents; sending it here as well would upload it
  // twice.
  if (event.WriteToDisk()) return;
  // Without the cache an event is sent alone, and only while uploads are on at all.
  if (setupAnalytics_)
    AWSApi::Send(std::make_shared<const std::vector<AWSEvent>>(std::vector<AWSEvent>{event}),
                 [](const AWSApi::Batch&, const Network::ServerResponseData<AWSEventResponse>&) {});
}

void AWSManager::SendPackOfEvents() {
  // The backend stays dormant unless its analytics set-up flag is on.
  if (!setupAnalytics_) return;
  if (Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) return;
  // Events leave the disk only when their answer arrives, so a pass started during another would
  // read and send the same ones again. The RequestInProgress bit tested in CanSendAnalytics
  // prevents this.
  if (!CanSendAnalytics() || !AWSEvent::CachingEnabled()) return;
  const OwnLogging own(logging_);
  std::vector<AWSEvent> events = AWSEvent::GetEventsFromDisk();
  if (events.empty()) return;
  // Set only once there is something to send: the last answer clears the bit, and with no batch
  // there would be no answer.
  SetFlag(AWSStatus::RequestInProgress, true);
  if (_pendingBatches != 0) Engine::Debug::LogError("Pending Batches should be equal to 0 when SendEventsInBatches starts");
  const size_t size = AWSEvent::EVENT_BATCH_MAX_SIZE;
  std::vector<AWSApi::Batch> batches;
  // With a batch size of 500, 1200 events give the offsets 0, 500 and 1000 and batches of 500, 500
  // and 200; min stops the last one at the end of the list.
  for (size_t offset = 0; offset < events.size(); offset += size) {
    const auto end = events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), offset + size));
    batches.push_back(std::make_shared<const std::vector<AWSEvent>>(events.begin() + static_cast<std::ptrdiff_t>(offset), end));
  }
  // Every batch is counted before the first leaves: an answer that comes at once cannot end
  // the pass while others are still to go.
  _pendingBatches += static_cast<int>(batches.size());
  // An answer can come after the component is destroyed; the callback then does nothing, and the
  // events stay on disk.
  Engine::Ref<AWSManager> self(this);
  for (const auto& batch : batches)
    AWSApi::Send(batch, [self](const AWSApi::Batch& b, const Network::ServerResponseData<AWSEventResponse>& response) {
      if (AWSManager* manager = self.Get()) manager->OnBatchCompleted(b, response);
    });
}

void AWSManager::OnBatchCompleted(const AWSApi::Batch& batch,
                                  const Network::ServerResponseData<AWSEventResponse>& response) {
  const OwnLogging own(logging_);
  // An exception must not skip the count below: RequestInProgress would stay set and block the
  // later passes.
  try {
    if (response.Result == Network::ResponseResult::Success) {
      const AWSEventResponse& answer = response.ExpectData();
      if (answer.Events.size() != batch->size())
        Engine::Debug::LogError(Engine::DotNet::Format("Received {0} events responses but was expecting {1}",
                                                       static_cast<int64_t>(answer.Events.size()),
                                                       static_cast<int64_t>(batch->size())));
      // Answers match events by position. If 500 events get 498 answers, the last 2 stay on disk
      // for a later pass, as does an event whose answer has an error.
      for (size_t i = 0; i < std::min(answer.Events.size(), batch->size()); ++i) {
        const AWSEvent& event = (*batch)[i];
        if (answer.Events[i].HasError())
          Engine::Debug::LogError("An error occured while processing event " + event.event_id +
                                  ". ErrorCode: " + answer.Events[i].ErrorCode);
        else
          event.DeleteFromDisk();
      }
    } else if (response.StatusCode == 400) {
      // A batch refused with 400 is deleted whole, so it does not come back with each pass. Other
      // failures keep their events on disk, and status -1 does so without a log entry.
      Engine::Debug::LogError("AWS Solution API returns BadRequest with content: " + response.Text);
      for (const AWSEvent& event : *batch) event.DeleteFromDisk();
    } else if (response.StatusCode != -1) {
      Engine::Debug::LogError(Engine::DotNet::Format("AWS Solution API returns status code: {0}. error: {1}",
                                                     response.StatusCode, response.ErrorText));
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("An error occurred while processing the batch response: ") + e.what());
  }
  // Each batch counts down once, whatever its result: three batches go 3, 2, 1, 0, and the last
  // answer opens the uploads again.
  if (--_pendingBatches <= 0) {
    _pendingBatches = 0;
    SetFlag(AWSStatus::RequestInProgress, false);
  }
}

// Builds a new map of the values alone, without their ValueOrigin; it is empty before InitAsync.
RemoteConfig::ConfigMap AWSManager::CurrentConfig() const {
  RemoteConfig::ConfigMap config;
  if (awsUserData)
    for (const auto& [key, setting] : awsUserData->RemoteConfig) config[key] = setting.Value;
  return config;
}

void AWSManager::Fetch(RemoteConfig::FetchDataSourceCompletionCallback onComplete, bool makePreviousConfigOutdated) {
  FetchDataSource(std::move(onComplete), makePreviousConfigOutdated);
}

void AWSManager::FetchDataSource(RemoteConfig::FetchDataSourceCompletionCallback onComplete,
                                 bool makePreviousConfigOutdated) {
  // The old values are still served during the fetch; the mark only calls them outdated until a
  // valid answer arrives. The record is dereferenced below, so InitAsync must have created it.
  if (makePreviousConfigOutdated) isConfigUpToDate_ = false;
  Engine::Ref<AWSManager> self(this);
  AWSApi::FetchRemoteConfig(*awsUserData, [self, onComplete](const Network::ServerResponseString& response) {
    if (AWSManager* manager = self.Get()) manager->OnRemoteConfigAnswer(response, onComplete);
  });
}

Engine::Task<bool> AWSManager::FetchDataSourceAsync(bool makePreviousConfigOutdated) {
  Engine::TaskCompletionSource<bool> source;
  // The callback keeps its own copy of the source, as the local one ends with this method; its
  // result is what the returned task gives.
  FetchDataSource([source](bool received) mutable { source.TrySetResult(received); }, makePreviousConfigOutdated);
  return source.GetTask();
}

void AWSManager::OnRemoteConfigAnswer(const Network::ServerResponseString& response,
                                      const RemoteConfig::FetchDataSourceCompletionCallback& onComplete) {
  // Set for a failed answer too: uploads wait for the fetch to end, not for it to succeed.
  SetFlag(AWSStatus::RemoteConfigReceived, true);
  auto complete = [&](bool received) {
    if (onComplete) onComplete(received);
  };
  if (response.Result != Network::ResponseResult::Success) {
    // Being offline is reported to the caller but not logged as an error.
    if (response.Error != Network::VelmoNetworkError::NoInternetConnection)
      Engine::Debug::LogError(Engine::DotNet::Format(
          "Unable to fetch AWS remoteConfig, request ended with status code {0}. Won't update locally",
          response.StatusCode));
    return complete(false);
  }
  Value parsed;
  try {
    parsed = Engine::Json::Parse(response.Text);
  } catch (const Engine::JsonError&) {
    Engine::Debug::LogError("Invalid format received for AWS RemoteConfig. Won't update locally");
    return complete(false);
  }
  // The text null is valid JSON and passes the parse, so it needs a check of its own.
  if (parsed.is_null()) {
    Engine::Debug::LogError("Empty AWS RemoteConfig received. Won't update locally");
    return complete(false);
  }
  // Converted into a local map first, so one entry of the wrong shape leaves the stored
  // configuration whole.
  RemoteConfigMap config;
  try {
    config = AWSUserData::RemoteConfigFromJson(parsed);
  } catch (const Engine::JsonError&) {
    Engine::Debug::LogError("Invalid format received for AWS RemoteConfig. Won't update locally");
    return complete(false);
  }
  // Stored, saved and marked as current before the listeners and then the caller hear of it, so
  // both find the new values.
  awsUserData->RemoteConfig = std::move(config);
  awsUserData->Save();
  isConfigUpToDate_ = true;
  onConfigUpdated_.Invoke(CurrentConfig());
  complete(true);
}

}  // namespace Velmo::Analytics
