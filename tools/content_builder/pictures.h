#pragma once
// Pictures the content build writes: the blank and painted boards of an artwork, the gems'
// shadow sprites, and the banner pictures.
#include <optional>
#include <vector>

#include "tools/content_builder/image.h"
#include "tools/content_builder/layout.h"

namespace ContentBuilder {

// A rectangle with round corners (pixels, y down), as a polygon.
std::vector<Point> RoundedRect(float x, float y, float w, float h, float radius);

// The board of a side x side drawing drawn on a pixels x pixels picture; without colours every
// slot is drawn as a blank emboss.
Image RenderBoard(const std::vector<SlotSpec>& slots, float side, const std::vector<Rgb>* colours, int pixels);

// A gem's shadow at the reference size (74 pixels).
Image ShadowSprite(int cut);

// The emboss of an empty slot of the cut at the reference size, lit from the direction of the
// rotation step (twelfths of a turn); a variant is drawn flatter.
Image EmbossSprite(int cut, int step, bool variant);
// The selection overlay of a slot of the cut: a white rim over a faint inside.
Image HighlightSprite(int cut);
// The sparkle's star.
Image SparklePicture();

// A wide banner in the colour, with the pictures laid along it.
Image BannerPicture(Rgb colour, const std::vector<Image>& pictures);

// The game background's pictures: a 96-pixel tile of soft gem-cut diamonds on cream, repeated
// behind the board by the default theme, and a deep violet gradient that covers the view in the
// dark theme.
Image BackgroundPatternPicture();
Image BackgroundNightPicture();

// The ad network stand-in's sample ads, with a painted board as their product: a full-screen
// video picture (720 x 1280) and a banner (320 x 50).
Image AdVideoPicture(const Image& board);
Image AdBannerPicture(const Image& board);

}  // namespace ContentBuilder
