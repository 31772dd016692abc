#pragma once
// The drawing-release override resources ("NumberColoringDrawingsOverride",
// "DefaultDrawingsOverride"): release dates (and statuses) relative to the first launch.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmo::Sparvo {

struct DrawingsOverrideData {
  std::string id;
  std::string status;
};

struct DrawingsOverrideEntry {
  int32_t dayOffset = 0;
  std::vector<DrawingsOverrideData> drawings;
};

struct DrawingsOverride {
  bool overrideStatus = false;
  std::vector<DrawingsOverrideEntry> entries;

  // Missing members keep their defaults; a document that is no object, or a member of the wrong
  // kind, throws Engine::JsonError.
  static DrawingsOverride FromJson(std::string_view text);
};

}  // namespace Velmo::Sparvo
