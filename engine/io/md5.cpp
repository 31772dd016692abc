/*
 * Hashes bytes with OpenSSL's one-shot digest call and spells the result in hex; the text overload
 * reinterprets its characters as bytes and forwards.
 */
#include "engine/io/md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace Engine {

std::string Md5Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    throw std::runtime_error("MD5 digest failed.");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high nibble comes first, so the byte 0x9e becomes "9e".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string Md5Hex(std::string_view text) {
  return Md5Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace Engine
