#pragma once
// SerializedModels: an artwork's model package, {"drawing_model": base64 of the raw-deflated
// geometry JSON, "color_models": {level id: base64 of the raw-deflated step list}}, the same
// document as the content server's "/modelsV2/" answer, and its file cache
// <persistent>/modelsV2/<drawing id>.json, kept 14 days after its last use (the file's
// last-write time).
//
// ApplyOn decodes everything into temporaries and gives the artwork its model and every level its
// steps only when all of it decoded: a failed apply leaves the artwork, its levels and the
// process-wide model tables as they were.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"

namespace Velmo::Sparvo {

class Drawing;

class SerializedModels {
 public:
  static std::string LegacyModelsCacheDirectory();
  static std::string ModelsCacheDirectory();
  static constexpr std::chrono::hours ModelsCacheExpiration{14 * 24};

  std::string drawingModel;
  std::map<std::string, std::string> colorModels;

  // Throws Engine::JsonError ("Missing required property 'drawing_model'." and the like).
  static SerializedModels FromJson(const std::string& text);
  static SerializedModels FromJson(const Engine::Json::Value& root);
  // "drawing_model" first, then "color_models", no indentation.
  std::string ToJson() const;

  // <persistent>/modelsV2/<drawing id>.json. Throws std::invalid_argument for an id that is not
  // one file name (Engine::Files::IsSingleToken).
  static std::string GetCacheFileName(const std::string& drawingId);

  // Decodes the base64 texts first (a bad text: logged, false, nothing changed), then applies.
  bool ApplyOn(const std::shared_ptr<Drawing>& drawing, const std::string& provider) const;
  static bool ApplyOn(const std::shared_ptr<Drawing>& drawing, const std::string& provider,
                      const std::vector<uint8_t>& drawingModel, const std::map<std::string, std::vector<uint8_t>>& colorModels);

  // The cache as the launcher uses it. Every failure is logged as an error and never raised:
  //   "Empty cache file `<path>` for the drawing `<id>`."   (an empty text or the literal null)
  //   "Corrupted cache file `...` for the drawing `...`: <reason>"   (anything that does not read)
  //   "Cannot open cache file ", "Cannot update cache date at ", "Cannot delete cache at ",
  //   "Cannot write to cache at " ... ": <reason>"   (input-output errors)
  // A missing file is a silent miss. An id that is not one file name reaches no path: logged,
  // a miss, and nothing is touched, deleted or written.
  static std::optional<SerializedModels> ReadCache(const std::string& drawingId);
  // Sets the file's last write to now (the game clock the expiry sweep reads).
  static void MarkCacheUsed(const std::string& drawingId);
  static void DeleteCache(const std::string& drawingId);
  // Creates the folder when missing and writes the whole text; whether it was written.
  static bool WriteCache(const std::string& drawingId, const SerializedModels& package);

  // The start-up sweeps.
  static void DeleteLegacyModelsCache();
  static void CleanExpiredCache();
};

// The typed-response reader (a server answer read as a package).
void from_json(const Engine::Json::Value& json, SerializedModels& package);

// The model data packaged with the game ("offline_drawings_data"): drawing id to its compressed
// geometry and step lists.
class OfflineDrawingsData {
 public:
  struct DrawingData {
    std::vector<uint8_t> DrawingModel;
    std::map<std::string, std::vector<uint8_t>> ByNumbersData;
  };
  // Read on first use and kept for the run; a missing or unreadable resource is logged and reads
  // as empty.
  static const std::map<std::string, DrawingData>& Drawings();
  static const DrawingData* GetData(const std::string& drawingId);
};

}  // namespace Velmo::Sparvo
