/*
 * Turns an identity into a signed text token and back. Signing joins the five fields with '|' and
 * appends a dot and the hex tag of exactly that text. Verifying goes the other way and looks at
 * the fields only after the tag has matched. Both ends need the same key, which is parsed from hex
 * text or a key file, and each refusal is an empty optional.
 */
#include "engine/sdk/provider_token.h"

#include <sodium.h>

#include <fstream>
#include <vector>

namespace Engine::Sdk {
namespace {

std::string ToHex(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing zero, so a 32-byte tag needs 65 characters here and
  // pop_back leaves 64.
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes, size);
  hex.pop_back();
  return hex;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  // Starting with one empty part keeps empty fields in place: "a||b" gives "a", "" and "b".
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

std::optional<std::string> SignProviderToken(const ProviderIdentity& identity, const ProviderKey& key) {
  if (sodium_init() < 0) return std::nullopt;
  // A '|' inside a field would shift the fields after it when the verifier splits the body.
  for (const std::string* field : {&identity.provider, &identity.subject, &identity.email, &identity.displayName})
    if (field->find('|') != std::string::npos) return std::nullopt;
  const std::string body = identity.provider + "|" + identity.subject + "|" + identity.email + "|" +
                           identity.displayName + "|" + std::to_string(identity.expiry);
  unsigned char tag[crypto_auth_BYTES];
  crypto_auth(tag, reinterpret_cast<const unsigned char*>(body.data()), body.size(), key.data());
  return body + "." + ToHex(tag, sizeof tag);
}

std::optional<ProviderIdentity> VerifyProviderToken(const std::string& token, const ProviderKey& key, int64_t now) {
  if (sodium_init() < 0) return std::nullopt;
  // The last dot is the separator: an email may hold dots, hex digits cannot.
  const size_t dot = token.rfind('.');
  if (dot == std::string::npos || token.size() - dot - 1 != crypto_auth_BYTES * 2) return std::nullopt;
  const std::string body = token.substr(0, dot);
  unsigned char tag[crypto_auth_BYTES];
  size_t length = 0;
  if (sodium_hex2bin(tag, sizeof tag, token.c_str() + dot + 1, crypto_auth_BYTES * 2, nullptr, &length, nullptr) != 0 ||
      length != sizeof tag)
    return std::nullopt;
  if (crypto_auth_verify(tag, reinterpret_cast<const unsigned char*>(body.data()), body.size(), key.data()) != 0)
    return std::nullopt;
  const std::vector<std::string> parts = Split(body, '|');
  if (parts.size() != 5) return std::nullopt;
  ProviderIdentity identity{parts[0], parts[1], parts[2], parts[3], 0};
  try {
    identity.expiry = std::stoll(parts[4]);
  } catch (...) {
    return std::nullopt;
  }
  // A token is already refused in the second its expiry names.
  if (identity.expiry <= now) return std::nullopt;
  return identity;
}

std::optional<ProviderKey> ProviderKeyFromHex(const std::string& hex) {
  if (sodium_init() < 0 || hex.size() != 64) return std::nullopt;
  ProviderKey key{};
  size_t length = 0;
  if (sodium_hex2bin(key.data(), key.size(), hex.c_str(), hex.size(), nullptr, &length, nullptr) != 0 ||
      length != key.size())
    return std::nullopt;
  return key;
}

std::optional<ProviderKey> ReadProviderKeyFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string hex, rest;
  // The second read has to fail: another word after the key refuses the file.
  if (!(in >> hex) || (in >> rest)) return std::nullopt;
  return ProviderKeyFromHex(hex);
}

}  // namespace Engine::Sdk
