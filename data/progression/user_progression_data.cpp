/*
 * Defines how the synced record is read, written and merged with a cloud copy. Artworks, gems and
 * creations live in the save database, not in the record; the record only carries the Modified
 * lists, entries from the cloud that are laid over the database lists when the cloud form is
 * written. Members() is the table that the manager walks in both directions. The factory's merge
 * compares the cloud lists with the database and combines the plain values so that neither side
 * loses progress.
 */
#include "data/progression/user_progression_data.h"

#include <algorithm>

#include "data/databases/sparvo_db.h"
#include "engine/core/log.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Velmo::Connect::Progression::AUserProgressionData;
using Velmo::Connect::Progression::JsonMember;
namespace P = Velmo::Connect::Progression;

// The casts are unchecked: they hold only because UserProgressionDataFactory creates no other kind
// of record.
UserProgressionData& Self(AUserProgressionData& d) { return static_cast<UserProgressionData&>(d); }
const UserProgressionData& Self(const AUserProgressionData& d) { return static_cast<const UserProgressionData&>(d); }

// The list is built apart from the record, so an error in any item leaves the record's previous
// list untouched.
template <class T, class F>
std::vector<T> ReadList(const Engine::Json::Value& value, F&& read) {
  if (!value.is_array()) throw Engine::JsonError("Expected an array.");
  std::vector<T> items;
  for (const auto& item : value) items.push_back(read(item));
  return items;
}

template <class T>
Engine::Json::Value WriteList(const std::vector<T>& items) {
  Engine::Json::Value array = Engine::Json::Value::array();
  for (const auto& item : items) array.push_back(item.ToJson());
  return array;
}

// The message names the one member this is used for; a value that is not a string fails in the
// same way as an unreadable date.
Engine::DateTime ReadDate(const Engine::Json::Value& value) {
  auto date = value.is_string() ? Engine::DateTime::TryParseIso8601(value.get<std::string>()) : std::nullopt;
  if (!date) throw Engine::JsonError("Could not convert 'lastDailyGemShownAtDate' to a date.");
  return *date;
}

// The save database's list with the entries applied: an entry replaces the listed one of the same
// key when `replaces` says so, any other entry is appended.
template <class T, class Key, class Replaces>
std::vector<T> Apply(std::vector<T> base, const std::vector<T>& entries, Key key, Replaces replaces) {
  // The search also covers entries appended earlier in this loop, so a key repeated in `entries`
  // is not listed twice. With "older replaces", a base of A from day 5 and entries A from day 3
  // and B from day 2 give A from day 3, then B.
  for (const T& entry : entries) {
    auto it = std::find_if(base.begin(), base.end(), [&](const T& b) { return key(b) == key(entry); });
    if (it == base.end())
      base.push_back(entry);
    else if (replaces(entry, *it))
      *it = entry;
  }
  return base;
}

std::vector<Creation> SavedCreations() {
  std::vector<Creation> creations;
  for (const auto& c : SparvoDB::Creations()) creations.push_back(*c);
  return creations;
}

}  // namespace

// Starting one game day back keeps a new record from reading as if the daily gem had been shown
// today.
UserProgressionData::UserProgressionData()
    : AUserProgressionData(ProgressionSchemaVersion),
      LastDailyGemShownAtDate(Velmo::Utility::DateTimeUtility::GameToday().AddDays(-1)) {}

// Stores the level as given, even a lower one: 2 after 5 leaves 2, so callers that must not go
// back take the maximum first. Loading, merging and importing all come through here and can
// therefore change the database; without one the level is still kept and only the unlocking is
// skipped.
void UserProgressionData::SetMatchStarLevel(int32_t level) {
  matchStarLevel_ = level;
  if (level <= 1) return;  // unlocks nothing
  if (!SparvoDB::Instance()) {
    Engine::Debug::LogWarning("[UserProgressionData] No database to unlock the match banner's artworks");
    return;
  }
  SparvoDB::SetMatchBannerProgression(level);
}

