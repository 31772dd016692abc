#pragma once
// Source pictures of the artworks: colour emoji glyphs rendered from the Noto Color Emoji font,
// and small procedural drawings. Pictures are square, transparent where nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

class EmojiFont {
 public:
  // Throws std::runtime_error when the font cannot be opened.
  explicit EmojiFont(const std::string& path);
  ~EmojiFont();
  EmojiFont(const EmojiFont&) = delete;
  EmojiFont& operator=(const EmojiFont&) = delete;

  bool Has(uint32_t codepoint) const;
  // The glyph on a square canvas of the given side; throws when it cannot be rendered.
  Image Render(uint32_t codepoint, int side) const;
  // The code points in [first, last] the font draws.
  std::vector<uint32_t> Available(uint32_t first, uint32_t last) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A procedural picture: "heart", "rings", "sunset", "checker", "waves", "spiral", "flower",
// "stripes", "planet"; the seed varies its colours.
Image Procedural(const std::string& kind, uint32_t seed, int side);

}  // namespace ContentBuilder
