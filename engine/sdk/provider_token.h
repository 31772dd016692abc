#pragma once
// Sign-in tokens of the provider stand-ins: "<provider>|<subject>|<email>|<name>|<expiry>"
// followed by "." and the hex crypto_auth tag of that text under a key the stand-ins share
// with the account server (tools/account_server), which checks the tag before it finds or
// makes an account.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Sdk {

using ProviderKey = std::array<unsigned char, 32>;

struct ProviderIdentity {
  std::string provider;  // "facebook" or "google"
  std::string subject;   // the provider's id of the user
  std::string email;
  std::string displayName;
  int64_t expiry = 0;    // unix seconds
};

// Fails (empty) when a field holds '|' or the key is unusable.
std::optional<std::string> SignProviderToken(const ProviderIdentity& identity, const ProviderKey& key);
// The identity of a token whose tag verifies and which has not expired at `now`.
std::optional<ProviderIdentity> VerifyProviderToken(const std::string& token, const ProviderKey& key, int64_t now);
// Reads 64 hex digits; empty on anything else.
std::optional<ProviderKey> ProviderKeyFromHex(const std::string& hex);
// A key file holds the 64 hex digits (surrounding white space allowed); empty when the file
// cannot be read or holds anything else.
std::optional<ProviderKey> ReadProviderKeyFile(const std::filesystem::path& file);
// The environment variable naming the key file of a run (tools/play.sh sets it; the key is
// never part of the build).
inline constexpr const char* kProviderKeyFileVariable = "SPARVO_PROVIDER_KEY_FILE";

}  // namespace Engine::Sdk
