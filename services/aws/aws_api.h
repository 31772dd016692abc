#pragma once
// AWSApi: the endpoints of the own event backend. With B the gateway's address (the build
// configuration's "AnalyticsHost") followed by "/live/applications/" and the application id:
// events are posted as {"events": [...]} to B + "/events" with the "Authorization" header (the
// API key as it is), and the per-user remote configuration is posted to
// B + "/remote-configs/" + the user id, without it. The key is never logged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "foundation/network/server_response.h"
#include "services/aws/aws_user_data.h"

namespace Velmo::Analytics {

class AWSEvent;

class AWSUtils {
 public:
  // "android": the desktop build stands in for the Android device, as its HTTP headers say.
  static std::string Platform();
  // The localisation's current language code; the device's before the localisation is set up.
  static std::string LanguageCode();
  // The "device" object of an event payload.
  static Engine::Json::Value DeviceObject();
};

// One result of an upload answer; failed when Result is "Error".
struct AWSEventResponseProcessed {
  std::string Result;
  std::string ErrorCode;
  bool HasError() const { return Result == "Error"; }
};
struct AWSEventResponse {
  std::vector<AWSEventResponseProcessed> Events;
};
// Member names match without regard to case.
void from_json(const Engine::Json::Value& json, AWSEventResponse& response);

class AWSApi {
 public:
  using Batch = std::shared_ptr<const std::vector<AWSEvent>>;
  using SendCallback = std::function<void(const Batch&, const Network::ServerResponseData<AWSEventResponse>&)>;

  static std::string GetApplicationID();
  static void Init(const std::string& userID, const std::string& apiKey);
  static const std::string& Url();
  static const std::string& RemoteConfigUrl();
  static const Network::HeaderMap& Headers();

  static void Send(const Batch& batch, SendCallback callback);
  // The body of the remote-configuration request, in its key order.
  static Engine::Json::Value RemoteConfigBody(const AWSUserData& userData);
  static void FetchRemoteConfig(const AWSUserData& userData,
                                std::function<void(const Network::ServerResponseString&)> callback);
};

}  // namespace Velmo::Analytics
