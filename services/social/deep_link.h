#pragma once
// DeepLink: links that open a sister application through the maker's cross-application link
// service, and the reading of a link that opened this one. Reading never throws on outside
// input: a text that is not an absolute URI reads as ("", "NA", "NA") with a warning.
#include <map>
#include <optional>
#include <string>

namespace Velmo::Sparvo {

class DeepLink {
 public:
  enum class AppID { brindlo = 0, sparvo = 1, orvandel = 2, tovaquin = 3, prenvel = 4 };
  static const char* Name(AppID id);
  // This application's id, from its product name.
  static constexpr AppID FROM_APP_PARAMETER = AppID::sparvo;

  // The link service's base address is the build configuration's "LinkServiceURL"; without
  // one OpenUrl opens nothing (a warning).
  static std::string BuildUrl(AppID id, const std::string& action, const std::string& context);
  static void OpenUrl(AppID id, const std::string& action, const std::string& context);

  struct Parsed {
    std::string path, context, origin;
    bool operator==(const Parsed&) const = default;
  };
  static Parsed ParseDeepLink(const std::string& url);
  static std::map<std::string, std::string> ParseQueryParameters(const std::string& query);
  // The link that opened the application (Engine::LaunchLink), parsed and logged; nothing when
  // it was opened without one.
  static std::optional<Parsed> ReadLaunchLink();
};

}  // namespace Velmo::Sparvo