// For unlocked assets the older entry wins, so the earliest unlock is the one that is kept.
std::vector<UnlockedAsset> UserProgressionData::UnlockedDrawings() const {
  return Apply(SparvoDB::GetUnlockedDrawings(), ModifiedUnlockedDrawings, [](const UnlockedAsset& a) { return a.asset_id; },
               [](const UnlockedAsset& entry, const UnlockedAsset& listed) { return entry.IsOlderThan(listed); });
}

std::vector<UnlockedAsset> UserProgressionData::CollectedGems() const {
  return Apply(SparvoDB::GetUnlockedGems(), ModifiedCollectedGems, [](const UnlockedAsset& a) { return a.asset_id; },
               [](const UnlockedAsset& entry, const UnlockedAsset& listed) { return entry.IsOlderThan(listed); });
}

// Unlike assets, creations are edited over time, so here the newer entry wins.
std::vector<Creation> UserProgressionData::Creations() const {
  return Apply(SavedCreations(), ModifiedCreations, [](const Creation& c) { return c.id; },
               [](const Creation& entry, const Creation& listed) { return entry.IsNewerThan(listed); });
}

// The three list keys appear twice on purpose: one entry only reads, into a Modified list, and the
// other only writes, from the database with that list applied. Each has a null function for the
// other direction, so the ignore flags must stay matched to the null side.
std::vector<JsonMember> UserProgressionData::Members() const {
  auto members = AUserProgressionData::Members();
  const std::vector<JsonMember> own = {
      {"prefsImportVersion", P::JsonNone, [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).SerializedPrefsImportVersion); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).SerializedPrefsImportVersion = Engine::Json::ToInt(v); }},
      {"tutorialPlayed", P::JsonNone, [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).IsTutorialPlayed); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).IsTutorialPlayed = Engine::Json::ToBool(v); }},
      {"matchStarLevel", P::JsonNone, [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).MatchStarLevel()); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).SetMatchStarLevel(Engine::Json::ToInt(v)); }},
      {"byNumbersSessionCount", P::JsonNone, [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).ByNumbersSessionCount); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).ByNumbersSessionCount = Engine::Json::ToInt(v); }},
      {"didAlreadyCollectDailyGem", P::JsonNone,
       [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).DidAlreadyCollectDailyGem); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).DidAlreadyCollectDailyGem = Engine::Json::ToBool(v); }},
      {"lastDailyGemShownAtDate", P::JsonNone,
       [](const AUserProgressionData& d) { return Engine::Json::Value(Self(d).LastDailyGemShownAtDate.ToIso8601()); },
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).LastDailyGemShownAtDate = ReadDate(v); }},
      {"unlockedDrawings", P::JsonCloudOnly | P::JsonIgnoreSerialization, nullptr,
       [](AUserProgressionData& d, const Engine::Json::Value& v) {
         Self(d).ModifiedUnlockedDrawings = ReadList<UnlockedAsset>(v, UnlockedAsset::FromJson);
       }},
      {"collectedGems", P::JsonCloudOnly | P::JsonIgnoreSerialization, nullptr,
       [](AUserProgressionData& d, const Engine::Json::Value& v) {
         Self(d).ModifiedCollectedGems = ReadList<UnlockedAsset>(v, UnlockedAsset::FromJson);
       }},
      {"creations", P::JsonCloudOnly | P::JsonIgnoreSerialization, nullptr,
       [](AUserProgressionData& d, const Engine::Json::Value& v) { Self(d).ModifiedCreations = ReadList<Creation>(v, Creation::FromJson); }},
      {"unlockedDrawings", P::JsonCloudOnly | P::JsonIgnoreDeserialization,
       [](const AUserProgressionData& d) { return WriteList(Self(d).UnlockedDrawings()); }, nullptr},
      {"collectedGems", P::JsonCloudOnly | P::JsonIgnoreDeserialization,
       [](const AUserProgressionData& d) { return WriteList(Self(d).CollectedGems()); }, nullptr},
      {"creations", P::JsonCloudOnly | P::JsonIgnoreDeserialization,
       [](const AUserProgressionData& d) { return WriteList(Self(d).Creations()); }, nullptr},
  };
  members.insert(members.end(), own.begin(), own.end());
  return members;
}

