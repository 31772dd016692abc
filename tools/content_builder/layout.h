#pragma once
// Slot layouts of the sample artworks, in drawing units: the origin is the centre of the
// drawing and y points up; a slot's gem is 73 x s units along its larger side.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

struct SlotSpec {
  int e = 1;     // cut
  float t = 0;   // rotation, radians counter-clockwise
  float s = 1;   // scale
  Point p;       // centre
};

// The slots the game generates from a grid description of n cells a side over 800 x 800:
// square cuts, row-major from the top-left cell.
std::vector<SlotSpec> GridSlots(int n);

enum class Rotation { Upright, Random, Radial, Steps };

// A jittered hexagonal packing over a side x side drawing, cells about `spacing` apart, each
// cell taking one of the cuts; rotations as asked.
std::vector<SlotSpec> MosaicSlots(float side, float spacing, const std::vector<int>& cuts, Rotation rotation,
                                  uint32_t seed);

// Concentric rings of gems lying along the rings.
std::vector<SlotSpec> RingSlots(float side, float spacing, const std::vector<int>& cuts, uint32_t seed);

// The average colour and coverage of a picture (covering the side x side drawing) under a slot.
struct Sample {
  Rgb colour;
  float alpha = 0;
};
Sample SampleSlot(const Image& picture, float side, const SlotSpec& slot);

}  // namespace ContentBuilder
