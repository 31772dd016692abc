#pragma once
// The mode a creation is opened in on the game screen, and the callback that hands the screen
// and its creation back to the launcher when the player leaves.
#include <functional>
#include <memory>

#include "data/rows/creation.h"

namespace Velmo::Sparvo {

enum class GameMode { ByNumbers = 0, NumberColoring = 1, Free = 2, Visualize = 3, Tutorial = 4 };

class GameViewController;

// Called once when the player leaves; the launcher dismisses the screen.
using GameViewControllerQuitCallback =
    std::function<void(GameViewController& controller, const std::shared_ptr<Creation>& creation)>;

}  // namespace Velmo::Sparvo
