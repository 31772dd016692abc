#pragma once
// What the play roads share: the served model of a library artwork read as the game reads it
// (its slots and its first level's steps), the screen point of each slot on the road phone as the
// game screen first lays the artwork out, and the save database's rows a road checks.
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/base64.h"
#include "engine/io/deflate.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"
#include "data/rows/creation.h"
#include "gameplay/model/drawing_progress.h"
#include "tests/roads/first_run.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {

// One level's step: its gem key and the slots it fills, in the order the game asks for them.
struct ArtworkStep {
  std::string key;
  std::vector<int> slots;
};

struct ArtworkModel {
  std::vector<Engine::Vector2> slots;  // drawing units: the centre of the drawing, y up
  std::vector<ArtworkStep> steps;      // the level "<id>_l1"
};

inline std::string Inflated(const std::string& base64) {
  const std::vector<uint8_t> bytes = Engine::Deflate::Inflate(Engine::Base64::Decode(base64));
  return {bytes.begin(), bytes.end()};
}

// The model package the content server answers for the artwork.
inline ArtworkModel ServedModel(const std::string& artworkId) {
  const auto package = Engine::Json::Parse(
      Engine::Files::ReadAllText(BuiltPackagedDir() / "ContentServer" / "modelsV2" / (artworkId + ".json")));
  ArtworkModel model;
  const auto drawing = Engine::Json::Parse(Inflated(package["drawing_model"].get<std::string>()));
  for (const auto& slot : drawing["slots"])
    model.slots.push_back({slot["p"][0].get<float>(), slot["p"][1].get<float>()});
  std::istringstream steps(Inflated(package["color_models"][artworkId + "_l1"].get<std::string>()));
  for (std::string step; std::getline(steps, step, ';');) {
    std::istringstream fields(step);
    ArtworkStep& s = model.steps.emplace_back();
    std::getline(fields, s.key, ',');
    for (std::string index; std::getline(fields, index, ',');) s.slots.push_back(std::stoi(index));
  }
  return model;
}

// Where the game screen shows a slot before any zoom or pan: the 800-unit drawing is 310 pixels
// wide, centred 180 across and 392 up.
inline Engine::Vector2 ScreenOfSlot(Engine::Vector2 drawing) {
  constexpr float kPixelsPerUnit = 310.0f / 800.0f;
  return {180 + drawing.x * kPixelsPerUnit, 392 + drawing.y * kPixelsPerUnit};
}

// The screen points of a step's slots, in the order the game asks for them.
inline std::vector<Engine::Vector2> StepPoints(const ArtworkModel& model, const ArtworkStep& step) {
  std::vector<Engine::Vector2> points;
  for (int slot : step.slots) points.push_back(ScreenOfSlot(model.slots.at(static_cast<size_t>(slot))));
  return points;
}

// Every slot of every step, a tap each, a pause after each step for the next one to come up.
inline RoadScript& TapSteps(RoadScript& script, const ArtworkModel& model, const std::vector<ArtworkStep>& steps,
                            double every = 0.06, double between = 2) {
  for (const ArtworkStep& step : steps) script.Taps(every, StepPoints(model, step)).Pause(between);
  return script;
}

// One finger's straight stroke across the screen.
struct Stroke {
  Engine::Vector2 from, to;
};

// The sample remote values' hint configuration without its interstitial at the end of each
// step (version 1): the play roads play, the ad roads show the ads.
inline constexpr const char* kHintsWithoutStepAds = R"({"enabled":true,"since":0,"version":1,"free_stack":5})";

// The play roads start from a player's data folder after the first run (the tutorial skipped,
// to the library), with the hint configuration the road asks for. Later runs act once their
// library shows.
class PlayRoadTest : public FirstRunRoadTest {
 protected:
  // Where the taps land on the road phone.
  static constexpr Engine::Vector2 kTravelChip{350, 442};
  static constexpr Engine::Vector2 kTravelFourthCell{264, 125};  // the tower
  static constexpr Engine::Vector2 kHintButton{42, 223};
  static constexpr Engine::Vector2 kBoardCentre{180, 392};       // where a hint brings its slot
  static constexpr Engine::Vector2 kAdCloseCross{332, 704};
  static constexpr Engine::Vector2 kTowerCellOverTabs{264, 180};  // the tower, once the tab bar shows
  static constexpr Engine::Vector2 kCreateYourOwn{180, 85};        // on the level card
  static constexpr Engine::Vector2 kFreeNext{289, 703};

  static constexpr const char* kTower = "tower_001";
  static constexpr const char* kGameStarted = "Analytics event 'level_start'";
  static constexpr const char* kGemsUnlocked = "Analytics event 'gem_collected'";

  // From the library of a later run: the Travel chip, then the tower's cell, to its first
  // playable moment (the travel chip's grid and the opened tower shot on the way).
  static RoadScript OpenTheTower(const fs::path& travelShot, const fs::path& openedShot) {
    RoadScript script = FromTheLibrary();
    script.Tap(1.5, kTravelChip).Shot(1.5, travelShot).Tap(0.2, kTravelFourthCell).Wait(kGameStarted, 90).Shot(4, openedShot);
    return script;
  }

  // The first run, with the hint configuration served from it on.
  void FirstRunWithHints(const std::string& hints = kHintsWithoutStepAds) {
    servers.SetRemoteValue("sparvo_hint", hints);
    PlayFirstRun({.categoryFtue = false});
  }
};

// The save database of a road's data folder, read-only.
class SaveDatabase {
 public:
  explicit SaveDatabase(const fs::path& data)
      : db_(Engine::Sql::Database::Open((data / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly)) {}

  std::optional<int> CreationType(const std::string& creationId) {
    return db_.Scalar<int>("SELECT type FROM Creation WHERE id = ?", creationId);
  }
  Velmo::Gameplay::Sparvo::DrawingProgress Progress(const std::string& creationId) {
    const auto text = db_.Scalar<std::string>("SELECT progress FROM Creation WHERE id = ?", creationId);
    return Velmo::Gameplay::Sparvo::DrawingProgress::Deserialize(text.value_or(""));
  }
  // The progress texts of the artwork's free creations.
  std::vector<std::string> FreeCreations(const std::string& drawingId) {
    std::vector<std::string> progress;
    auto rows = db_.Prepare("SELECT progress FROM Creation WHERE sparvo = ? AND type = ?");
    rows.BindAll(drawingId, static_cast<int>(Velmo::Sparvo::CreationStatus::STATIC));
    rows.ForEach([&](const auto& row) { progress.push_back(row.template Get<std::string>(0)); });
    return progress;
  }
  std::set<std::string> UnlockedGems() {
    std::set<std::string> gems;
    auto rows = db_.Prepare("SELECT asset_id FROM unlocked_asset WHERE asset_type = 1");
    rows.ForEach([&](const auto& row) { gems.insert(row.template Get<std::string>(0)); });
    return gems;
  }

 private:
  Engine::Sql::Database db_;
};

}  // namespace Testing::Roads
