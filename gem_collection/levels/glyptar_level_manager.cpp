/*
 * Turns the number of unlocked main-pack gems into a level and keeps a stored queue of new gems
 * waiting to be revealed. ReadLevels checks the configuration, and Init must run before the other
 * calls because it numbers the levels, loads the queue and sets the current level. UnlockedGems
 * then appends to the queue and DequeueNewIdsToNextLevel takes from its front. Both write the
 * queue back to the settings and send its new length as a message, so memory, storage and
 * listeners stay in step.
 */
#include "gem_collection/levels/glyptar_level_manager.h"

#include <algorithm>
#include <stdexcept>

#include "data/databases/sparvo_db.h"
#include "data/progression/user_progression_manager.h"
#include "data/rows/messages.h"
#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "gem_collection/levels/gem_manager_extensions.h"
#include "gems/catalogue/gem_db.h"
#include "gems/catalogue/pack_extensions.h"
#include "services/analytics/velmo_analytics_events.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {

namespace {

using Velmo::Gems::PACK;

// The counterpart of SplitIds: no escaping is done, so an id must not contain a comma.
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += ids[i];
  }
  return text;
}

// Empty parts are kept, as the stored text is read back part for part.
std::vector<std::string> SplitIds(std::string_view text) {
  // The text "a,,b" gives a, an empty id and b, and an empty text gives one empty id, not an empty
  // list.
  std::vector<std::string> ids;
  size_t begin = 0;
  while (true) {
    const size_t comma = text.find(',', begin);
    ids.emplace_back(text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (comma == std::string_view::npos) return ids;
    begin = comma + 1;
  }
}

void SendCount(size_t queueLength) {
  Velmo::UI::MessageBus::Send(CollectedGemCountMessage(static_cast<int32_t>(queueLength), true));
}

}  // namespace

std::vector<GlyptarLevel> GlyptarLevelManager::ReadLevels(std::string_view text, int mainPackGemCount,
                                                          std::string_view assetName) {
  const std::string where = "'" + std::string(assetName) + "'";
  std::vector<GlyptarLevel> levels;
  try {
    const auto root = Engine::Json::Parse(text);
    const auto& list = Engine::Json::Required(root, "levels");
    if (!list.is_array()) throw Engine::JsonError("'levels' must be a list.");
    for (const auto& item : list) {
      GlyptarLevel level;
      level.count = Engine::Json::Required<int32_t>(item, "count");
      level.gem = Engine::Json::Required<std::string>(item, "gem");
      // The artworks are optional: a missing or null entry leaves the list empty, while any other
      // value that is not a list is refused.
      if (const auto* artworks = Engine::Json::Find(item, "sparvo"); artworks && !artworks->is_null()) {
        if (!artworks->is_array()) throw Engine::JsonError("'sparvo' must be a list.");
        for (const auto& id : *artworks) level.sparvo.push_back(Engine::Json::ToString(id));
      }
      // ComputeLevel stops at the first count above its number, so an equal or lower count would
      // create a level that is never reached.
      if (!levels.empty() && level.count <= levels.back().count)
        throw Engine::JsonError("level " + std::to_string(levels.size() + 1) + ": 'count' must be above the previous level's.");
      levels.push_back(std::move(level));
    }
  } catch (const Engine::JsonError& e) {
    // Puts the asset's name in front of errors thrown above; the two checks after this block add
    // it themselves.
    throw Engine::JsonError(where + ": " + e.what());
  }
  if (levels.empty()) throw Engine::JsonError(where + ": 'levels' holds no level.");
  // With 50 gems in the pack the last count must be at least 51, so that even a full collection
  // stays below it.
  if (levels.back().count <= mainPackGemCount)
    throw Engine::JsonError(where + ": the last level's 'count' (" + std::to_string(levels.back().count) +
                            ") must exceed the " + std::to_string(mainPackGemCount) + " gems of the main pack.");
  return levels;
}

std::unique_ptr<GlyptarLevelManager> GlyptarLevelManager::FromResource(const std::string& resourceName) {
  const auto text = Engine::Resources::LoadText(resourceName);
  if (!text) throw std::runtime_error("[GlyptarLevelManager] Missing resource '" + resourceName + "'.");
  const int mainPack = static_cast<int>(Velmo::Gems::PackExtensions::Gems(PACK::sparvo).size());
  return std::make_unique<GlyptarLevelManager>(ReadLevels(*text, mainPack, resourceName));
}

GlyptarLevelManager::GlyptarLevelManager(std::vector<GlyptarLevel> levels) : levels_(std::move(levels)) {
  // ComputeLevel falls back on levels_.back(), which needs at least one level.
  if (levels_.empty()) throw std::invalid_argument("[GlyptarLevelManager] No level.");
}

GlyptarLevelManager::~GlyptarLevelManager() {
  // The subscribed handler holds a plain `this`, so it must not outlive the manager.
  if (resetToken_ != 0) Velmo::Connect::Progression::UserProgressionManager::OnReset().Unsubscribe(resetToken_);
  // Another manager may have become the instance since; its pointer is left alone.
  if (instance_ == this) instance_ = nullptr;
}

