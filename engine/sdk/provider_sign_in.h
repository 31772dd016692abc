#pragma once
// The stand-ins of the Facebook and Google sign-in SDKs. A sign-in answers once, on the main
// thread, after the settable delay: a success hands a token of the sample user signed with
// the key shared with the account server (provider_token.h), or the player cancelled, or it
// failed. Calls are recorded ("<persistent>/sdk/<provider>_sign_in.jsonl"); no token is.
// The key comes from the file named by SPARVO_PROVIDER_KEY_FILE when the stand-in is made
// (tests may set another); without one a success cannot be signed and fails.
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/call_recorder.h"
#include "engine/sdk/provider_token.h"

namespace Engine::Sdk {

class ProviderSignIn {
 public:
  enum class Outcome { Success, Cancelled, Failed };
  struct Controls {
    Outcome next = Outcome::Success;
    double delaySeconds = 0;
    std::string subject = "sample-user-1";
    std::string email = "sample.user@example.org";
    std::string displayName = "Sample User";
    std::optional<ProviderKey> key;  // without one a success cannot sign: it fails
  };

  // provider: "facebook" or "google".
  explicit ProviderSignIn(std::string provider);

  Controls& TestControls() { return controls_; }
  CallRecorder& Recorder() { return recorder_; }

  // token is empty unless the outcome is Success.
  void SignIn(std::function<void(Outcome outcome, const std::string& token)> callback);

 private:
  std::string provider_;
  Controls controls_;
  CallRecorder recorder_;
};

}  // namespace Engine::Sdk
