#pragma once
// From sampled slot colours to the by-numbers steps of one level: each slot takes the nearest
// gem of its cut in CIELAB, the level keeps its most used colours, and the slots of one gem
// key form one step (largest first).
#include <string>
#include <vector>

#include "tools/content_builder/layout.h"
#include "tools/content_builder/palette.h"

namespace ContentBuilder {

struct Step {
  std::string rawKey;  // gem key with its suffix letters
  std::vector<int> slots;
};

struct PaintOptions {
  int maxColours = 10;
  bool magic = false;         // the largest step is painted with the magic gem ('M')
  std::string lastSuffix;     // appended to the last step's key ("C", "CM")
};

// Every slot is painted; slot colours are opaque.
std::vector<Step> PaintSteps(const std::vector<SlotSpec>& slots, const std::vector<Rgb>& colours, const Palette& palette,
                             const PaintOptions& options);

// Refuses a level whose gem keys (without their suffix letters) name more than one step: the
// game looks a step up by its gem key. Throws std::runtime_error naming the level and the keys.
void CheckDistinctKeys(const std::string& levelId, const std::vector<Step>& steps);

// The step list text: "key,i,j;key,k".
std::string StepListText(const std::vector<Step>& steps);

// The gem key of a step without its suffix letters.
std::string BareKey(std::string rawKey);

// A colour transform that makes the other levels of an artwork: hue turned, or sepia.
Rgb LevelColour(Rgb c, int level);

}  // namespace ContentBuilder
