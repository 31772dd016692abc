#pragma once
// MD5 digests as 32 lower-case hexadecimal characters.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

std::string Md5Hex(std::span<const uint8_t> bytes);
std::string Md5Hex(std::string_view text);

}  // namespace Engine
