/*
 * Keeps analytics calls as JSON records and serves one set of remote values, all held in a state
 * service of the current application, so an application must be running before that state is
 * touched. Initialize does its work once: it records the settings, makes sure there is a user id,
 * posts the init events and starts the fetch. A fetched object goes through ApplyRemoteValues,
 * which stores it as text, marks it ready and raises the update event. The address, the settings
 * and the list of init events are read during Initialize, so they have to be set before it.
 */
#include "engine/sdk/analytics_sdk.h"

#include <memory>

#include "engine/core/application.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/net/web_request.h"

namespace Engine::Sdk {
namespace {

constexpr int kFetchTimeoutSeconds = 10;

struct AnalyticsSdkState final : Service {
  AnalyticsSdk::Settings settings;
  AnalyticsSdk::TestControls controls;
  std::unique_ptr<CallRecorder> recorder;
  bool advertisingIdTracking = false;
  std::string remoteConfigsUrl;
  bool initialized = false;
  bool remoteReady = false;
  std::string remoteContent = "{}";
  Event<bool> onInitialized;
  Event<> onRemoteConfigsUpdated;
};

AnalyticsSdkState& State() { return Application::Current().GetService<AnalyticsSdkState>(); }

std::string UserIdFile() { return Paths::Join(Paths::Persistent(), "sdk", "analytics_user_id"); }

// Returns the stored id, or makes and stores a new one. When storing fails the new id is still
// returned and recorded, but GetUserId reads the file each time and so stays empty, and a later
// run that finds no file makes another id.
std::string EnsureUserId() {
  std::string id = AnalyticsSdk::GetUserId();
  if (!id.empty()) return id;
  id = Guid::NewV4();
  try {
    Files::CreateFolder(Paths::Join(Paths::Persistent(), "sdk"));
    Files::WriteAtomic(UserIdFile(), id);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("[AnalyticsSdk] The user id is not stored: ") + e.what());
  }
  return id;
}

// The content and the ready flag are set before the event is raised, so a listener that asks for
// the values gets the new ones. The recorder is used directly and must exist already; Initialize
// creates it before the fetch starts.
void ApplyRemoteValues(Json::Value values) {
  AnalyticsSdkState& state = State();
  state.remoteContent = Json::Write(values);
  state.remoteReady = true;
  state.recorder->Record("RemoteConfigsUpdated", {{"values", values}});
  state.onRemoteConfigsUpdated.Invoke();
}

void FetchRemoteValues() {
  const std::string url = State().remoteConfigsUrl;
  if (url.empty()) return;
  // Asking uses up one requested failure, so it is done only when there is an address to fetch
  // from; without one the count stays untouched.
  if (State().recorder->ShouldFail("RemoteConfigsFetch")) {
    MainThread::Post([] {
      // The application may have ended before this task runs, and State() needs a current one.
      if (Application::HasCurrent()) State().recorder->Record("RemoteConfigsFetchFailed", {{"status", -1}});
    });
    return;
  }
  auto request = Net::WebRequest::Create(url, "GET");
  request->SetTimeout(kFetchTimeoutSeconds);
  request->Send([](Net::WebRequest& r) {
    if (!Application::HasCurrent()) return;
    AnalyticsSdkState& state = State();
    Json::Value values;
    try {
      if (r.ResponseCode() == 200) values = Json::Parse(r.Text());
    } catch (const JsonError&) {
    }
    // The values are still null after a status other than 200 or a text that does not parse; a
    // valid array, number or string is turned away here too. The state is left as it was, so no
    // update is raised and the values do not become ready.
    if (!values.is_object()) {
      state.recorder->Record("RemoteConfigsFetchFailed",
                             {{"status", r.ResponseCode()}, {"error", r.Error()}});
      return;
    }
    const double delay = state.controls.remoteValuesDelaySeconds;
    state.recorder->Record("RemoteConfigsFetched", {{"delay_seconds", delay}});
    // Without a delay the values apply inside this response callback. With one of 2.5 seconds the
    // timer is set for the current real time plus 2.5, and the lambda owns the values because the
    // local ones are gone by then.
    if (delay <= 0) return ApplyRemoteValues(std::move(values));
    Application::Current().AddTimer(Time::RealtimeSinceStartup() + delay,
                                    [values = std::move(values)] { ApplyRemoteValues(values); });
  });
}

// A missing text becomes JSON null, which keeps it apart from an empty string in the record.
Json::Value OptionalText(const std::optional<std::string>& text) { return text ? Json::Value(*text) : Json::Value(); }

}  // namespace

