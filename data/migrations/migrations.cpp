/*
 * Carries the old app's data into the settings, the database and the pictures folder, and runs two
 * smaller data updates. Both import steps share one MigrationState: the settings step decodes the
 * payload and parks it as pending, and the data step takes it from there once its stores are
 * ready. Malformed entries and pictures that cannot be moved collect as warnings and the import
 * goes on, while an exception ends it as a failure. The marker key is deleted only after the data
 * step succeeds, so a failed import is read again when the early step next runs.
 */
#include "data/migrations/migrations.h"

#include <sstream>

#include "data/data_sources.h"
#include "data/progression/user_progression.h"
#include "engine/core/application.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"

namespace Velmo::Sparvo {
namespace {

using Clock = std::chrono::steady_clock;

// Lives as a service of the current application, which carries it from the early step to the late
// one and on to the report. A set pending means that the settings step succeeded and the data step
// has not yet taken its payload.
struct MigrationState final : Engine::Service {
  IOSToEngineMigration::Status status = IOSToEngineMigration::Status::None;
  int64_t duration = 0;
  std::string message;
  int32_t size = 0;
  std::vector<std::string> warnings;
  std::optional<IOSToEngineMigration::Payload> pending;
  Clock::duration elapsed{};
};

MigrationState& State() { return Engine::Application::Current().GetService<MigrationState>(); }

constexpr const char* kAwsUserDataKey = "AWSUserData";
constexpr const char* kGameTimeKey = "com.velmo.sparvo.game_time";

// Without keepEmpty, blank pieces are dropped, so "a||b" split at '|' gives two entries.
std::vector<std::string> SplitEntries(const std::string& text, char separator, bool keepEmpty) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    if (keepEmpty || !part.empty()) parts.push_back(part);
  // getline yields no piece after a final separator. This adds it back, so "a%b%" gives "a", "b"
  // and an empty third field.
  if (keepEmpty && !text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string WarningsText() {
  std::string text;
  for (const auto& w : State().warnings) text += w + "\n";
  return text;
}

// Callers must update elapsed first, because the duration is taken from it. Pending is dropped,
// which makes a later RunDataStep do nothing and keeps the Failure status; the marker key is left
// in place.
void Fail(MigrationState& state, const std::exception& e) {
  state.status = IOSToEngineMigration::Status::Failure;
  state.message = e.what();
  state.duration = IOSToEngineMigration::SecondsPart(state.elapsed);
  state.pending.reset();
  Engine::Debug::LogError("iOS Migration failed !");
  Engine::Debug::LogException(e);
  state.warnings.clear();
}

// The database and progression work of a read payload, then the pictures.
void ImportData(const IOSToEngineMigration::Payload& payload) {
  UserProgression::SetIsTutorialPlayed(true);
  Engine::SettingsStore::Save();
  SparvoDB::UnlockAssetsForMigration(payload.assets);
  SparvoDB::AddCreationsForMigration(payload.creations);
  const std::string persistent = Engine::Paths::Persistent();
  const std::string pictures = Engine::Paths::Join(persistent, "TessivoAsset");
  if (!Engine::Files::FolderExists(pictures)) return;
  const std::string previews = Engine::Paths::Join(persistent, "__creations__");
  Engine::Files::CreateFolder(previews);
  for (const auto& file : Engine::Files::ListFiles(pictures)) {
    // An IOError on one picture becomes a warning, and the loop goes on with the next.
    try {
      std::string name = file.filename().string();
      // Removes each occurrence of the 11-character "_draftImage", so "abc_draftImage" becomes
      // "abc.jpg" in the previews folder.
      for (size_t at; (at = name.find("_draftImage")) != std::string::npos;) name.erase(at, 11);
      const std::string target = Engine::Paths::Join(previews, name + ".jpg");
      // A preview that already exists wins and the old picture is dropped, so an import that is
      // repeated after a failure can pass over names it has already handled.
      if (Engine::Files::Exists(target))
        Engine::Files::Delete(file);
      else
        Engine::Files::Move(file, target);
    } catch (const Engine::IOError& e) {
      IOSToEngineMigration::LogMigrationWarning(e.what());
    }
  }
  // The folder goes only when nothing is left in it; a picture that failed to move keeps it there.
  // An IOError here is logged but is no warning, so it does not change the import's status.
  try {
    if (Engine::Files::ListFiles(pictures).empty() && Engine::Files::ListFolders(pictures).empty())
      Engine::Files::DeleteEmptyFolder(pictures);
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogError(e.what());
  }
}

}  // namespace

// Whole minutes are dropped: 125 seconds gives 5.
int64_t IOSToEngineMigration::SecondsPart(Clock::duration elapsed) {
  return std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() % 60;
}

IOSToEngineMigration::Status IOSToEngineMigration::CurrentStatus() { return State().status; }
const std::string& IOSToEngineMigration::StatusMessage() { return State().message; }
int64_t IOSToEngineMigration::Duration() { return State().duration; }
int32_t IOSToEngineMigration::Size() { return State().size; }
bool IOSToEngineMigration::HasPendingDataStep() { return State().pending.has_value(); }

std::string IOSToEngineMigration::DecompressString(const std::string& text) {
  // An empty setting gives an empty text, which RunSettingsStep treats as nothing to import
  // instead of as an error.
  if (text.empty()) return {};
  const auto inflated = Engine::Deflate::Inflate(Engine::Base64::Decode(text));
  return std::string(inflated.begin(), inflated.end());
}

void IOSToEngineMigration::LogMigrationWarning(const std::string& text) {
  State().warnings.push_back(text);
  Engine::Debug::LogError("iOS Migration: " + text);
}

IOSToEngineMigration::Payload IOSToEngineMigration::ReadPayload(const std::string& json) {
  const Engine::Json::Value root = Engine::Json::Parse(json);
  if (root.is_null())
    throw Engine::JsonError("Unable to parse migration payload. Deserialized object is null but the payload is not empty.");
  if (!root.is_object()) throw Engine::JsonError("The migration payload is not a JSON object.");
  // Applies to each member, also to those that are not read below, so one number under an unknown
  // key rejects the whole payload.
  for (const auto& [key, value] : root.items())
    if (!value.is_string() && !value.is_null()) throw Engine::JsonError("The migration payload member '" + key + "' is not a text.");
  // A key that is present but null reads as an empty text; an absent key throws.
  auto text = [&](const char* key) {
    const Engine::Json::Value* value = Engine::Json::Find(root, key);
    if (value == nullptr) throw Engine::JsonError(std::string("The given key '") + key + "' was not present in the payload.");
    return value->is_null() ? std::string() : value->get<std::string>();
  };
  Payload payload;
  payload.gameTime = text("game_time");
  payload.awsUserData = text("aws_user_data");
  // An entry is a type digit, a comma and the id: "1,abc" becomes "abc" with type 1. Only the
  // first two characters are cut, so further commas stay part of the id.
  for (const std::string& entry : SplitEntries(text("unlocked_assets"), '|', false)) {
    if (entry.starts_with("0,"))
      payload.assets.emplace_back(entry.substr(2), 0);
    else if (entry.starts_with("1,"))
      payload.assets.emplace_back(entry.substr(2), 1);
    else
      LogMigrationWarning("Asset type to unlock not reconized: " + entry);
  }
  for (const std::string& entry : SplitEntries(text("creations"), '|', false)) {
    // Empty fields are kept because fields are known by position: "c1%s1%cat%2%%d1%" still has
    // seven, with an empty progress and an empty progress date.
    const auto fields = SplitEntries(entry, '%', true);
    if (fields.size() != 7) {
      LogMigrationWarning("Bad creation format: " + entry);
      continue;
    }
    // The range is checked before the cast, so that no number outside 0 to 2 becomes a
    // CreationStatus.
    const auto type = Engine::DotNet::TryParseInt32(fields[3]);
    if (!type || *type < 0 || *type > 2) {
      LogMigrationWarning("Bad creation type: " + fields[3]);
      continue;
    }
    Creation creation;
    creation.id = fields[0];
    creation.sparvo = fields[1];
    creation.category = fields[2];
    creation.type = static_cast<CreationStatus>(*type);
    creation.progress = fields[4];
    creation.creation_date = fields[5];
    creation.progress_date = fields[6];
    payload.creations.push_back(std::move(creation));
  }
  return payload;
}

// Works without the two-step state: it sets no status or pending payload, leaves the marker key
// alone, and lets exceptions reach the caller. Warnings may already be there from elsewhere, so
// the result compares the count before and after.
bool IOSToEngineMigration::StartMigration(const std::string& text) {
  if (text.empty()) return false;
  const size_t before = State().warnings.size();
  const Payload payload = ReadPayload(text);
  Engine::SettingsStore::SetString(kAwsUserDataKey, payload.awsUserData);
  Engine::SettingsStore::SetString(kGameTimeKey, payload.gameTime);
  Engine::SettingsStore::Save();
  ImportData(payload);
  return State().warnings.size() > before;
}

void IOSToEngineMigration::RunSettingsStep() {
  MigrationState& state = State();
  Engine::Debug::Log("iOS Migration is about to start ! ");
  const auto start = Clock::now();
  const std::string stored = Engine::SettingsStore::GetString(MigrationKey);
  // The size reported is that of the stored text, before base64 and inflating.
  state.size = static_cast<int32_t>(stored.size());
  try {
    std::optional<Payload> payload;
    const std::string text = DecompressString(stored);
    if (!text.empty()) {
      payload = ReadPayload(text);
      Engine::SettingsStore::SetString(kAwsUserDataKey, payload->awsUserData);
      Engine::SettingsStore::SetString(kGameTimeKey, payload->gameTime);
      Engine::SettingsStore::Save();
    }
    // An empty text still leaves an empty payload pending. The data step then runs, imports
    // nothing, and removes the marker key.
    state.pending = payload ? std::move(*payload) : Payload{};
    state.elapsed = Clock::now() - start;
  } catch (const std::exception& e) {
    state.elapsed = Clock::now() - start;
    Fail(state, e);
  }
}

void IOSToEngineMigration::RunDataStep() {
  MigrationState& state = State();
  if (!state.pending) return;
  if (!SparvoDB::IsInitialized() || !UserProgression::Data()) {
    // Its work needs both databases and the synced record: it stays pending until they are set up.
    Engine::Debug::LogWarning("[IOSToEngineMigration] The import waits for the databases and the progression records");
    return;
  }
  const auto start = Clock::now();
  try {
    // The payload is taken out before the work starts, so a second call in the same run cannot
    // import it again, even after an exception.
    const Payload payload = std::move(*state.pending);
    state.pending.reset();
    // A payload with nothing in it does not mark the tutorial as played.
    if (!payload.gameTime.empty() || !payload.awsUserData.empty() || !payload.assets.empty() || !payload.creations.empty())
      ImportData(payload);
    // Adds to the time of the settings step, so the wait between the two steps is not counted: 2
    // seconds early and 3 seconds late give 5.
    state.elapsed += Clock::now() - start;
    state.duration = SecondsPart(state.elapsed);
    if (!state.warnings.empty()) {
      state.status = Status::Warning;
      state.message = WarningsText();
      Engine::Debug::Log("iOS Migration finished with warnings !");
    } else {
      state.status = Status::Success;
      Engine::Debug::Log("iOS Migration done with success !");
    }
    // Comes after the import, since an exception above must leave the key for another attempt. The
    // warnings were copied into the message before they are cleared.
    Engine::SettingsStore::DeleteKey(MigrationKey);
    Engine::SettingsStore::Save();
    state.warnings.clear();
  } catch (const std::exception& e) {
    state.elapsed += Clock::now() - start;
    Fail(state, e);
  }
}

void IOSToEngineMigration::Run() {
  RunSettingsStep();
  RunDataStep();
}

void IOSToEngineMigration::ReportToAnalytics() {
  const MigrationState& state = State();
  // The hooks may be unset, and None, meaning that no import has ended, reports nothing.
  switch (state.status) {
    case Status::Success:
      if (DataSources::logMigrationSucceed) DataSources::logMigrationSucceed(state.duration, state.size);
      break;
    case Status::Warning:
      if (DataSources::logMigrationWarning) DataSources::logMigrationWarning(state.duration, state.size, state.message);
      break;
    case Status::Failure:
      if (DataSources::logMigrationFailed) DataSources::logMigrationFailed(state.message, state.duration, state.size);
      break;
    case Status::None:
      break;
  }
}

void Migrations::RunIOSToEngine() {
  if (Engine::SettingsStore::HasKey(IOSToEngineMigration::MigrationKey)) IOSToEngineMigration::RunSettingsStep();
}

void Migrations::CompleteIOSToEngine() { IOSToEngineMigration::RunDataStep(); }

void Migrations::ReportIOSToEngineMigrationStatus() {
  CompleteIOSToEngine();
  IOSToEngineMigration::ReportToAnalytics();
}

void Migrations::RunUpdateByNumbersLegacyName() {
  // The database renames first and returns the id pairs; the pictures then follow.
  const auto renamed = SparvoDB::UpdateByNumbersLegacyName();
  const std::string previews = Engine::Paths::Join(Engine::Paths::Persistent(), "__creations__");
  for (const auto& [oldId, newId] : renamed) {
    // Both ids become file names below, so one that is not a single name must not reach a path.
    if (!Engine::Files::IsSingleToken(oldId) || !Engine::Files::IsSingleToken(newId)) {
      Engine::Debug::LogError("Cannot move the picture of creation `" + oldId + "`: not a file name");
      continue;
    }
    const std::string from = Engine::Paths::Join(previews, oldId + ".jpg");
    const std::string to = Engine::Paths::Join(previews, newId + ".jpg");
    try {
      if (!Engine::Files::Exists(from)) continue;
      // As in the import, a picture already under the new name is kept and the old one deleted.
      if (Engine::Files::Exists(to))
        Engine::Files::Delete(from);
      else
        Engine::Files::Move(from, to);
    } catch (const std::exception& e) {
      Engine::Debug::LogError(Engine::DotNet::Format("Cannot move file {0} -> {1}: {2}", from, to, std::string(e.what())));
    }
  }
}

void Migrations::RunVersioned() {
  // A missing version reads as LatestVersion, so a new installation skips the update. A stored 0
  // runs it, and the 1 written below stops it from running again.
  if (Engine::SettingsStore::GetInt(SchemaVersionKey, LatestVersion) <= 0) SparvoDB::ClearProgressColumnForCompletedCreations();
  Engine::SettingsStore::SetInt(SchemaVersionKey, LatestVersion);
  Engine::SettingsStore::Save();
}

}  // namespace Velmo::Sparvo
