#pragma once
// The automation hook `sparvo --open <artwork id> [--mode by-numbers|number-coloring|free|
// visualize|tutorial]`: opens that artwork on the game screen as the launcher will, so that
// headless scripts play real games. It acts once the whole start-up has run (on the run's data
// folder and content server): the artwork's model comes from the packaged offline data, the
// model cache or the content server, its creation is resumed (or made), and the game screen is
// presented by the library (what its first appearance showed dismissed first). Without --mode the creation reopens in the mode its state gives.
#include <optional>
#include <string>
#include <vector>

#include "game_screen/game_mode.h"

namespace Velmo::Sparvo {

struct OpenArtworkRequest {
  std::string artworkId;
  std::optional<GameMode> mode;
};

// The mode of a --mode value; none for another text.
std::optional<GameMode> ParseOpenMode(const std::string& name);

// Takes --open and --mode (with their values) out of the arguments. std::invalid_argument for
// a missing or unknown value, and for --mode without --open.
std::optional<OpenArtworkRequest> TakeOpenArtworkOptions(std::vector<std::string>& args);

// Puts the object that runs the steps above into the scene, to act after the start-up; it prints "sparvo: opened <id> in
// <mode>" once the game screen is presented, or logs an error naming what failed.
void StartOpeningArtwork(const OpenArtworkRequest& request);

}  // namespace Velmo::Sparvo
