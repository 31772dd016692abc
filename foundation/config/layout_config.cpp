/*
 * Prepares an asset's entries for lookup and builds the key for each lookup from the caller's view
 * type and the device and orientation last set.
 */
#include "foundation/config/layout_config.h"

#include "foundation/config/asset_extensions.h"

namespace Velmo::Sparvo {

void Config::Init() {
  for (ConfigEntry* entry : AssetExtensions::FieldsSubclassOf<ConfigEntry>(*this)) entry->Init();
}

void Config::ChangeOrientation(Device newDevice, DeviceOrientation newOrientation) {
  device = newDevice;
  orientation = newOrientation;
}

std::string Config::GenerateKey(const std::type_info* viewType, const ConfigEntry& entry) const {
  if (!entry.HasSwitch()) return {};
  // Without a view type the name is empty, and KeyFor then adds no separator for it.
  return entry.KeyFor(entry.isTypeSpecific && viewType != nullptr ? ConfigTypeName(*viewType) : std::string(), device,
                      orientation);
}

}  // namespace Velmo::Sparvo
