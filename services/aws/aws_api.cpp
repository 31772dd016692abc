/*
 * Builds the requests to the event backend and checks the structure of its upload answers. Init
 * derives both addresses and the authorization header and keeps them in one ApiState service,
 * which Send and FetchRemoteConfig read, so Init has to come first. Send wraps the payloads of a
 * batch in one JSON object and gives the callback that same batch along with the answer.
 * FetchRemoteConfig posts a flat description of user, device and app, built at the moment of the
 * call.
 */
#include "services/aws/aws_api.h"

#include "engine/core/application.h"
#include "engine/platform/device.h"
#include "foundation/config/build_config.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/network/velmo_network.h"
#include "services/aws/aws_event.h"
#include "services/aws/aws_manager.h"
#include "services/aws/velmo_device_id.h"

namespace Velmo::Analytics {
namespace {

using Engine::Json::Value;

// The strings start empty and stay so until Init. Url, RemoteConfigUrl and Headers return
// references into this object, so a reference kept by a caller shows the new values after another
// Init.
struct ApiState final : Engine::Service {
  std::string url;
  std::string remoteConfigUrl;
  Network::HeaderMap headers;
};

ApiState& State() { return Engine::Application::Current().GetService<ApiState>(); }

}  // namespace

std::string AWSUtils::Platform() { return "android"; }

// The language is looked up on each call, so events built before and after a language change can
// differ. The fallback covers exceptions derived from std::exception; others pass through.
std::string AWSUtils::LanguageCode() {
  try {
    return Velmo::Loc::LocalizationManager::CurrentLanguageCode();
  } catch (const std::exception&) {
    return Engine::Device::Current().LanguageCode();
  }
}

Value AWSUtils::DeviceObject() {
  Engine::Device& device = Engine::Device::Current();
  const Engine::SystemInfo& system = device.System();
  // Consent is read each time the object is built: until the player agrees, developer_device_id is
  // the text "NA", so the key is present either way.
  return {{"platform", Platform()},
          {"battery_load", system.batteryLevel},
          {"battery_status", Engine::BatteryStatusName(system.batteryStatus)},
          {"model_name", system.modelName},
          {"developer_device_id", AWSManager::UserHasAgreedPrivacyPolicy() ? system.uniqueIdentifier : "NA"},
          {"analytics_installation_id", AWSManager::AnalyticsInstallationID()},
          {"category", device.IsTablet() ? "tablet" : "mobile"},
          {"os_version", system.operatingSystem},
          {"language", LanguageCode()},
          {"velmo_connect_id", AWSManager::VelmoConnectID()}};
}

// Results are appended in the order of the answer, one per item, and earlier contents of response
// are kept. An empty list is valid and adds nothing. A bad item throws after the items before it
// were already added.
void from_json(const Value& json, AWSEventResponse& response) {
  if (!json.is_object()) throw Engine::JsonError("The answer is not a JSON object.");
  const Value* events = Engine::Json::FindIgnoreCase(json, "Events");
  if (!events || !events->is_array()) throw Engine::JsonError("The answer has no list of events.");
  for (const Value& item : *events) {
    if (!item.is_object()) throw Engine::JsonError("An event result is not a JSON object.");
    AWSEventResponseProcessed result;
    // A missing or null Result leaves the text empty, which HasError does not count as a failure.
    // From [{"Result":"Error"},{}] come two entries, the first failed and the second not.
    if (const Value* r = Engine::Json::FindIgnoreCase(item, "Result"); r && !r->is_null())
      result.Result = Engine::Json::ToString(*r);
    if (const Value* c = Engine::Json::FindIgnoreCase(item, "ErrorCode"); c && !c->is_null())
      result.ErrorCode = Engine::Json::ToString(*c);
    response.Events.push_back(std::move(result));
  }
}

std::string AWSApi::GetApplicationID() {
  return AWSUtils::Platform() + "." + Engine::Device::Current().App().identifier;
}

// userID goes into the address as it stands, so it must already be fit for a URL path. Calling
// Init again rebuilds both addresses.
void AWSApi::Init(const std::string& userID, const std::string& apiKey) {
  ApiState& state = State();
  const std::string base = Velmo::Sparvo::BuildConfig::AnalyticsHostURL() + "/live" + "/applications/" + GetApplicationID();
  state.url = base + "/events";
  state.remoteConfigUrl = base + "/remote-configs/" + userID;
  Engine::Net::SetHeader(state.headers, "Authorization", apiKey);
}

const std::string& AWSApi::Url() { return State().url; }
const std::string& AWSApi::RemoteConfigUrl() { return State().remoteConfigUrl; }
const Network::HeaderMap& AWSApi::Headers() { return State().headers; }

// The batch pointer must not be null. The payloads are copied, and the lambda holds a share of the
// batch, so the events live until the callback has had them. No size limit is applied here; an
// empty batch posts an empty list.
void AWSApi::Send(const Batch& batch, SendCallback callback) {
  Value events = Value::array();
  for (const AWSEvent& event : *batch) events.push_back(event.payload);
  Network::VelmoNetwork::Post<AWSEventResponse>(
      Url(), Value{{"events", std::move(events)}}, Headers(),
      [batch, callback = std::move(callback)](const Network::ServerResponseData<AWSEventResponse>& response) {
        callback(batch, response);
      });
}

Value AWSApi::RemoteConfigBody(const AWSUserData& userData) {
  const Value device = AWSUtils::DeviceObject();
  const Engine::AppIdentity& app = Engine::Device::Current().App();
  Value body = {{"user_id", userData.UserId},
                {"start_first_session_date", userData.FirstSessionStart},
                {"start_session_date", userData.CurrentSessionStart},
                {"num_total_session", userData.NumTotalSession},
                {"session_id", userData.CurrentSessionId}};
  // Copies eight of the ten keys of DeviceObject to the top level, leaving out
  // analytics_installation_id and velmo_connect_id. A key named here must be one that DeviceObject
  // writes.
  for (const char* key : {"platform", "battery_load", "battery_status", "model_name", "developer_device_id", "category",
                          "os_version", "language"})
    body[key] = device[key];
  body["app_version"] = app.version;
  body["build_number"] = app.buildNumber;
  body["engine_version"] = Engine::Device::Current().System().engineVersion;
  // The shared device id identifies the player beyond this app: only once they agreed.
  body["velmo_device_id"] = AWSManager::UserHasAgreedPrivacyPolicy() ? VelmoDeviceID::Get() : "NA";
  return body;
}

// The address carries the user id given to Init while the body carries userData.UserId, so both
// must belong to the same user.
void AWSApi::FetchRemoteConfig(const AWSUserData& userData,
                               std::function<void(const Network::ServerResponseString&)> callback) {
  Network::VelmoNetwork::Post(RemoteConfigUrl(), RemoteConfigBody(userData), std::move(callback));
}

}  // namespace Velmo::Analytics
