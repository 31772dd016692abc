/*
 * Turns marked-up text into a flat list of characters, each carrying its full style. ParseRichText
 * scans once from left to right: a well-formed tag, read by ReadTag, changes the style stacks or
 * counters, and anything else is appended with the style then in effect. Tags hold views into the
 * source text, so what must outlive the parse, such as a link's id, is copied into the result. The
 * plain text grows in step with the characters, which is what makes their byte offsets valid.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/color_utility.h"
#include "engine/core/utf16.h"

namespace Engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for negative values, which the bytes of
           // non-ASCII UTF-8 can be where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Unquote(std::string_view v) {
  // Both ends must carry the same quote, and the length test keeps a lone quote from counting as a
  // pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number, so "12abc" fails, and so do "inf" and "nan", which from_chars
  // itself accepts.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

enum class TagKind {
  None, Bold, EndBold, Underline, EndUnderline, Size, EndSize, Color, EndColor, Link, EndLink, Break, Font, EndFont
};

// The result of reading one tag. Kind None means "not a tag", and the parser then keeps the text
// as written. The views are valid as long as the source text is.
struct Tag {
  TagKind kind = TagKind::None;
  float size = 0;
  Color32 color;
  std::string_view link;
  std::string_view font, material;
  bool hasMaterial = false;
};

bool IsSpaceChar(char c) { return c == ' ' || c == '\t'; }

void SkipSpaces(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsSpaceChar(text[pos])) ++pos;
}

// A value after '=': quoted ("…" or '…', maybe empty), or a run of characters other than
// spaces and quotes.
bool ReadValue(std::string_view text, size_t& pos, std::string_view& value) {
  // On success pos stands just after the value, past the closing quote if there was one. An empty
  // value is accepted in quotes but refused without them.
  if (pos >= text.size()) return false;
  const char quote = text[pos];
  if (quote == '"' || quote == '\'') {
    const size_t end = text.find(quote, pos + 1);
    if (end == std::string_view::npos) return false;
    value = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return true;
  }
  const size_t start = pos;
  while (pos < text.size() && !IsSpaceChar(text[pos]) && text[pos] != '"' && text[pos] != '\'') ++pos;
  value = text.substr(start, pos - start);
  return !value.empty();
}

// `name = value`, with spaces allowed around '='.
bool ReadAttribute(std::string_view text, size_t& pos, std::string_view& name, std::string_view& value) {
  const size_t start = pos;
  while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) ++pos;
  name = text.substr(start, pos - start);
  if (name.empty()) return false;
  SkipSpaces(text, pos);
  if (pos >= text.size() || text[pos] != '=') return false;
  ++pos;
  SkipSpaces(text, pos);
  return ReadValue(text, pos, value);
}

// font=V, optionally followed by material=V.
bool ReadFontTag(std::string_view body, Tag& tag) {
  // Sets the kind last, after the whole body has been accepted. On failure font and material may
  // already be filled in, so the caller resets the tag.
  size_t pos = 0;
  std::string_view name, value;
  if (!ReadAttribute(body, pos, name, value) || !EqualsIgnoreCase(name, "font")) return false;
  tag.font = value;
  while (true) {
    SkipSpaces(body, pos);
    if (pos == body.size()) break;
    // Unquoted values stop at a quote and quoted ones end at theirs, so without this test
    // font="A"material="B" would pass.
    if (pos == 0 || !IsSpaceChar(body[pos - 1])) return false;  // attributes are apart
    // An unknown attribute or a second material rejects the whole tag.
    if (!ReadAttribute(body, pos, name, value) || !EqualsIgnoreCase(name, "material") || tag.hasMaterial) return false;
    tag.material = value;
    tag.hasMaterial = true;
  }
  tag.kind = TagKind::Font;
  return true;
}

bool StartsFontTag(std::string_view body) {
  // The fifth character must be '=' or a space, so "fonts=x" is not taken for a font tag.
  return body.size() > 4 && EqualsIgnoreCase(body.substr(0, 4), "font") && (body[4] == '=' || IsSpaceChar(body[4]));
}

// The index of the entry in the list, added when new; -1 for none (or a list that is full).
template <class T>
int16_t IndexOf(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> entry) {
  // Entries are compared by pointer, so two names that lead to the same object share one index.
  // The size limit keeps every index within int16_t.
  if (!entry) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == entry) return static_cast<int16_t>(i);
  if (list.size() >= static_cast<size_t>(INT16_MAX)) return -1;
  list.push_back(std::move(entry));
  return static_cast<int16_t>(list.size() - 1);
}

// Reads the tag between '<' and '>' (exclusive) against the current size.
Tag ReadTag(std::string_view body, float currentSize, float baseSize) {
  Tag tag;
  // Font tags are split off first because they can hold two attributes, while the code below cuts
  // at the first '=' and takes the rest as one value.
  if (StartsFontTag(body)) {
    if (!ReadFontTag(body, tag)) tag = {};
    return tag;
  }
  std::string_view name = body, value;
  const size_t eq = body.find('=');
  if (eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  const bool hasValue = eq != std::string_view::npos;
  if (!hasValue) {
    if (EqualsIgnoreCase(name, "b")) tag.kind = TagKind::Bold;
    else if (EqualsIgnoreCase(name, "/b")) tag.kind = TagKind::EndBold;
    else if (EqualsIgnoreCase(name, "u")) tag.kind = TagKind::Underline;
    else if (EqualsIgnoreCase(name, "/u")) tag.kind = TagKind::EndUnderline;
    else if (EqualsIgnoreCase(name, "/size")) tag.kind = TagKind::EndSize;
    else if (EqualsIgnoreCase(name, "/color")) tag.kind = TagKind::EndColor;
    else if (EqualsIgnoreCase(name, "/link")) tag.kind = TagKind::EndLink;
    else if (EqualsIgnoreCase(name, "br")) tag.kind = TagKind::Break;
    else if (EqualsIgnoreCase(name, "/font")) tag.kind = TagKind::EndFont;
    return tag;
  }
  value = Unquote(value);
  if (EqualsIgnoreCase(name, "size")) {
    float n = 0;
    std::string_view number = value;
    // "20px" becomes "20". A bare "px" is too short to be stripped and then fails as a number.
    if (number.size() > 2 && EqualsIgnoreCase(number.substr(number.size() - 2), "px")) number.remove_suffix(2);
    if (!number.empty() && number.back() == '%') {
      if (!ParseFloat(number.substr(0, number.size() - 1), n)) return tag;
      // Percentages are of the base size, not the current one: 150% of a base of 14 is 21, however
      // deeply the tag is nested.
      n = baseSize * n / 100.0f;
    } else if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
      if (!ParseFloat(number.substr(1), n)) return tag;
      // Signed sizes are relative to the size in effect, so they add up when nested: +4 inside a
      // size of 21 gives 25.
      n = currentSize + (number.front() == '+' ? n : -n);
    } else if (!ParseFloat(number, n)) {
      return tag;
    }
    // A size of zero or below, such as -30 at a current size of 14, leaves the kind None, so the
    // tag shows as text.
    if (!(n > 0)) return tag;
    tag.kind = TagKind::Size;
    tag.size = n;
  } else if (EqualsIgnoreCase(name, "color")) {
    Color c;
    if (!ColorUtility::TryParseHtmlString(value, c)) return tag;
    tag.kind = TagKind::Color;
    tag.color = ToColor32(c);
  } else if (EqualsIgnoreCase(name, "link")) {
    tag.kind = TagKind::Link;
    tag.link = value;
  }
  return tag;
}

}  // namespace

void ParseRichText(std::string_view text, bool richText, const BaseStyle& base, ParsedText& out,
                   RichTextResources* resources) {
  out.Clear();
  // Style stacks; the last entry is the current value. Sizes and colours nest; links too.
  thread_local std::vector<float> sizes;
  thread_local std::vector<Color32> colors;
  thread_local std::vector<int16_t> links;
  thread_local std::vector<int16_t> fonts;
  thread_local std::vector<int16_t> materials;
  // The stacks outlive the call, so each is reset to its base entry here. The closing tags below
  // do not pop that entry, which is why back() can be called without a test.
  sizes.assign(1, base.size);
  colors.assign(1, base.color);
  links.assign(1, -1);
  fonts.assign(1, -1);
  materials.assign(1, -1);
  // Bold and underline are counters, so nested tags need as many closing ones. A bold base starts
  // at 1 and </b> cannot take it lower.
  int bold = base.bold ? 1 : 0;
  int underline = 0;

  auto append = [&](char32_t c) {
    StyledChar s;
    s.code = c;
    // Taken before the character is added to plain, so it is the offset of its first byte.
    s.byteOffset = static_cast<uint32_t>(out.plain.size());
    s.size = sizes.back();
    s.color = colors.back();
    s.link = links.back();
    s.font = fonts.back();
    s.material = materials.back();
    s.bold = bold > 0;
    s.underline = underline > 0;
    // The range runs from the link's first character to its latest one and takes in links nested
    // between. In <link=a>ab<link=b>c</link>d</link> link a starts at 0 and, when 'd' is added,
    // gets count 3 + 1 - 0 = 4.
    if (s.link >= 0) {
      auto& link = out.links[static_cast<size_t>(s.link)];
      if (link.characterCount == 0) link.firstCharacterIndex = static_cast<int>(out.chars.size());
      link.characterCount = static_cast<int>(out.chars.size()) + 1 - link.firstCharacterIndex;
    }
    out.chars.push_back(s);
    Utf16::AppendUtf8(out.plain, c);
  };

  size_t pos = 0;
  while (pos < text.size()) {
    if (richText && text[pos] == '<') {
      const size_t close = text.find('>', pos + 1);
      const size_t nextOpen = text.find('<', pos + 1);
      // The '>' must come before another '<'. In "a < b <b>" the first '<' is therefore text, and
      // the real tag after it is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        const Tag tag = ReadTag(text.substr(pos + 1, close - pos - 1), sizes.back(), base.size);
        bool consumed = true;
        switch (tag.kind) {
          case TagKind::None: consumed = false; break;
          case TagKind::Bold: ++bold; break;
          case TagKind::EndBold: bold = std::max(base.bold ? 1 : 0, bold - 1); break;
          case TagKind::Underline: ++underline; break;
          case TagKind::EndUnderline: underline = std::max(0, underline - 1); break;
          case TagKind::Size: sizes.push_back(tag.size); break;
          case TagKind::EndSize: if (sizes.size() > 1) sizes.pop_back(); break;
          case TagKind::Color: colors.push_back(tag.color); break;
          case TagKind::EndColor: if (colors.size() > 1) colors.pop_back(); break;
          case TagKind::Link:
            // Recorded when the tag opens, so a link without characters is listed too, with a
            // count of 0.
            out.links.push_back({std::string(tag.link), static_cast<int>(out.chars.size()), 0});
            links.push_back(static_cast<int16_t>(out.links.size() - 1));
            break;
          case TagKind::EndLink: if (links.size() > 1) links.pop_back(); break;
          case TagKind::Break: append(U'\n'); break;
          case TagKind::Font: {
            // Without a material attribute the current material carries on; an empty or unknown
            // name gives -1, the text's own.
            int16_t font = -1, material = tag.hasMaterial ? int16_t{-1} : materials.back();
            if (resources != nullptr) {
              if (!tag.font.empty()) font = IndexOf(out.fonts, resources->FindFont(tag.font));
              if (tag.hasMaterial && !tag.material.empty())
                material = IndexOf(out.materials, resources->FindMaterial(tag.material));
            }
            // Both stacks are pushed for every font tag, even with unchanged values, so that
            // </font> can pop them together.
            fonts.push_back(font);
            materials.push_back(material);
            break;
          }
          case TagKind::EndFont:
            if (fonts.size() > 1) {
              fonts.pop_back();
              materials.pop_back();
            }
            break;
        }
        if (consumed) {
          pos = close + 1;
          continue;
        }
      }
    }
    // Reached for plain characters and for a '<' that opens no tag; in that case the rest of the
    // would-be tag follows as text. The loop relies on DecodeAt moving pos past the character.
    append(Utf16::DecodeAt(text, pos));
  }
}

}  // namespace Engine
