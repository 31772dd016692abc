#pragma once
// Raw DEFLATE (RFC 1951: no zlib header or trailer), in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/decode_error.h"

namespace Engine::Deflate {

// 64 MiB: far above any model package or payload the game handles.
inline constexpr size_t kDefaultMaxInflatedSize = size_t{64} << 20;

// Inflates a complete stream. Throws DecodeError on bad or truncated data, on empty input, and
// when the output would pass maxSize bytes. Bytes after the end of the stream are ignored.
std::vector<uint8_t> Inflate(std::span<const uint8_t> compressed, size_t maxSize = kDefaultMaxInflatedSize);

std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);
std::vector<uint8_t> Compress(std::string_view text);

}  // namespace Engine::Deflate
