#pragma once
// Values of the layout configuration that differ by calling view, device type or orientation.
//
// A GenericConfigEntry holds a default value and variants; each variant names a view class, a
// device type and an orientation. The entry's switches say which of those dimensions count:
// a lookup key is made of the caller's tags on the switched dimensions, joined by '.'
// ("SettingsView.1.0" for type, device and orientation; "1" for the device alone), and picks
// the variant stored under exactly that key, else the default. No switch: the key is empty and
// every caller gets the default.
//
// In an asset, an entry is either a bare value (no switches, no variants) or
//   {"isTypeSpecific": true, "isOrientationSpecific": true, "value": 480,
//    "configVariants": [{"classType": "TipsPopupView", "orientation": "LANDSCAPE", "value": 640}]}
// A variant must give the tag of every switched dimension (device "PHONE"/"PAD", orientation
// "PORTRAIT"/"LANDSCAPE"); the tags of other dimensions play no part. The reader rejects
// variants on an entry without switches, two variants with the same key, and a type-specific
// entry that its getter reads without a view type.
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/editor_asset.h"
#include "foundation/device/device_utility.h"

namespace Velmo::Sparvo {

using Device = Velmo::Utility::DeviceUtility::Device;
using DeviceOrientation = Velmo::Utility::DeviceUtility::DeviceOrientation;

class ConfigEntry : public Engine::EditorObject {
 public:
  bool isTypeSpecific = false;
  bool isDeviceSpecific = false;
  bool isOrientationSpecific = false;

  // Builds the lookup table of the variants.
  virtual void Init() = 0;

  bool HasSwitch() const { return isTypeSpecific || isDeviceSpecific || isOrientationSpecific; }
  // The key of the tags on the switched dimensions (see above).
  std::string KeyFor(std::string_view typeName, Device device, DeviceOrientation orientation) const;
};

template <class T>
struct ConfigEntryPropertyOverride {
  std::string classType;  // the simple name of a view class
  Device device = Device::PHONE;
  DeviceOrientation orientation = DeviceOrientation::PORTRAIT;
  T value{};
};

// T is float, bool or Engine::Vector2.
template <class T>
class GenericConfigEntry : public ConfigEntry {
 public:
  T value{};
  std::vector<ConfigEntryPropertyOverride<T>> configVariants;
  // Built by Init from the variants.
  std::map<std::string, T, std::less<>> variantValues;

  GenericConfigEntry() = default;
  explicit GenericConfigEntry(T defaultValue) : value(defaultValue) {}

  void Init() override {
    variantValues.clear();
    for (const auto& variant : configVariants) {
      std::string key = KeyFor(variant.classType, variant.device, variant.orientation);
      if (!key.empty()) variantValues[std::move(key)] = variant.value;
    }
  }

  // The variant stored under exactly this key (ordinal), else the default; the empty key is
  // always the default.
  T GetValue(std::string_view key) const {
    if (key.empty()) return value;
    auto it = variantValues.find(key);
    return it == variantValues.end() ? value : it->second;
  }
};

// Whether the getter of an entry passes the calling view's type.
enum class ReadByView { No, Yes };

// Reads the member `key` as an entry (see the header comment); the member must be present.
template <class T>
void ReadConfigEntry(const Engine::AssetReader& reader, std::string_view key, GenericConfigEntry<T>& entry,
                     ReadByView byView = ReadByView::No);

// The name of a class as variants name it: without namespaces, a class template with its
// arity ("ViewT`1").
std::string ConfigTypeName(const std::type_info& type);

}  // namespace Velmo::Sparvo
