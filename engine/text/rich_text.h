#pragma once
// Rich-text markup: the tags a label understands, and the styled characters it turns text into.
//
//   <b>…</b>                  bold
//   <u>…</u>                  underline
//   <size=N>…</size>          size in layout units; also N% of the label's size, +N and -N
//   <color=#RRGGBB>…</color>  also #RGB, #RGBA, #RRGGBBAA, a colour name, quoted or not
//   <link="id">…</link>       a link: its characters and rectangles can be hit-tested
//   <br>                      a line break
//   <font="name">…</font>     another font asset, by name (quoted or not); also
//   <font="name" material="name">…</font>  with a material of its own (see text_material.h)
//
// Tag names ignore case; a closing tag with nothing open is dropped. Anything that is not one
// of these tags, well formed, stays as text. With rich text off (user-supplied text) every
// character is text.
//
// Font and material names are looked up in the resources the parser is given (the font
// library). A name nobody knows, an empty one, or no resources at all, give the text's own
// font or material (the label's). A font tag without a material keeps the material in effect.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_asset.h"
#include "engine/text/text_material.h"

namespace Engine {

struct StyledChar {
  char32_t code = 0;
  uint32_t byteOffset = 0;  // in ParsedText::plain
  float size = 0;
  Color32 color;
  int16_t link = -1;      // index in ParsedText::links
  int16_t font = -1;      // index in ParsedText::fonts; -1: the text's own font
  int16_t material = -1;  // index in ParsedText::materials; -1: the text's own material
  bool bold = false;
  bool underline = false;
};

struct ParsedLink {
  std::string id;
  int firstCharacterIndex = 0;
  int characterCount = 0;
};

struct ParsedText {
  std::vector<StyledChar> chars;
  std::string plain;  // the text without tags, UTF-8
  std::vector<ParsedLink> links;
  // The fonts and materials that tags name, each once.
  std::vector<std::shared_ptr<FontAsset>> fonts;
  std::vector<std::shared_ptr<const TextMaterial>> materials;
  void Clear() {
    chars.clear();
    plain.clear();
    links.clear();
    fonts.clear();
    materials.clear();
  }
};

struct BaseStyle {
  float size = 14;
  Color32 color{255, 255, 255, 255};
  bool bold = false;
};

// Where font tags find their fonts and materials; null when nobody has that name.
class RichTextResources {
 public:
  virtual std::shared_ptr<FontAsset> FindFont(std::string_view name) = 0;
  virtual std::shared_ptr<const TextMaterial> FindMaterial(std::string_view name) = 0;

 protected:
  ~RichTextResources() = default;
};

// Fills `out` (its buffers are reused).
void ParseRichText(std::string_view text, bool richText, const BaseStyle& base, ParsedText& out,
                   RichTextResources* resources = nullptr);

}  // namespace Engine