// Undefined leaves the switch and reaches the last return, as would a number outside the enum.
// There is no default case, so a compiler that checks switches can warn when an enum value is
// added. The overloads below work the same way.
const char* ToString(ResourceFlow flow) {
  switch (flow) {
    case ResourceFlow::Source: return "Source";
    case ResourceFlow::Sink: return "Sink";
    case ResourceFlow::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
    case ProgressionStatus::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(AdAction action) {
  switch (action) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::Show: return "Show";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
    case AdAction::Loaded: return "Loaded";
    case AdAction::Undefined: break;
  }
  return "Undefined";
}

const char* ToString(AdType type) {
  switch (type) {
    case AdType::Video: return "Video";
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Playable: return "Playable";
    case AdType::Interstitial: return "Interstitial";
    case AdType::OfferWall: return "OfferWall";
    case AdType::Banner: return "Banner";
    case AdType::Undefined: break;
  }
  return "Undefined";
}

AnalyticsSdk::Settings& AnalyticsSdk::GetSettings() { return State().settings; }
AnalyticsSdk::TestControls& AnalyticsSdk::Controls() { return State().controls; }

CallRecorder& AnalyticsSdk::Recorder() {
  AnalyticsSdkState& state = State();
  // The recorder is made on first use, so its file is opened then and not together with the state.
  if (!state.recorder) state.recorder = std::make_unique<CallRecorder>("analytics");
  return *state.recorder;
}

void AnalyticsSdk::SetEnabledAdvertisingIdTracking(bool enabled) {
  State().advertisingIdTracking = enabled;
  Recorder().Record("SetEnabledAdvertisingIdTracking", {{"enabled", enabled}});
}

bool AnalyticsSdk::AdvertisingIdTrackingEnabled() { return State().advertisingIdTracking; }

void AnalyticsSdk::SetRemoteConfigsUrl(std::string url) { State().remoteConfigsUrl = std::move(url); }

void AnalyticsSdk::Initialize() {
  AnalyticsSdkState& state = State();
  CallRecorder& recorder = Recorder();
  if (state.initialized) {
    recorder.Record("Initialize", {{"ignored", true}});
    return;
  }
  // Set before the work starts and not reset: after a failed fetch or a false init event, a second
  // call still does nothing but record itself.
  state.initialized = true;
  Json::Value platforms = Json::Value::array();
  for (size_t i = 0; i < state.settings.platforms.size(); ++i) {
    // Keys are matched to platforms by index. With two platforms and one game key, the second
    // platform gets an empty text instead of a read past the end; keys beyond the last platform
    // are left out.
    auto fingerprint = [](const std::vector<std::string>& keys, size_t at) {
      return at < keys.size() ? CallRecorder::Fingerprint(keys[at]) : std::string();
    };
    platforms.push_back({{"platform", state.settings.platforms[i]},
                         {"game_key", fingerprint(state.settings.gameKeys, i)},
                         {"secret_key", fingerprint(state.settings.secretKeys, i)}});
  }
  const std::string userId = EnsureUserId();
  recorder.Record("Initialize", {{"user_id", userId},
                                 {"advertising_id_tracking", state.advertisingIdTracking},
                                 {"settings", platforms}});
  // One task is posted per entry, so {false, true, true} raises the event three times. Each task
  // carries its own result and looks the state up when it runs.
  for (bool result : state.controls.initEvents)
    MainThread::Post([result] {
      if (Application::HasCurrent()) State().onInitialized.Invoke(result);
    });
  FetchRemoteValues();
}

bool AnalyticsSdk::IsInitialized() { return State().initialized; }
Event<bool>& AnalyticsSdk::OnInitialized() { return State().onInitialized; }

// A file that cannot be read counts as no id, so EnsureUserId then makes a new one and tries to
// write it in the old one's place.
std::string AnalyticsSdk::GetUserId() {
  try {
    if (Files::Exists(UserIdFile())) return Files::ReadAllText(UserIdFile());
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("[AnalyticsSdk] The user id cannot be read: ") + e.what());
  }
  return {};
}

bool AnalyticsSdk::IsRemoteConfigsReady() { return State().remoteReady; }
std::string AnalyticsSdk::GetRemoteConfigsContentAsString() { return State().remoteContent; }
Event<>& AnalyticsSdk::OnRemoteConfigsUpdated() { return State().onRemoteConfigsUpdated; }

void AnalyticsSdk::AddDesignEvent(const std::string& eventId, std::optional<float> value,
                                  const Json::Value& customFields) {
  Json::Value fields = {{"event_id", eventId}};
  // The key is present in each design event: no value gives null, while a value of 0 is written as
  // a number.
  fields["value"] = value ? Json::Value(*value) : Json::Value();
  fields["custom_fields"] = customFields;
  Recorder().Record("DesignEvent", std::move(fields));
}

void AnalyticsSdk::AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) {
  // The amount is written with the sign it came with; it is not turned round for a Sink.
  Recorder().Record("ResourceEvent", {{"flow", ToString(flow)},
                                      {"currency", currency},
                                      {"amount", amount},
                                      {"item_type", itemType},
                                      {"item_id", itemId}});
}

void AnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                       const std::optional<std::string>& progression02) {
  Recorder().Record("ProgressionEvent", {{"status", ToString(status)},
                                         {"progression01", progression01},
                                         {"progression02", OptionalText(progression02)}});
}

void AnalyticsSdk::AddAdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) {
  Recorder().Record("AdEvent", {{"action", ToString(action)},
                                {"type", ToString(type)},
                                {"network", network},
                                {"placement", placement}});
}

void AnalyticsSdk::RecordAppEvent(const std::string& name, Json::Value parameters) {
  Recorder().Record("AppEvent", {{"name", name}, {"parameters", std::move(parameters)}});
}

}  // namespace Engine::Sdk
