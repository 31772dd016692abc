/*
 * Deletes a creation's stored preview through the hook, or from the persistent folder when no hook
 * is set, and empties the hooks so that the header's defaults hold again.
 */
#include "data/data_sources.h"

#include <exception>

#include "data/previews/preview_writes.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"

namespace Velmo::Sparvo {

void DataSources::DeletePreview(const std::string& creationId) {
  // A preview still being written would come back after the deletion.
  PreviewWrites::Wait();
  if (deletePreview) {
    deletePreview(creationId);
    return;
  }
  // The id becomes part of a path, so it must be a single file-name token before the join below.
  if (!Engine::Files::IsSingleToken(creationId)) {
    Engine::Debug::LogError("[PreviewUtils] Refused creation id '" + creationId + "' as a file name");
    return;
  }
  try {
    Engine::Files::Delete(Engine::Paths::Join(Engine::Paths::Persistent(), "__creations__", creationId + ".jpg"));
  } catch (const Engine::IOError& e) {
    // A missing folder means there is no preview either.
    if (e.Kind() != Engine::IOErrorKind::MissingFolder) Engine::Debug::LogException(e);
  }
}

// An empty std::function tests false, which is what makes each accessor fall back to its default.
void DataSources::Reset() {
  numberColoringModeEnabled = {};
  storiesBannerEnabled = {};
  personalizedOnboardingEnabled = {};
  isSisterAppInstalled = {};
  deletePreview = {};
  logMigrationSucceed = {};
  logMigrationWarning = {};
  logMigrationFailed = {};
  isUserSignedIn = {};
  accountProxyTypeName = {};
}

}  // namespace Velmo::Sparvo
