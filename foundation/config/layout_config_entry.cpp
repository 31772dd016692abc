/*
 * Reads layout entries from assets and makes the keys that select their variants. ReadConfigEntry
 * checks each variant through ReadVariant, and KeyFor builds keys both for the stored variants and
 * for lookups, so the two sides agree. ConfigTypeName gives a C++ type the same spelling that
 * assets use in classType.
 */
#include "foundation/config/layout_config_entry.h"

#include <cctype>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.h"

namespace Velmo::Sparvo {
namespace {

std::optional<Device> ParseDevice(std::string_view name) {
  if (name == "PHONE") return Device::PHONE;
  if (name == "PAD") return Device::PAD;
  return std::nullopt;
}

std::optional<DeviceOrientation> ParseOrientation(std::string_view name) {
  if (name == "PORTRAIT") return DeviceOrientation::PORTRAIT;
  if (name == "LANDSCAPE") return DeviceOrientation::LANDSCAPE;
  return std::nullopt;
}

// The backtick is allowed because template names carry their arity after it, as in "ViewT`1". A
// dot is refused, which keeps it free as the separator of key parts. The cast is needed because
// isalnum is undefined for negative char values.
bool IsSimpleClassName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '`')) return false;
  return true;
}

template <class T>
ConfigEntryPropertyOverride<T> ReadVariant(const Engine::AssetReader& r, const ConfigEntry& entry) {
  ConfigEntryPropertyOverride<T> variant;
  // Tags are read even when their dimension is not switched, so a superfluous one does not count
  // as unread. The checks below then demand those that matter.
  r.Get("classType", variant.classType);
  r.GetEnum("device", variant.device, ParseDevice);
  r.GetEnum("orientation", variant.orientation, ParseOrientation);
  if (entry.isTypeSpecific) {
    r.Required<std::string>("classType");
    if (!IsSimpleClassName(variant.classType))
      r.Fail("classType", "expected the simple name of a class, found '" + variant.classType + "'");
  }
  // Without this, a variant lacking its device would be filed under the default, PHONE.
  if (entry.isDeviceSpecific) r.RequireEnum("device", variant.device, ParseDevice);
  if (entry.isOrientationSpecific) r.RequireEnum("orientation", variant.orientation, ParseOrientation);
  r.Require("value", variant.value);
  r.RejectUnread();
  return variant;
}

}  // namespace

// The order of the parts is fixed: type, device, orientation. With only the orientation switched,
// value 1 gives "1"; with the type switched too, "SettingsView.1".
std::string ConfigEntry::KeyFor(std::string_view typeName, Device device, DeviceOrientation orientation) const {
  std::string key;
  auto add = [&key](std::string_view part) {
    if (!key.empty()) key += '.';
    key += part;
  };
  if (isTypeSpecific) add(typeName);
  if (isDeviceSpecific) add(std::to_string(static_cast<int>(device)));
  if (isOrientationSpecific) add(std::to_string(static_cast<int>(orientation)));
  return key;
}

template <class T>
void ReadConfigEntry(const Engine::AssetReader& reader, std::string_view key, GenericConfigEntry<T>& entry,
                     ReadByView byView) {
  if (!reader.Has(key)) reader.Fail(key, "missing required value");
  // Any object is taken as the full entry form, whatever T is; anything else is read as the bare
  // default value, with the switches left alone.
  if (!reader.Value()[std::string(key)].is_object()) {
    reader.Require(key, entry.value);
    return;
  }
  const Engine::AssetReader r = reader.Object(key);
  r.Get("isTypeSpecific", entry.isTypeSpecific);
  r.Get("isDeviceSpecific", entry.isDeviceSpecific);
  r.Get("isOrientationSpecific", entry.isOrientationSpecific);
  r.Require("value", entry.value);
  // A lookup without a view type has no class name in its key, so none of the variants could
  // match. The asset is refused instead of always giving the default.
  if (entry.isTypeSpecific && byView == ReadByView::No)
    r.Fail("isTypeSpecific", "this value is read without a view type");

  const std::vector<Engine::AssetReader> variants = r.Elements("configVariants");
  if (!variants.empty() && !entry.HasSwitch())
    r.Fail("configVariants", "variants need isTypeSpecific, isDeviceSpecific or isOrientationSpecific");
  std::map<std::string, size_t, std::less<>> keys;
  for (const Engine::AssetReader& v : variants) {
    auto variant = ReadVariant<T>(v, entry);
    const std::string variantKey = entry.KeyFor(variant.classType, variant.device, variant.orientation);
    // GenericConfigEntry::Init would let the later of two equal keys overwrite the earlier. If
    // only the orientation is switched, two LANDSCAPE variants clash even when their devices
    // differ.
    if (!keys.emplace(variantKey, entry.configVariants.size()).second)
      v.Fail("duplicate variant key '" + variantKey + "'");
    entry.configVariants.push_back(std::move(variant));
  }
  r.RejectUnread();
}

// The template body is visible in this file alone, so another value type needs its own
// instantiation here.
template void ReadConfigEntry(const Engine::AssetReader&, std::string_view, GenericConfigEntry<float>&, ReadByView);
template void ReadConfigEntry(const Engine::AssetReader&, std::string_view, GenericConfigEntry<bool>&, ReadByView);
template void ReadConfigEntry(const Engine::AssetReader&, std::string_view, GenericConfigEntry<Engine::Vector2>&,
                              ReadByView);

std::string ConfigTypeName(const std::type_info& type) {
  // Main thread only, as every lookup of the configuration.
  static std::unordered_map<std::type_index, std::string> names;
  auto it = names.find(type);
  if (it != names.end()) return it->second;

  const std::string full = Engine::FullTypeName(type);
  const size_t angle = full.find('<');
  std::string name = Engine::SimpleTypeName(type);
  if (angle != std::string::npos) {
    name = name.substr(0, name.find('<'));
    int depth = 0;
    int arity = 1;
    // Counts the commas between the outermost angle brackets. For "ViewT<A, B<C, D>>" the first
    // comma is at depth 1 and the second at depth 2, so the arity is 2 and the name "ViewT`2".
    for (size_t i = angle; i < full.size(); ++i) {
      if (full[i] == '<') ++depth;
      else if (full[i] == '>') --depth;
      else if (full[i] == ',' && depth == 1) ++arity;
    }
    name += "`" + std::to_string(arity);
  }
  names.emplace(type, name);
  return name;
}

}  // namespace Velmo::Sparvo
