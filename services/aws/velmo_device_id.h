#pragma once
// VelmoDeviceID: the device id the maker's apps share ("velmo_device_id" of the key store),
// read once per run and kept, also when it is empty.
#include <string>

namespace Velmo::Analytics {

class VelmoDeviceID {
 public:
  static const std::string& Get();
};

}  // namespace Velmo::Analytics
