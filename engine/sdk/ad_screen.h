#pragma once
// AdScreen: what the ad network stand-in shows, drawn over the game on the topmost layer.
//
//   A shown video covers the screen: black, the sample picture fitted in the middle, an "Ad"
//   mark at the top left, the countdown (whole seconds left) and the close cross at the top
//   right, below the safe area's top. While it is up it takes every touch: a tap on the cross
//   is the player's close (Ad::Close), a tap elsewhere a click on the video (Ad::Click).
//   A shown banner is a strip of the slot's size (scaled units) with its top-left corner at
//   the position it was shown at (pixels from the screen's top-left, as the network counts),
//   showing the sample banner picture and a small "Ad" mark; a tap on it is a click and does
//   not reach the game.
//
// The sample pictures are <packaged>/Sdk/AdVideo.png and AdBanner.png (made by the content
// build); without them a plain grey stands in (logged once). Main thread.
#include "engine/core/math.h"

namespace Engine::Sdk {

class Ad;

class AdScreen {
 public:
  // Screen pixels, bottom-left origin.
  static Rect CloseCross();
  static Rect BannerRect(const Ad& banner);
  // Makes the running application draw ads and route touches to them (the SDK calls it).
  static void Attach();
};

}  // namespace Engine::Sdk
