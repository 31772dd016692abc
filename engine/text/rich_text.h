#pragma once
// Rich-text markup: the tags a label understands, and the styled characters it turns text into.
//
//   <b>…</b>                  bold
//   <u>…</u>                  underline
//   <size=N>…</size>          size in layout units; also N% of the label's size, +N and -N
//   <color=#RRGGBB>…</color>  also #RGB, #RGBA, #RRGGBBAA, a colour name, quoted or not
//   <link="id">…</link>       a link: its characters and rectangles can be hit-tested
//   <br>                      a line break
//
// Tag names ignore case; a closing tag with nothing open is dropped. Anything that is not one
// of these tags, well formed, stays as text. With rich text off (user-supplied text) every
// character is text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct StyledChar {
  char32_t code = 0;
  uint32_t byteOffset = 0;  // in ParsedText::plain
  float size = 0;
  Color32 color;
  int16_t link = -1;  // index in ParsedText::links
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
  void Clear() {
    chars.clear();
    plain.clear();
    links.clear();
  }
};

struct BaseStyle {
  float size = 14;
  Color32 color{255, 255, 255, 255};
  bool bold = false;
};

// Fills `out` (its buffers are reused).
void ParseRichText(std::string_view text, bool richText, const BaseStyle& base, ParsedText& out);

}  // namespace Engine
