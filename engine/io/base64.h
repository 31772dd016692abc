#pragma once
// Standard base64 (RFC 4648 alphabet, '=' padding).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/decode_error.h"

namespace Engine::Base64 {

std::string Encode(std::span<const uint8_t> bytes);
std::string Encode(std::string_view bytes);
// Blanks, tabs and line breaks are skipped; anything else outside the alphabet, a length that
// is not a multiple of 4, or misplaced padding throws DecodeError.
std::vector<uint8_t> Decode(std::string_view text);

}  // namespace Engine::Base64
