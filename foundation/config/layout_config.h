#pragma once
// Config: the base of every per-screen asset of the layout configuration. It knows the current
// device type and orientation, which every lookup of its entries uses.
#include <string>
#include <typeinfo>

#include "engine/io/editor_asset.h"
#include "foundation/config/layout_config_entry.h"

namespace Velmo::Sparvo {

class Config : public Engine::EditorAsset {
 public:
  // The current values, set by ChangeOrientation.
  Device device = Device::PHONE;
  DeviceOrientation orientation = DeviceOrientation::PORTRAIT;

  // Builds the variant tables of the asset's entries.
  virtual void Init();
  virtual void ChangeOrientation(Device newDevice, DeviceOrientation newOrientation);

  // The lookup key of an entry for the calling view type (null: no view type) and the current
  // device and orientation.
  std::string GenerateKey(const std::type_info* viewType, const ConfigEntry& entry) const;

 protected:
  template <class T>
  T ValueOf(const GenericConfigEntry<T>& entry, const std::type_info* viewType = nullptr) const {
    return entry.GetValue(GenerateKey(viewType, entry));
  }
  template <class T>
  T ValueOf(const GenericConfigEntry<T>& entry, const std::type_info& viewType) const {
    return ValueOf(entry, &viewType);
  }
};

}  // namespace Velmo::Sparvo
