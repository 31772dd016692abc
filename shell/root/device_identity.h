#pragma once
// DeviceIdentity: the device's brand, product and model as the Android build reports them,
// each trimmed of surrounding white space, or "NA" when missing or blank. Sent to analytics
// with the start-up's design event and handed to the contact form.
#include <string>

#include "engine/io/json.h"

namespace Velmo::Sparvo {

struct DeviceIdentity {
  static constexpr const char* kMissing = "NA";

  DeviceIdentity(const std::string& brand, const std::string& product, const std::string& model);

  // The static fields BRAND, PRODUCT and MODEL of "android.os.Build"; "NA" for all three when
  // reading them fails.
  static DeviceIdentity Fetch();

  // {"brand", "product", "model"} in that order; each value lower-cased (culture-invariant) when
  // asked and not "NA".
  Engine::Json::Value ToCustomFields(bool lowercase) const;
  // "brand=<Brand>, product=<Product>, model=<Model>".
  std::string ToString() const;

  std::string Brand, Product, Model;
};

}  // namespace Velmo::Sparvo
