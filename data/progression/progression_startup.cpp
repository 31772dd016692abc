/*
 * Sets up player progress in a fixed order: the local record first, then the caller's handlers,
 * then the synced record, which the settings import and the database restore work on. These last
 * two steps share the one synced record, reached by reference once Init has run, so neither can
 * move ahead of Init.
 */
#include "data/progression/progression_startup.h"

#include <memory>

#include "data/databases/sparvo_db.h"
#include "data/progression/local_progression_theme_store.h"
#include "data/progression/user_local_progression.h"
#include "data/progression/user_progression.h"
#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_data_importer.h"
#include "data/progression/user_progression_manager.h"
#include "ui/theming/ui_theme_manager.h"

namespace Velmo::Sparvo {

bool ProgressionStartup::Run(const std::string& apiBaseUrl, const std::function<void()>& subscribeHandlers) {
  UserLocalProgressionManager::CreateFromPrefs();
  Velmo::UI::UIThemeManager::SetSavedThemeStore(std::make_shared<LocalProgressionThemeStore>());
  if (subscribeHandlers) subscribeHandlers();
  bool retrieved = false;
  Velmo::Connect::Progression::UserProgressionManager::Init(std::make_shared<UserProgressionDataFactory>(),
                                                            std::make_shared<UserProgressionDataUpgrader>(),
                                                            apiBaseUrl + ProgressPath, SyncedPrefsKey, retrieved);
  UserProgressionData& data = *UserProgression::Data();
  // Zero marks a record that was not in the settings store as not yet imported, so this must stand
  // before ImportPrefs receives it.
  if (!retrieved) data.SerializedPrefsImportVersion = 0;
  UserProgressionDataImporter::ImportPrefs(data);
  // A save database started anew gets back what the record still knows: the match level's
  // unlocked artworks.
  if (SparvoDB::SaveDatabaseWasRecovered()) SparvoDB::SetMatchBannerProgression(data.MatchStarLevel());
  return retrieved;
}

}  // namespace Velmo::Sparvo
