/*
 * Carries the progression store's save and reset events into the save database, the preview files
 * and the message bus. After Subscribe, a save drains the record's pending lists of drawings, gems
 * and creations, and a reset clears the database and the previews. Each message is sent after the
 * database call it reports.
 */
#include "data/progression/progression_handlers.h"

#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/previews/preview_writes.h"
#include "data/progression/user_progression.h"
#include "data/progression/user_progression_data.h"
#include "data/progression/user_progression_manager.h"
#include "data/rows/messages.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {
namespace {

// The event hands out a const reference; matching its address against the store's record gives
// mutable access without a cast. For a different object the result is null, and OnSaved returns
// with nothing changed.
UserProgressionData* Record(const Velmo::Connect::Progression::AUserProgressionData& data) {
  // The lists are emptied on the store's record, which the events hand out.
  auto* record = UserProgression::Data();
  return record == &data ? record : nullptr;
}

void DeleteAllPreviews() {
  // A preview write still queued could otherwise put a file back after the deletion below.
  PreviewWrites::Wait();
  const std::string folder = Engine::Paths::Join(Engine::Paths::Persistent(), "__creations__");
  if (!Engine::Files::FolderExists(folder)) return;
  try {
    for (const auto& file : Engine::Files::ListFiles(folder)) Engine::Files::Delete(file);
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogException(e);
  }
}

}  // namespace

void ProgressionHandlers::OnSaved(const Velmo::Connect::Progression::AUserProgressionData& data) {
  UserProgressionData* record = Record(data);
  if (!record) return;
  if (!record->ModifiedUnlockedDrawings.empty()) {
    SparvoDB::AddUnlockedAssets(record->ModifiedUnlockedDrawings);
    record->ModifiedUnlockedDrawings.clear();
  }
  if (!record->ModifiedCollectedGems.empty()) {
    SparvoDB::AddUnlockedAssets(record->ModifiedCollectedGems);
    // The ids are copied out before the list is cleared, and the list is cleared before the
    // message goes out, so a receiver finds these gems already drained.
    std::vector<std::string> ids;
    for (const auto& gem : record->ModifiedCollectedGems) ids.push_back(gem.asset_id);
    record->ModifiedCollectedGems.clear();
    Velmo::UI::MessageBus::Send(GemsUnlockedMessage(std::move(ids)));
  }
  if (!record->ModifiedCreations.empty()) {
    SparvoDB::AddCreations(record->ModifiedCreations);
    std::vector<std::shared_ptr<Creation>> changed;
    for (const auto& creation : record->ModifiedCreations) {
      // The stored preview shows the creation as it was before this change, so it is dropped
      // before receivers hear of the change.
      DataSources::DeletePreview(creation.id);
      // The message gets its own copies, which stay valid once the record's list is cleared.
      changed.push_back(std::make_shared<Creation>(creation));
    }
    record->ModifiedCreations.clear();
    Velmo::UI::MessageBus::Send(CreationDidChangeMessage(std::move(changed)));
  }
}

void ProgressionHandlers::OnReset(const Velmo::Connect::Progression::AUserProgressionData&) {
  SparvoDB::Reset();
  DeleteAllPreviews();
  Velmo::UI::MessageBus::Send(GemsUnlockedMessage({}));
  Velmo::UI::MessageBus::Send(CreationDidChangeMessage({}));
}

void ProgressionHandlers::Subscribe() {
  Velmo::Connect::Progression::UserProgressionManager::OnSaved().Subscribe(&ProgressionHandlers::OnSaved);
  Velmo::Connect::Progression::UserProgressionManager::OnReset().Subscribe(&ProgressionHandlers::OnReset);
}

}  // namespace Velmo::Sparvo
