#pragma once
// What the ad roads and the offline roads share: where their taps land on the road phone, the
// lines they wait for, the artworks the first run's library shows first, and readers of what
// the game stored.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/sqlite_database.h"
#include "tests/roads/first_run.h"
#include "tests/roads/road_script.h"

namespace Testing::Roads {

// Screen pixels from the bottom-left corner.
inline constexpr const char* kFirstArtwork = "97 300";    // the library's first artwork cell
inline constexpr const char* kSecondArtwork = "264 300";  // the one beside it
inline constexpr const char* kBack = "30 702";            // the game screen's back arrow
inline constexpr const char* kContinue = "180 300";       // the level card's button of a played artwork
inline constexpr const char* kVideoClose = "331 705";     // the ad stand-in's video cross

// What those cells hold after the first run's picks.
inline constexpr const char* kFirstArtworkId = "donut_001";
inline constexpr const char* kSecondArtworkId = "penguin_001";

inline constexpr const char* kGameStarted = "[GameViewController] game started";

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

}  // namespace Testing::Roads