void GlyptarLevelManager::Init() {
  instance_ = this;
  for (size_t i = 0; i < levels_.size(); ++i) {
    // Numbering comes before ComputeLevel because currentLevel is a copy and would keep the unset
    // values.
    levels_[i].level = static_cast<int>(i) + 1;
    if (i >= 1) levels_[i].start = levels_[i - 1].count;
  }
  totalGemCount = GemManagerExtensions::GetUnlockedCount(PACK::sparvo);
  currentLevel = ComputeLevel(totalGemCount);
  newIds.clear();
  // StoreQueue deletes the key for an empty queue, so a missing key means no new gems.
  if (Engine::SettingsStore::HasKey(NewGemsKey)) newIds = SplitIds(Engine::SettingsStore::GetString(NewGemsKey));
  // A stored queue naming gems the catalogue lacks (a damaged or foreign record) keeps only the
  // known ones: the gem tab could not reveal the others.
  const auto unknown = std::remove_if(newIds.begin(), newIds.end(),
                                      [](const std::string& id) { return !Velmo::Gems::GemDB::Instance().FindInfos(id); });
  if (unknown != newIds.end()) {
    Engine::Debug::LogError("[GlyptarLevelManager] " + std::string(NewGemsKey) + " names " +
                            std::to_string(newIds.end() - unknown) + " unknown gem(s); they are dropped from the queue");
    newIds.erase(unknown, newIds.end());
    // Stored at once, so the same ids are not reported again at the next start.
    StoreQueue();
  }
  // The token guards against a second subscription when Init runs again.
  if (resetToken_ == 0)
    resetToken_ = Velmo::Connect::Progression::UserProgressionManager::OnReset().Subscribe(
        [this](const auto&) { OnProgressionReset(); });
}

const GlyptarLevel& GlyptarLevelManager::ComputeLevel(int unlockedGemCount) const {
  // With counts 10 and 25, 9 gems give the first level and 10 already give the second.
  for (const auto& level : levels_)
    if (level.count > unlockedGemCount) return level;
  return levels_.back();
}

const GlyptarLevel& GlyptarLevelManager::GetLevelByGem(const std::string& gemId) const {
  for (const auto& level : levels_)
    if (level.gem == gemId) return level;
  throw std::out_of_range("The requested level gem " + gemId + " doesn't exists in the gem index.");
}

int GlyptarLevelManager::UnlockedGems(const std::vector<std::string>& gems, const std::string& lastController,
                                      bool /*byPlaying*/) {
  const auto newly = SparvoDB::UnlockGems(gems);
  // Gems that were all unlocked before leave the queue, the level and the analytics untouched.
  if (newly.empty()) return 0;
  newIds.insert(newIds.end(), newly.begin(), newly.end());
  StoreQueue();
  totalGemCount = GemManagerExtensions::GetUnlockedCount(PACK::sparvo);
  for (const auto& id : gems) Velmo::Analytics::VelmoAnalyticsEvents::LogGemCollected(id, lastController);
  SendCount(newIds.size());
  const auto& level = ComputeLevel(totalGemCount);
  // The level only moves up here: with counts 10 and 25, going from 8 to 12 gems changes level 1
  // to level 2.
  if (level.level > currentLevel.level) {
    currentLevel = level;
    // The entry works as a flag by its presence, so an existing one is left as it is.
    if (!Engine::SettingsStore::HasKey(NewLevelKey)) Engine::SettingsStore::SetString(NewLevelKey, NewLevelKey);
  }
  return static_cast<int>(newIds.size());
}

std::vector<std::string> GlyptarLevelManager::DequeueNewIdsToNextLevel() {
  const int queued = static_cast<int>(newIds.size());
  // Queued gems count as unlocked but not yet seen. With counts 10 and 25, 12 unlocked and 5
  // queued, the player has seen 7, so 3 are taken to reach 10; the next call starts from 10 and
  // takes the other 2.
  const int seen = GemManagerExtensions::GetUnlockedCount(PACK::sparvo) - queued;
  // The limits keep the number from going negative or beyond the queue, so the iterators below
  // stay in range.
  const int take = std::clamp(ComputeLevel(seen).count - seen, 0, queued);
  std::vector<std::string> result(newIds.begin(), newIds.begin() + take);
  newIds.erase(newIds.begin(), newIds.begin() + take);
  UpdateProperties();
  return result;
}

std::vector<GlyptarLevel> GlyptarLevelManager::UnlockedLevels() const {
  std::vector<GlyptarLevel> completed;
  // Counts ascend, so a smaller count means an earlier level; the level in progress has an equal
  // count and is left out.
  for (const auto& level : levels_)
    if (level.count < currentLevel.count) completed.push_back(level);
  return completed;
}

void GlyptarLevelManager::UpdateProperties() {
  SendCount(newIds.size());
  StoreQueue();
}

void GlyptarLevelManager::StoreQueue() {
  // An empty text would be read back as one empty id, so the key is removed instead.
  if (newIds.empty())
    Engine::SettingsStore::DeleteKey(NewGemsKey);
  else
    Engine::SettingsStore::SetString(NewGemsKey, JoinIds(newIds));
}

// The save database was emptied: no queued id names an unlocked gem any more.
void GlyptarLevelManager::OnProgressionReset() {
  newIds.clear();
  totalGemCount = 0;
  // Set directly, since UnlockedGems never lowers the level.
  currentLevel = ComputeLevel(0);
  UpdateProperties();
}

}  // namespace Velmo::Sparvo
