/*
 * Keeps the latest link and its event in one service of the current application, so both last as
 * long as that service.
 */
#include "engine/platform/launch_link.h"

#include "engine/core/application.h"

namespace Engine {
namespace {

struct LaunchLinkState final : Service {
  std::string url;
  Event<const std::string&> activated;
};

LaunchLinkState& State() { return Application::Current().GetService<LaunchLinkState>(); }

}  // namespace

const std::string& LaunchLink::AbsoluteURL() { return State().url; }

void LaunchLink::Open(const std::string& url) {
  // Stored before the event is raised, so a listener that reads AbsoluteURL gets the new link.
  State().url = url;
  State().activated.Invoke(url);
}

Event<const std::string&>& LaunchLink::DeepLinkActivated() { return State().activated; }

}  // namespace Engine
