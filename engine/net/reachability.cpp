/*
 * Keeps the reachability value in a service of the current application, which both functions look
 * up on each call, so a read sees the value last set there.
 */
#include "engine/net/reachability.h"

#include "engine/core/application.h"

namespace Engine::Net {
namespace {
struct ReachabilityState final : Service {
  NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork;
};
}  // namespace

NetworkReachability InternetReachability() { return Application::Current().GetService<ReachabilityState>().value; }

void SetInternetReachability(NetworkReachability reachability) {
  Application::Current().GetService<ReachabilityState>().value = reachability;
}

}  // namespace Engine::Net
