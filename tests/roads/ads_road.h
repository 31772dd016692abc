#pragma once
// What the ad roads and the offline roads share: where their taps land on the road phone, the
// lines they wait for, the artworks the first run's library shows first, readers of what the
// game stored, and the ad roads' fixture: one case a placement and an ad stand-in profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/io/sqlite_database.h"
#include "engine/sdk/call_recorder.h"
#include "tests/roads/first_run.h"
#include "tests/roads/play_road.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {

// Screen pixels from the bottom-left corner.
inline constexpr const char* kFirstArtwork = "97 300";    // the library's first artwork cell
inline constexpr const char* kSecondArtwork = "264 300";  // the one beside it
inline constexpr const char* kBack = "30 702";            // the game screen's back arrow
inline constexpr const char* kContinue = "180 300";       // the level card's button of a played artwork
inline constexpr const char* kVideoClose = "331 705";     // the ad stand-in's video cross
inline constexpr const char* kTryAgain = "180 385";       // the "No video available" message's buttons
inline constexpr const char* kCancel = "179 335";

// What those cells hold after the first run's picks.
inline constexpr const char* kFirstArtworkId = "donut_001";
inline constexpr const char* kSecondArtworkId = "penguin_001";

inline constexpr const char* kGameStarted = "[GameViewController] game started";
inline constexpr const char* kNoVideo = "[LoadingPopup] message up: No video available";

// The share of a game screen's half-size pixels that may differ from its reference: the tray's
// gems glint on their own clock (some 1.5% of the screen).
inline constexpr double kGameScreenDifferent = 0.025;

// A video shown, played to its end and closed with the cross (kind: "rewarded", "interstitial").
inline void WatchVideo(RoadScript& s, const std::string& kind) {
  s.Wait("[CSJ] " + kind + " shown", 30).Tap(6.5, kVideoClose).Wait("[CSJ] " + kind + " closed", 10);
}

// The stored creations, one text each made of the columns asked for ("sparvo", "id, type, progress").
inline std::vector<std::string> StoredCreations(const fs::path& data, const std::string& columns) {
  auto save = Engine::Sql::Database::Open((data / "SparvoSave.db").string(), Engine::Sql::Database::Mode::ReadOnly);
  return save.Query<std::string>("SELECT " + columns + " FROM Creation ORDER BY id", [](const Engine::Sql::Row& row) {
    std::string text;
    for (int i = 0; i < row.ColumnCount(); ++i) text += (i ? " " : "") + row.Get<std::string>(i);
    return text;
  });
}

// A step's gem as the stored progress counts it: the served key without its magic (M) and
// colour (C) marks.
inline std::string StoredGemKey(std::string key) {
  while (!key.empty() && (key.back() == 'M' || key.back() == 'C')) key.pop_back();
  return key;
}

struct AdRoadCase {
  std::string placement;  // where the game shows the ad: "hint", "step_end", "daily_gem", ...
  std::string profile;    // the stand-in's --ads profile: fill, fail, timeout
};

inline std::ostream& operator<<(std::ostream& out, const AdRoadCase& c) { return out << c.placement << " " << c.profile; }

// Every placement with every profile, named "<placement>_<profile>".
inline std::vector<AdRoadCase> EveryProfileAt(const std::vector<std::string>& placements) {
  std::vector<AdRoadCase> cases;
  for (const std::string& placement : placements)
    for (const char* profile : {"fill", "fail", "timeout"}) cases.push_back({placement, profile});
  return cases;
}
inline std::string AdRoadCaseName(const ::testing::TestParamInfo<AdRoadCase>& info) {
  return info.param.placement + "_" + info.param.profile;
}

// An ad road: a first run, then the case's runs with the stand-in on its profile.
class AdRoadTest : public FirstRunRoadTest, public ::testing::WithParamInterface<AdRoadCase> {
 protected:
  // The remote hint configuration: its version 2 shows an interstitial at the end of each
  // number-colouring step; the interstitials' cool-down is two minutes.
  static std::string HintConfig(int version, int freeStack) {
    return R"({"enabled":true,"since":1735689600,"version":)" + std::to_string(version) +
           R"(,"free_stack":)" + std::to_string(freeStack) + R"(,"inter_cooldown":120})";
  }

  const AdRoadCase& Case() const { return GetParam(); }
  bool Fills() const { return Case().profile == "fill"; }
  std::string Step(const std::string& what) const {
    return Case().placement + " with --ads " + Case().profile + ": " + what;
  }
  RoadRun Run(const std::string& what, std::string script, std::vector<std::string> more = {}) const {
    more.insert(more.begin(), {"--ads", Case().profile});
    return {.step = Step(what), .script = std::move(script), .args = std::move(more)};
  }

  // The calls of one kind the stand-in was asked, over every run so far; for Show, of one ad
  // kind ("RewardVideo", "FullScreenVideo").
  int Calls(const std::string& call, const std::string& kind = "") const {
    const auto calls = Engine::Sdk::CallRecorder::ReadFile(Data() / "sdk" / "ads.jsonl");
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Engine::Json::Value& c) {
      return c.value("call", "") == call && (kind.empty() || c.value("kind", "") == kind);
    }));
  }

  // The "No video available" message: taken once, tried again (the loader, then the message
  // once more, the video still missing), then cancelled; the screen behind it is taken after.
  void NoVideoThenCancel(RoadScript& s, const std::string& shot) const {
    s.Wait(kNoVideo, 30).Shot(1, File(shot + "_message.png"));
    s.Tap(0, kTryAgain).Wait(kNoVideo, 30).Tap(1, kCancel);
    s.Shot(1.5, File(shot + "_after.png"));
  }

  // After the first run: the tower played by number colouring to its end (its first step is
  // magic, the gem button's; here it is painted by hand like the others). A player who has
  // finished an artwork other than the tutorial's is one the game may show interstitials to.
  void FinishTheTower() {
    const ArtworkModel model = ServedModel(kTower);
    RoadScript s;
    TapSteps(s.Wait(kGameStarted).Pause(4), model, model.steps).Wait("Analytics event 'gem_collected'");
    Play({.step = Step("the tower played to its end"),
          .script = s.Quit(2),
          .args = {"--ads", Case().profile, "--open", kTower, "--mode", "number-coloring"}});
    ASSERT_EQ(SaveDatabase(Data()).CreationType(std::string(kTower) + "_l1"),
              static_cast<int>(Velmo::Sparvo::CreationStatus::COMPLETED))
        << Step("the tower is not finished");
    // The first finished artwork never ends with an interstitial.
    ASSERT_EQ(Calls("Show", "FullScreenVideo"), 0) << Step("the tower played to its end");
  }

  static constexpr const char* kTower = "tower_001";
};

}  // namespace Testing::Roads
