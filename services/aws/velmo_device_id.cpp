/*
 * Reads the shared id at the first call and then serves the copy held by the application's
 * service; the optional tells an id not yet read from an empty one.
 */
#include "services/aws/velmo_device_id.h"

#include <optional>

#include "engine/core/application.h"
#include "foundation/prefs/secured_prefs.h"

namespace Velmo::Analytics {
namespace {

struct DeviceIdState final : Engine::Service {
  std::optional<std::string> id;
};

}  // namespace

const std::string& VelmoDeviceID::Get() {
  auto& state = Engine::Application::Current().GetService<DeviceIdState>();
  if (!state.id) state.id = Velmo::Utility::SecuredPrefs::GetSharedString("velmo_device_id");
  return *state.id;
}

}  // namespace Velmo::Analytics
