#pragma once
// Shapes of the characters' parts, drawn on the content build's pictures with a dark outline
// (the cartoon look): ellipses, rounded boxes, stars, thick strokes and triangles.
#include <vector>

#include "tools/content_builder/image.h"

namespace PuppetBuilder {

using ContentBuilder::Image;
using ContentBuilder::Point;
using ContentBuilder::Rgb;

std::vector<Point> Ellipse(float cx, float cy, float rx, float ry, int steps = 64);
std::vector<Point> RoundedBox(float x, float y, float w, float h, float radius);
std::vector<Point> Star(float cx, float cy, float outer, float inner, int points = 5, float turn = 0);
// A thick polyline as one polygon per segment, with round joints.
void Stroke(Image& image, const std::vector<Point>& line, float width, Rgb colour, float alpha = 1);
// The polygon filled, with an outline of `outline` pixels in `ink` around it.
void Inked(Image& image, const std::vector<Point>& polygon, Rgb fill, Rgb ink, float outline = 4);
// The polygon grown by d pixels from its centre of mass (for outlines and soft shadows).
std::vector<Point> Grown(const std::vector<Point>& polygon, float d);

Rgb Hex(unsigned rgb);

}  // namespace PuppetBuilder
