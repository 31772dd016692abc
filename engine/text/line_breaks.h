#pragma once
// Line-break opportunities by Unicode's line-breaking rules (ICU): between words at spaces in
// Latin text, between characters in Chinese and Japanese text except before closing
// punctuation and after opening punctuation, and wherever the text has a line feed.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/rich_text.h"

namespace Engine {

// For every character of `text`, whether a line may start at it (true at index 0 when there
// are characters). `text.plain` is the UTF-8 the characters' byte offsets point into.
void FindLineBreaks(const ParsedText& text, std::vector<uint8_t>& canBreakBefore);

}  // namespace Engine
