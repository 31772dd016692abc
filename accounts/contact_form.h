#pragma once
// ContactForm: the client of the support endpoint: an e-mail, a message and a few facts about
// the application and the device, posted as JSON. Configured once at start-up.
#include <functional>
#include <string>

#include "engine/io/json.h"
#include "foundation/network/server_response.h"

namespace Velmo::Connect {

class ContactForm {
 public:
  using Callback = std::function<void(const Network::ServerResponseString& response)>;

  static bool IsInitialized() { return isInitialized; }
  // `url`: the API base followed by "/contact"; `uid`: the analytics user id; `deviceInfo`: the
  // device's description.
  static void Initialize(std::string url, std::string uid, std::string deviceInfo);
  // The body: "email", "description", then "custom_fields" with "cf_bundle_id",
  // "cf_languagecode", "cf_appversion", "cf_devicemodel", "cf_systemversion", "cf_os", "cf_uid".
  static Engine::Json::Value Body(const std::string& email, const std::string& description);
  // Posts the body with the default time-out and logs the answer; the callback hears it. Before
  // Initialize nothing is sent: an error line, and the callback hears a failure.
  static void Send(const std::string& email, const std::string& description, Callback callback = nullptr);
  // Forgets the configuration (tests).
  static void Reset();

 private:
  static inline bool isInitialized = false;
  static inline std::string url, uid, deviceInfo;
};

}  // namespace Velmo::Connect
