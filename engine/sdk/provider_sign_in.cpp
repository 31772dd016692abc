/*
 * Stands in for a provider's sign-in: SignIn settles the outcome from the controls and records it
 * at once, and an application timer hands it to the callback later. A success needs a key to sign
 * its token, which the constructor can load from a file named by an environment variable.
 */
#include "engine/sdk/provider_sign_in.h"

#include <chrono>
#include <cstdlib>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Engine::Sdk {
namespace {

const char* Name(ProviderSignIn::Outcome outcome) {
  switch (outcome) {
    case ProviderSignIn::Outcome::Success: return "Success";
    case ProviderSignIn::Outcome::Cancelled: return "Cancelled";
    default: return "Failed";
  }
}

}  // namespace

// The recorder's name is built from provider_, so provider_ has to be declared before recorder_ in
// the class.
ProviderSignIn::ProviderSignIn(std::string provider)
    : provider_(std::move(provider)), recorder_(provider_ + "_sign_in") {
  if (const char* file = std::getenv(kProviderKeyFileVariable); file && *file) {
    controls_.key = ReadProviderKeyFile(file);
    if (!controls_.key)
      Debug::LogWarning(std::string("[ProviderSignIn] ") + kProviderKeyFileVariable +
                        " names no file of 64 hex digits: sign-ins cannot be signed");
  }
}

void ProviderSignIn::SignIn(std::function<void(Outcome, const std::string&)> callback) {
  Outcome outcome = controls_.next;
  std::string token;
  if (outcome == Outcome::Success) {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
    // The time passed is 600 seconds after this call, not after the answer: with a delay of 5
    // seconds, 595 are left when the callback is due.
    const auto signed_ = controls_.key ? SignProviderToken({provider_, controls_.subject, controls_.email,
                                                            controls_.displayName, now + 600},
                                                           *controls_.key)
                                       : std::nullopt;
    // A success that could not be signed turns into a failure before it is recorded, so the record
    // and the callback agree.
    if (signed_) token = *signed_;
    else outcome = Outcome::Failed;
  }
  recorder_.Record("SignIn", {{"outcome", Name(outcome)}, {"delay_seconds", controls_.delaySeconds}});
  // Holds copies, so changing the controls during the delay does not alter this answer.
  auto answer = [callback = std::move(callback), outcome, token] {
    if (callback) callback(outcome, token);
  };
  Application::Current().AddTimer(Time::RealtimeSinceStartup() + controls_.delaySeconds, std::move(answer));
}

}  // namespace Engine::Sdk
