#pragma once
// The account server: the project's own account backend on a loopback port, in SQLite.
//
// Every route takes and answers JSON by POST (GET for "who am I"); routes past sign-in carry
// "Authorization: Bearer <token>".
//   /accounts/sign-up           {email, password, firstName, lastName, newsletterConsent}
//   /accounts/sign-in           {email, password}          -> the session (below)
//   /accounts/provider-sign-in  {token}                    -> the session; a provider token
//                                (provider_token.h) finds or makes the provider's account
//   /accounts/reauthenticate    {password}
//   /accounts/password          {password}                 the new password
//   /accounts/display-name      {firstName, lastName}
//   /accounts/birth-gem         {id}
//   /accounts/newsletter        {consent: bool}
//   /accounts/email-verification {}                        a mail in the outbox
//   /accounts/password-reset    {email}                    success for any well-formed address
//   /accounts/sign-out          {}                         revokes the token
//   /accounts/delete            {}                         deletes the account and its tokens
//   GET /accounts/me                                       the session without its token
// The session: {"token", "uid", "email", "displayName", "birthGemId", "byEmail",
// "emailVerified"}. A success answers 200; a failure a 4xx with {"error": number, "message"}:
// the account error numbers the client knows (2 unknown, 104 wrong password, 105 e-mail in use,
// 106 e-mail invalid, 107 password invalid, 108 e-mail in use by another provider, 109 e-mail
// and password mismatch) and fixed messages that never repeat what came in. A token that is
// missing, unknown, expired or revoked answers 401 with error 2.
//
// Passwords are kept only as Argon2id strings (crypto_pwhash_str), tokens (32 random bytes)
// only as their BLAKE2b hashes, for 30 days. Mails go to the outbox table.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/provider_token.h"

namespace AccountServer {

using Engine::Sdk::ProviderKey;
using Engine::Sdk::ProviderKeyFromHex;
using Engine::Sdk::SignProviderToken;
using Engine::Sdk::VerifyProviderToken;

constexpr int64_t kTokenLifetimeSeconds = 30LL * 24 * 3600;

struct OutboxMail {
  std::string kind;  // "reset" or "verification"
  std::string email;
};

class Server {
 public:
  // Without a provider key provider sign-ins are refused.
  Server(std::filesystem::path database, std::optional<ProviderKey> providerKey);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The unix time the server reads (tests move it).
  void SetClock(std::function<int64_t()> now);

  // Binds 127.0.0.1 on the port (0: a free one) and returns it, -1 on failure.
  int Bind(int port);
  bool Listen();
  // Binds and serves on a background thread.
  int Start(int port);
  void Stop();
  std::string Url(const std::string& path) const;

  std::vector<OutboxMail> Outbox() const;
  // Every text of the users and tokens tables, for tests that look for secrets.
  std::vector<std::string> StoredTexts() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace AccountServer
