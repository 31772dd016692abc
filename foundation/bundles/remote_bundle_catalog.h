#pragma once
// RemoteBundleCatalog: the description of bundles kept on a remote server (an authored asset;
// the game itself neither makes nor reads one).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Velmo::EditorTools::Runtime {

class RemoteBundleCatalog {
 public:
  struct Entry {
    std::string name;  // lower case
    std::string file;
    std::string hash;
    int64_t sizeBytes = 0;
    std::vector<std::string> dependencies;
  };

  std::string baseUrl;
  std::string platform;
  std::vector<Entry> bundles;

  // The first entry whose name equals the bundle name in lower case.
  bool TryGet(std::string_view bundleName, Entry& entry) const;
};

}  // namespace Velmo::EditorTools::Runtime
