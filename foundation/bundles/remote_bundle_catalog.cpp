/*
 * Finds a bundle's entry by a linear search that ignores the case of the name asked for.
 */
#include "foundation/bundles/remote_bundle_catalog.h"

#include <algorithm>
#include <cctype>

namespace Velmo::EditorTools::Runtime {

bool RemoteBundleCatalog::TryGet(std::string_view bundleName, Entry& entry) const {
  std::string lower(bundleName);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Entry& e : bundles)
    if (e.name == lower) {
      entry = e;
      return true;
    }
  // A miss clears the caller's entry, so no earlier result lingers.
  entry = Entry{};
  return false;
}

}  // namespace Velmo::EditorTools::Runtime
