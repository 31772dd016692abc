/*
 * Converts between bytes and base64 text. Encode packs three bytes at a time into a 24-bit number
 * and writes it as four 6-bit symbols; Decode goes the other way, looking up each character in a
 * table built at compile time and collecting four symbols before it emits bytes. No state is kept
 * between calls.
 */
#include "engine/io/base64.h"

#include <array>

namespace Engine::Base64 {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kPad = -2;
constexpr int8_t kSkip = -3;
constexpr int8_t kBad = -1;

// All 256 slots are filled, so any char can index the table once cast to uint8_t; the negative
// markers cannot clash with the symbol values 0 to 63.
constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> table{};
  for (auto& v : table) v = kBad;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  table['='] = kPad;
  table[' '] = kSkip;
  table['\t'] = kSkip;
  table['\r'] = kSkip;
  table['\n'] = kSkip;
  return table;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Encode(std::span<const uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const size_t rest = bytes.size() - i;
  // One byte left over gives two symbols and two '=', two bytes give three symbols and one '=':
  // "M" becomes "TQ==" and "Ma" becomes "TWE=".
  if (rest > 0) {
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> Decode(std::string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t quad = 0;
  int filled = 0;  // symbols of the current group of four
  int padding = 0;
  for (const char c : text) {
    const int8_t v = kTable[static_cast<uint8_t>(c)];
    if (v == kSkip) continue;
    if (v == kBad) throw DecodeError("The input is not a valid Base-64 string: it contains a character outside the alphabet.");
    if (v == kPad) {
      // Padding may only fill the last one or two places of the last group.
      if (filled < 2) throw DecodeError("The input is not a valid Base-64 string: misplaced padding.");
      ++padding;
      ++filled;
    } else {
      if (padding > 0) throw DecodeError("The input is not a valid Base-64 string: data after the padding.");
      quad = (quad << 6) | static_cast<uint32_t>(v);
      ++filled;
    }
    if (filled == 4) {
      // The '=' places count as zero bits, which moves the data to where a full group has it: for
      // "TQ==" quad is 19 * 64 + 16 = 1232, shifted by 12 it is 0x4D0000, and only the byte 0x4D
      // is kept.
      quad <<= 6 * padding;
      out.push_back(static_cast<uint8_t>(quad >> 16));
      if (padding < 2) out.push_back(static_cast<uint8_t>(quad >> 8));
      if (padding < 1) out.push_back(static_cast<uint8_t>(quad));
      quad = 0;
      filled = 0;
      if (padding > 0) padding = 3;  // marks the end: nothing may follow
    }
  }
  if (filled != 0) throw DecodeError("The input is not a valid Base-64 string: its length is not a multiple of 4.");
  return out;
}

}  // namespace Engine::Base64
