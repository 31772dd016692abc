/*
 * Moves drawing packages between JSON, the disk cache and live drawings, and serves the packages
 * built into the app. A package holds base64 texts; ApplyOn decodes them, inflates and parses the
 * bytes, and changes the drawing only once everything has passed. The cache keeps one JSON file
 * per drawing id and uses the file's date as its last use, so the writing, marking and sweeping
 * methods must share one clock. Cache trouble is logged and reads as a miss or a false result,
 * while FromJson throws to its caller.
 */
#include "data/models/serialized_models.h"

#include <stdexcept>

#include "data/rows/by_numbers.h"
#include "data/rows/content_state.h"
#include "data/rows/drawing.h"
#include "engine/core/dotnet_format.h"
#include "engine/core/log.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "foundation/util/date_time_utility.h"

namespace Velmo::Sparvo {
namespace {

using Gameplay::Sparvo::ByNumbersSteps;
using Gameplay::Sparvo::DrawingModel;

// No bytes at all inflate to no text, as an empty stream reads; anything else must be a
// complete raw-deflate stream.
std::string Inflate(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return {};
  const auto inflated = Engine::Deflate::Inflate(bytes);
  return std::string(inflated.begin(), inflated.end());
}

void LogCorruptedDrawingModel(const std::string& provider, const std::string& drawingId, const std::exception& error) {
  Engine::Debug::LogError("Corrupted drawing model received from the " + provider + " for the drawing `" + drawingId +
                          "`. Abort.");
  Engine::Debug::LogException(error);
}

void LogCorruptedColorModel(const std::string& levelId, const std::string& provider, const std::string& drawingId,
                            const std::exception& error) {
  Engine::Debug::LogError("Corrupted color model for " + levelId + " received from the " + provider +
                          " for the drawing `" + drawingId + "`. Abort.");
  Engine::Debug::LogException(error);
}

// The game clock in whole seconds. File dates are both set and compared with it; mixing in the
// system clock would make files expire too early or too late whenever the two differ.
Engine::Files::Time Now() {
  return Engine::Files::Time(std::chrono::seconds(Velmo::Utility::DateTimeUtility::GameUtcNow().ToUnixTimeSeconds()));
}

}  // namespace

std::string SerializedModels::LegacyModelsCacheDirectory() { return Engine::Paths::Join(Engine::Paths::Persistent(), "models"); }
std::string SerializedModels::ModelsCacheDirectory() { return Engine::Paths::Join(Engine::Paths::Persistent(), "modelsV2"); }

SerializedModels SerializedModels::FromJson(const std::string& text) { return FromJson(Engine::Json::Parse(text)); }

SerializedModels SerializedModels::FromJson(const Engine::Json::Value& root) {
  if (!root.is_object()) throw Engine::JsonError("A model package is a JSON object.");
  SerializedModels package;
  package.drawingModel = Engine::Json::Required<std::string>(root, "drawing_model");
  const Engine::Json::Value& colors = Engine::Json::Required(root, "color_models");
  if (!colors.is_object()) throw Engine::JsonError("'color_models' is not an object.");
  for (const auto& [id, value] : colors.items()) package.colorModels[id] = Engine::Json::ToString(value);
  return package;
}

void from_json(const Engine::Json::Value& json, SerializedModels& package) { package = SerializedModels::FromJson(json); }

std::string SerializedModels::ToJson() const {
  Engine::Json::Value colors = Engine::Json::Value::object();
  for (const auto& [id, value] : colorModels) colors[id] = value;
  Engine::Json::Value root = Engine::Json::Value::object();
  root["drawing_model"] = drawingModel;
  root["color_models"] = colors;
  return Engine::Json::Write(root);
}

// Throws for an id that is not a single file name. The cache methods go through CacheFileOf, which
// tests the id first and logs instead.
std::string SerializedModels::GetCacheFileName(const std::string& drawingId) {
  if (!Engine::Files::IsSingleToken(drawingId)) throw std::invalid_argument("Not a drawing id: '" + drawingId + "'");
  return Engine::Paths::Join(ModelsCacheDirectory(), drawingId + ".json");
}

// Decodes all the texts before passing them on, so a bad one returns false with the drawing
// untouched. This includes color models that match no level of the drawing.
bool SerializedModels::ApplyOn(const std::shared_ptr<Drawing>& drawing, const std::string& provider) const {
  std::vector<uint8_t> model;
  std::map<std::string, std::vector<uint8_t>> colors;
  try {
    model = Engine::Base64::Decode(drawingModel);
  } catch (const std::exception& e) {
    LogCorruptedDrawingModel(provider, drawing->id, e);
    return false;
  }
  for (const auto& [id, text] : colorModels) {
    try {
      colors[id] = Engine::Base64::Decode(text);
    } catch (const std::exception& e) {
      LogCorruptedColorModel(id, provider, drawing->id, e);
      return false;
    }
  }
  return ApplyOn(drawing, provider, model, colors);
}

// All or nothing: the model and the steps are built in locals first, and each problem on the way
// returns false before the drawing is changed.
bool SerializedModels::ApplyOn(const std::shared_ptr<Drawing>& drawing, const std::string& provider,
                               const std::vector<uint8_t>& drawingModel,
                               const std::map<std::string, std::vector<uint8_t>>& colorModels) {
  try {
    const auto& levels = drawing->ByNumbers();
    // Extra color models are allowed, missing ones are not: with 3 levels, 2 models are refused
    // here, while 4 pass if they include the three level ids.
    if (colorModels.size() < levels.size()) {
      Engine::Debug::LogError(Engine::DotNet::Format(
          "{0} color models received from the {1} for the drawing `{2}`, but {3} were expected. Abort.", colorModels.size(),
          provider, drawing->id, levels.size()));
      return false;
    }
    std::shared_ptr<DrawingModel> model;
    try {
      // The model is read before the steps because they are validated against its number of slots.
      model = std::make_shared<DrawingModel>(DrawingModel::Deserialize(Inflate(drawingModel)));
    } catch (const std::exception& e) {
      LogCorruptedDrawingModel(provider, drawing->id, e);
      return false;
    }
    std::vector<std::shared_ptr<ByNumbersSteps>> steps;
    steps.reserve(levels.size());
    // Adds exactly one entry per level or returns, so steps[i] belongs to levels[i] when both are
    // set below.
    for (const auto& level : levels) {
      auto found = colorModels.find(level->id);
      if (found == colorModels.end()) {
        Engine::Debug::LogError("No color model for " + level->id + " received from the server for the drawing `" +
                                drawing->id + "`. Abort.");
        return false;
      }
      try {
        auto list = std::make_shared<ByNumbersSteps>(ByNumbersSteps::Parse(Inflate(found->second)));
        list->Validate(model->slots.size());
        steps.push_back(std::move(list));
      } catch (const std::exception& e) {
        LogCorruptedColorModel(level->id, provider, drawing->id, e);
        return false;
      }
    }
    // From here the drawing changes; the fallible parsing is already done.
    drawing->SetModel(model);
    for (size_t i = 0; i < levels.size(); ++i) levels[i]->SetSteps(steps[i]);
    return true;
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
    return false;
  }
}

namespace {

// "<piece>`<path>` for the drawing `<id>`<ending>", the form of every cache-file message.
void LogCacheError(const std::string& piece, const std::string& path, const std::string& drawingId,
                   const std::string& ending) {
  Engine::Debug::LogError(piece + "`" + path + "` for the drawing `" + drawingId + "`" + ending);
}

// The file of a drawing id, or nothing (logged) for an id that is not one file name, so that such
// an id never reaches a path.
std::optional<std::string> CacheFileOf(const std::string& drawingId) {
  if (Engine::Files::IsSingleToken(drawingId)) return SerializedModels::GetCacheFileName(drawingId);
  Engine::Debug::LogError("Not a drawing id: `" + drawingId + "`. No cache file.");
  return std::nullopt;
}

}  // namespace

// Gives no value for a bad id or an absent, empty or unreadable file, so callers need to handle
// just one kind of miss. It neither renews the file's date nor removes a corrupted file;
// MarkCacheUsed and DeleteCache do that.
std::optional<SerializedModels> SerializedModels::ReadCache(const std::string& drawingId) {
  const auto path = CacheFileOf(drawingId);
  if (!path || !Engine::Files::Exists(*path)) return std::nullopt;
  try {
    const std::string text = Engine::Files::ReadAllText(*path);
    if (Engine::Json::IsEmptyOrNull(text)) {
      LogCacheError("Empty cache file ", *path, drawingId, ".");
      return std::nullopt;
    }
    return FromJson(text);
  } catch (const Engine::IOError& e) {
    LogCacheError("Cannot open cache file ", *path, drawingId, std::string(": ") + e.what());
  } catch (const std::exception& e) {
    // A JSON error, or anything else the document makes the reader throw: a miss all the same.
    LogCacheError("Corrupted cache file ", *path, drawingId, std::string(": ") + e.what());
  }
  return std::nullopt;
}

// Renews the file's date, which restarts its time until CleanExpiredCache removes it.
void SerializedModels::MarkCacheUsed(const std::string& drawingId) {
  const auto path = CacheFileOf(drawingId);
  if (!path) return;
  try {
    Engine::Files::SetLastWriteTime(*path, Now());
  } catch (const std::exception& e) {
    LogCacheError("Cannot update cache date at ", *path, drawingId, std::string(": ") + e.what());
  }
}

void SerializedModels::DeleteCache(const std::string& drawingId) {
  const auto path = CacheFileOf(drawingId);
  if (!path) return;
  try {
    Engine::Files::Delete(*path);
  } catch (const std::exception& e) {
    LogCacheError("Cannot delete cache at ", *path, drawingId, std::string(": ") + e.what());
  }
}

bool SerializedModels::WriteCache(const std::string& drawingId, const SerializedModels& package) {
  const auto path = CacheFileOf(drawingId);
  if (!path) return false;
  // False means that some step threw, which can also be the date step after the file was written.
  try {
    // The folder may not exist before the first write.
    Engine::Files::CreateFolder(ModelsCacheDirectory());
    Engine::Files::WriteAtomic(*path, package.ToJson());
    Engine::Files::SetLastWriteTime(*path, Now());  // ages on the game clock, as the sweep reads it
    return true;
  } catch (const std::exception& e) {
    LogCacheError("Cannot write to cache at ", *path, drawingId, std::string(": ") + e.what());
    return false;
  }
}

void SerializedModels::DeleteLegacyModelsCache() {
  const std::string folder = LegacyModelsCacheDirectory();
  if (!Engine::Files::FolderExists(folder)) return;
  try {
    Engine::Files::DeleteFolderRecursive(folder);
  } catch (const Engine::IOError& e) {
    if (e.Kind() == Engine::IOErrorKind::AccessDenied)
      Engine::Debug::LogError(std::string("Access denied while deleting directory: ") + e.what());
    else
      Engine::Debug::LogError(std::string("IO error while deleting directory: ") + e.what());
  }
}

void SerializedModels::CleanExpiredCache() {
  const std::string folder = ModelsCacheDirectory();
  if (!Engine::Files::FolderExists(folder)) return;
  // One try covers the whole sweep: the first IOError ends it, and the remaining files wait for a
  // later call.
  try {
    const auto now = Now();
    // A file goes once its date plus the expiration lies before now; one exactly at the limit
    // stays. A date ahead of the clock also keeps it.
    for (const auto& file : Engine::Files::ListFiles(folder))
      if (Engine::Files::LastWriteTime(file) + ModelsCacheExpiration < now) Engine::Files::Delete(file);
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogError(std::string("An error occured while cleaning expired cache: ") + e.what());
  }
}

// Reads the resource at the first call and keeps the map in an application service. It is not
// changed after loading, so the pointers from GetData stay valid as long as that service lives.
const std::map<std::string, OfflineDrawingsData::DrawingData>& OfflineDrawingsData::Drawings() {
  struct Holder final : Engine::Service {
    std::optional<std::map<std::string, DrawingData>> drawings;
  };
  auto& holder = Engine::Application::Current().GetService<Holder>();
  if (holder.drawings) return *holder.drawings;
  // Set before reading, so a missing or broken resource leaves an empty map and is not tried again
  // on later calls.
  holder.drawings.emplace();
  try {
    const auto text = Engine::Resources::LoadText("offline_drawings_data");
    if (!text) {
      Engine::Debug::LogError("[OfflineDrawingsData] The resource offline_drawings_data is missing");
      return *holder.drawings;
    }
    const Engine::Json::Value root = Engine::Json::Parse(*text);
    if (!root.is_object()) throw Engine::JsonError("offline_drawings_data is not an object");
    for (const auto& [id, entry] : root.items()) {
      DrawingData data;
      data.DrawingModel = Engine::Json::Required<std::vector<uint8_t>>(entry, "model");
      // A drawing whose colors are absent or not an object is still listed, with no color data.
      if (const auto* colors = Engine::Json::Find(entry, "colors"); colors && colors->is_object())
        for (const auto& [level, bytes] : colors->items()) data.ByNumbersData[level] = Engine::Json::ToBytes(bytes);
      (*holder.drawings)[id] = std::move(data);
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[OfflineDrawingsData] offline_drawings_data does not read: ") + e.what());
    // One unreadable entry discards the drawings read before it too, so callers see the full set
    // or none.
    holder.drawings->clear();
  }
  return *holder.drawings;
}

// Null means that the drawing is not among the built-in ones, or that the resource could not be
// read.
const OfflineDrawingsData::DrawingData* OfflineDrawingsData::GetData(const std::string& drawingId) {
  const auto& drawings = Drawings();
  auto it = drawings.find(drawingId);
  return it == drawings.end() ? nullptr : &it->second;
}

}  // namespace Velmo::Sparvo
