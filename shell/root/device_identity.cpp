/*
 * Reads three build fields through the Android bridge and renders them as JSON or as one line of
 * text. The constructor does the cleaning, so Fetch and direct construction give the same form of
 * value, and the output methods need no checks for blanks.
 */
#include "shell/root/device_identity.h"

#include <algorithm>
#include <exception>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "engine/platform/android.h"

namespace Velmo::Sparvo {
namespace {

// A fixed ASCII set, independent of the C locale and well defined for negative char values, which
// std::isspace is not.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string TrimmedOrMissing(const std::string& value) {
  auto begin = std::find_if_not(value.begin(), value.end(), IsSpace);
  // The backward search stops at the first kept character, so a blank string gives an empty range:
  // " X1 " becomes "X1" and "  " becomes "NA".
  auto end = std::find_if_not(value.rbegin(), std::make_reverse_iterator(begin), IsSpace).base();
  return begin == end ? DeviceIdentity::kMissing : std::string(begin, end);
}

// Lower case by the root locale's rules, whatever the player's language.
std::string Lower(const std::string& value) {
  // The conversion appends to this string, so it has to start empty.
  std::string out;
  icu::UnicodeString::fromUTF8(value).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

}  // namespace

DeviceIdentity::DeviceIdentity(const std::string& brand, const std::string& product, const std::string& model)
    : Brand(TrimmedOrMissing(brand)), Product(TrimmedOrMissing(product)), Model(TrimmedOrMissing(model)) {}

DeviceIdentity DeviceIdentity::Fetch() {
  try {
    using Engine::Android::GetStatic;
    // The three reads share one try block: a failure in the last also discards the first two.
    return DeviceIdentity(GetStatic<std::string>("android.os.Build", "BRAND"),
                          GetStatic<std::string>("android.os.Build", "PRODUCT"),
                          GetStatic<std::string>("android.os.Build", "MODEL"));
  } catch (const std::exception&) {
    return DeviceIdentity(kMissing, kMissing, kMissing);
  }
}

Engine::Json::Value DeviceIdentity::ToCustomFields(bool lowercase) const {
  // The missing mark keeps its capitals, so "X1 Pro" becomes "x1 pro" while "NA" stays "NA".
  const auto value = [lowercase](const std::string& v) { return lowercase && v != kMissing ? Lower(v) : v; };
  Engine::Json::Value fields = Engine::Json::Value::object();
  fields["brand"] = value(Brand);
  fields["product"] = value(Product);
  fields["model"] = value(Model);
  return fields;
}

std::string DeviceIdentity::ToString() const { return "brand=" + Brand + ", product=" + Product + ", model=" + Model; }

}  // namespace Velmo::Sparvo
