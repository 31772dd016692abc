/*
 * Keeps the endpoint, the user id and the device description in static members and uses them to
 * post a support message. Initialize has to run before Send; Reset returns to the unconfigured
 * state. Each outcome of Send is reported through the same callback, including the case where
 * nothing could be posted.
 */
#include "accounts/contact_form.h"

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "foundation/localisation/localization_manager.h"
#include "foundation/network/velmo_network.h"

namespace Velmo::Connect {

// A second call replaces all three values, and later sends use the new ones.
void ContactForm::Initialize(std::string endpoint, std::string userId, std::string device) {
  url = std::move(endpoint);
  uid = std::move(userId);
  deviceInfo = std::move(device);
  isInitialized = true;
}

void ContactForm::Reset() {
  isInitialized = false;
  url.clear();
  uid.clear();
  deviceInfo.clear();
}

// Can be called without Initialize: "cf_uid" and "cf_devicemodel" are then empty strings, while
// language, version and system are read at the time of the call.
Engine::Json::Value ContactForm::Body(const std::string& email, const std::string& description) {
  Engine::Device& device = Engine::Device::Current();
  Engine::Json::Value body = Engine::Json::Value::object();
  body["email"] = email;
  body["description"] = description;
  Engine::Json::Value fields = Engine::Json::Value::object();
  fields["cf_bundle_id"] = device.App().identifier;
  fields["cf_languagecode"] = Loc::LocalizationManager::CurrentLanguageCode();
  fields["cf_appversion"] = device.App().version;
  fields["cf_devicemodel"] = deviceInfo;
  fields["cf_systemversion"] = device.System().operatingSystem;
  fields["cf_os"] = "android";
  fields["cf_uid"] = uid;
  body["custom_fields"] = std::move(fields);
  return body;
}

void ContactForm::Send(const std::string& email, const std::string& description, Callback callback) {
  using Network::ServerResponseString;
  if (!isInitialized) {
    Engine::Debug::LogError("[ContactForm] Send before Initialize: the message is not sent");
    // The callback runs before Send returns here, with status code -1, so a caller must have its
    // own state ready before it calls Send.
    if (callback)
      callback(ServerResponseString(Network::ResponseResult::Failure, "", -1, {}, Network::VelmoNetworkError::Unknown,
                                    "not initialized"));
    return;
  }
  // The callback is copied into the closure because the answer can arrive after Send has returned.
  // It hears failures as well as successes, and the caller tells them apart by Result.
  Network::VelmoNetwork::Post(url, Body(email, description), [callback](const ServerResponseString& response) {
    Engine::Debug::Log(std::string("form send, response is ") +
                       (response.Result == Network::ResponseResult::Success ? "Success" : "Failure") + ", " +
                       std::to_string(response.StatusCode) + ", " + response.Text);
    if (callback) callback(response);
  });
}

}  // namespace Velmo::Connect
