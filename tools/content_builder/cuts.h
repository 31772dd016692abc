#pragma once
// Outlines of the twelve cuts, and the slot geometry the game reads: a scale-1 gem's larger
// side is 73 drawing units; width over height is the cut's ratio.
#include <vector>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

inline constexpr float kGemSize = 73.0f;
inline constexpr int kCutCount = 12;

// The cut's name: the first part of its gems' ids and the name of its mesh.
const char* CutName(int cut);
// Width over height of each cut's envelope.
float CutRatio(int cut);
// Envelope width and height of a scale-1 gem.
Point CutSize(int cut);
// The outline of a scale-1 gem centred on the origin, y up, in drawing units.
const std::vector<Point>& CutOutline(int cut);

// The outline of a slot (cut, rotation t counter-clockwise, scale s, centre) in drawing units.
std::vector<Point> SlotOutline(int cut, float t, float s, Point centre);

}  // namespace ContentBuilder
