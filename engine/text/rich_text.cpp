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
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

Color32 ToColor32(Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

enum class TagKind { None, Bold, EndBold, Underline, EndUnderline, Size, EndSize, Color, EndColor, Link, EndLink, Break };

struct Tag {
  TagKind kind = TagKind::None;
  float size = 0;
  Color32 color;
  std::string_view link;
};

// Reads the tag between '<' and '>' (exclusive) against the current size.
Tag ReadTag(std::string_view body, float currentSize, float baseSize) {
  Tag tag;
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
    return tag;
  }
  value = Unquote(value);
  if (EqualsIgnoreCase(name, "size")) {
    float n = 0;
    std::string_view number = value;
    if (number.size() > 2 && EqualsIgnoreCase(number.substr(number.size() - 2), "px")) number.remove_suffix(2);
    if (!number.empty() && number.back() == '%') {
      if (!ParseFloat(number.substr(0, number.size() - 1), n)) return tag;
      n = baseSize * n / 100.0f;
    } else if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
      if (!ParseFloat(number.substr(1), n)) return tag;
      n = currentSize + (number.front() == '+' ? n : -n);
    } else if (!ParseFloat(number, n)) {
      return tag;
    }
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

void ParseRichText(std::string_view text, bool richText, const BaseStyle& base, ParsedText& out) {
  out.Clear();
  // Style stacks; the last entry is the current value. Sizes and colours nest; links too.
  thread_local std::vector<float> sizes;
  thread_local std::vector<Color32> colors;
  thread_local std::vector<int16_t> links;
  sizes.assign(1, base.size);
  colors.assign(1, base.color);
  links.assign(1, -1);
  int bold = base.bold ? 1 : 0;
  int underline = 0;

  auto append = [&](char32_t c) {
    StyledChar s;
    s.code = c;
    s.byteOffset = static_cast<uint32_t>(out.plain.size());
    s.size = sizes.back();
    s.color = colors.back();
    s.link = links.back();
    s.bold = bold > 0;
    s.underline = underline > 0;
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
            out.links.push_back({std::string(tag.link), static_cast<int>(out.chars.size()), 0});
            links.push_back(static_cast<int16_t>(out.links.size() - 1));
            break;
          case TagKind::EndLink: if (links.size() > 1) links.pop_back(); break;
          case TagKind::Break: append(U'\n'); break;
        }
        if (consumed) {
          pos = close + 1;
          continue;
        }
      }
    }
    append(Utf16::DecodeAt(text, pos));
  }
}

}  // namespace Engine