std::shared_ptr<AUserProgressionData> UserProgressionDataFactory::NewForDeserialize() const {
  return std::make_shared<UserProgressionData>();
}

std::shared_ptr<AUserProgressionData> UserProgressionDataFactory::Empty() const {
  return std::make_shared<UserProgressionData>();
}

// Returns only what must change locally, not the union. With local A from day 5 and B from day 2,
// and cloud A from day 3, B from day 4 and C, the result is A from day 3 and C; B is dropped
// because the local one is older.
std::vector<UnlockedAsset> UserProgressionDataFactory::MergeAssets(const std::vector<UnlockedAsset>& local,
                                                                   const std::vector<UnlockedAsset>& cloud) {
  std::vector<UnlockedAsset> result;
  for (const UnlockedAsset& entry : cloud) {
    auto it = std::find_if(local.begin(), local.end(), [&](const UnlockedAsset& l) { return l.asset_id == entry.asset_id; });
    if (it == local.end() || entry.IsOlderThan(*it)) result.push_back(entry);
  }
  return result;
}

// Same shape as MergeAssets with the opposite test: a cloud creation is taken if its id is unknown
// locally or it is newer than the local one.
std::vector<Creation> UserProgressionDataFactory::MergeCreations(const std::vector<Creation>& local,
                                                                 const std::vector<Creation>& cloud) {
  std::vector<Creation> result;
  for (const Creation& entry : cloud) {
    auto it = std::find_if(local.begin(), local.end(), [&](const Creation& l) { return l.id == entry.id; });
    if (it == local.end() || entry.IsNewerThan(*it)) result.push_back(entry);
  }
  return result;
}

// Builds a new record and leaves both inputs as they are. The local side of the three lists is
// taken from the save database, not from the local record's Modified lists.
std::shared_ptr<AUserProgressionData> UserProgressionDataFactory::Merge(const AUserProgressionData& localData,
                                                                        const AUserProgressionData& cloudData) const {
  const auto& local = Self(localData);
  const auto& cloud = Self(cloudData);
  auto merged = std::make_shared<UserProgressionData>();
  merged->ModifiedCollectedGems = MergeAssets(SparvoDB::GetUnlockedGems(), cloud.ModifiedCollectedGems);
  merged->ModifiedUnlockedDrawings = MergeAssets(SparvoDB::GetUnlockedDrawings(), cloud.ModifiedUnlockedDrawings);
  merged->ModifiedCreations = MergeCreations(SavedCreations(), cloud.ModifiedCreations);
  merged->IsTutorialPlayed = local.IsTutorialPlayed || cloud.IsTutorialPlayed;
  // Levels 3 and 5 merge to 5. This call may also unlock artworks in the database, so it comes
  // after the lists above were compared with it.
  merged->SetMatchStarLevel(std::max(local.MatchStarLevel(), cloud.MatchStarLevel()));
  merged->ByNumbersSessionCount = std::max(local.ByNumbersSessionCount, cloud.ByNumbersSessionCount);
  merged->DidAlreadyCollectDailyGem = local.DidAlreadyCollectDailyGem || cloud.DidAlreadyCollectDailyGem;
  merged->LastDailyGemShownAtDate =
      local.LastDailyGemShownAtDate > cloud.LastDailyGemShownAtDate ? local.LastDailyGemShownAtDate : cloud.LastDailyGemShownAtDate;
  return merged;
}

// Edits the payload in place, because the manager turns this same object back into text before
// reading it; versions from 1 up are left alone.
void UserProgressionDataUpgrader::UpgradePayload(int initialVersion, Engine::Json::Value& payload) const {
  if (initialVersion <= 0) payload[Velmo::Connect::Progression::AUserProgressionData::SchemaVersionKey] = 1;
}

}  // namespace Velmo::Sparvo
