/*
 * Marks the characters a line may start at. ICU's line iterator walks the UTF-8 text and its byte
 * boundaries are mapped to character indexes; if the iterator or the text cannot be opened, a
 * simple rule on neighbouring characters stands in.
 */
#include "engine/text/line_breaks.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

struct BreakIteratorCloser {
  void operator()(UBreakIterator* it) const { ubrk_close(it); }
};

UBreakIterator* LineIterator() {
  // One iterator per thread, opened on first use. A failed open leaves null, which is kept and not
  // tried again.
  thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(U_SUCCESS(status) ? it : nullptr);
  }();
  return iterator.get();
}

}  // namespace

void FindLineBreaks(const ParsedText& text, std::vector<uint8_t>& canBreakBefore) {
  const size_t n = text.chars.size();
  canBreakBefore.assign(n, 0);
  if (n == 0) return;
  canBreakBefore[0] = 1;
  UBreakIterator* it = LineIterator();
  UErrorCode status = U_ZERO_ERROR;
  UText ut = UTEXT_INITIALIZER;
  if (it) utext_openUTF8(&ut, text.plain.data(), static_cast<int64_t>(text.plain.size()), &status);
  if (it && U_SUCCESS(status)) {
    ubrk_setUText(it, &ut, &status);
    if (U_SUCCESS(status)) {
      // Byte offsets rise with the character index, so one pass maps one to the other.
      size_t index = 0;
      // In "ab cd" the boundaries are 3 and 5: 3 marks 'c', while 5 is the end of the text, where
      // index has reached n and nothing is marked.
      for (int32_t b = ubrk_following(it, 0); b != UBRK_DONE; b = ubrk_next(it)) {
        while (index < n && text.chars[index].byteOffset < static_cast<uint32_t>(b)) ++index;
        if (index < n && text.chars[index].byteOffset == static_cast<uint32_t>(b)) canBreakBefore[index] = 1;
      }
    }
    utext_close(&ut);
  } else {
    // Without ICU data: after spaces and around wide characters.
    for (size_t i = 1; i < n; ++i) {
      const char32_t prev = text.chars[i - 1].code, c = text.chars[i].code;
      canBreakBefore[i] = prev == U' ' || prev == U'\n' || (c >= 0x2E80 && c != U' ') || prev >= 0x2E80;
    }
  }
  // Runs after either branch, so a line feed gives a break even when ubrk_setUText failed.
  for (size_t i = 1; i < n; ++i)
    if (text.chars[i - 1].code == U'\n') canBreakBefore[i] = 1;
}

}  // namespace Engine
