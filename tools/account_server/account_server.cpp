/*
 * Serves sign-up, sign-in and account changes as JSON over HTTP, with users, tokens and outgoing
 * mails in one SQLite database. Two wrappers register the routes: one for open routes and one that
 * first turns the bearer token into a user. Both hold a single mutex around the handler, so
 * handlers run one at a time on the shared connection and must not lock it again. A handler
 * returns the success body or throws a failure, and the wrapper writes either as the response. The
 * constructor prepares libsodium, the tables and the routes before a port is bound, and the
 * destructor stops serving before it closes the database.
 */
#include "tools/account_server/account_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tools/loopback_http/loopback_http.h"

namespace AccountServer {
namespace {

using Json = nlohmann::json;

// The account error numbers and their fixed messages.
enum Error { Unknown = 2, WrongPassword = 104, EmailInUse = 105, EmailInvalid = 106, PasswordInvalid = 107,
             EmailOtherProvider = 108, EmailPasswordMismatch = 109 };

// Returns literals, so the pointer stays valid. Unknown and unlisted numbers share the default
// text.
const char* MessageOf(int error) {
  switch (error) {
    case WrongPassword: return "The password is wrong.";
    case EmailInUse: return "The e-mail address is already in use.";
    case EmailInvalid: return "The e-mail address is not valid.";
    case PasswordInvalid: return "The password must be 6 to 128 characters long.";
    case EmailOtherProvider: return "The e-mail address is used by an account of another sign-in method.";
    case EmailPasswordMismatch: return "The e-mail address and the password do not match.";
    default: return "The request could not be served.";
  }
}

// Thrown by handlers and caught in Open and Signed. It does not derive from std::exception, so it
// needs a catch of its own there.
struct Failure {
  // The HTTP status; the number below goes into the body.
  int status;
  int error;
};

constexpr size_t kMaxText = 254;
// Limits count bytes, not letters: three two-byte UTF-8 letters already make 6.
constexpr size_t kMinPassword = 6, kMaxPassword = 128;

// A plausibility check, not a full address grammar: exactly one @ with something before it, and a
// last dot with text on both sides in the domain.
bool IsWellFormedEmail(const std::string& email) {
  if (email.empty() || email.size() > kMaxText) return false;
  const size_t at = email.find('@');
  if (at == 0 || at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
  const size_t dot = email.rfind('.');
  if (dot == std::string::npos || dot < at + 2 || dot + 1 >= email.size()) return false;
  // Unsigned, so that bytes from 0x80 up do not turn negative and get caught by the control
  // character test; UTF-8 letters pass.
  for (unsigned char c : email)
    if (c <= ' ' || c == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == ',' || c == ';') return false;
  return true;
}

// Gives two digits per byte: 32 bytes make the 64 digits Authorised insists on, 16 make a 32-digit
// uid.
std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  // sodium_bin2hex also writes a closing zero, so the buffer has one place more, which is dropped
  // again below.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), buffer.data(), buffer.size());
  hex.pop_back();
  return hex;
}

// Hashes the token's hex text, not the bytes behind it. There is no salt or key, so equal tokens
// give equal hashes and a token can be found by its hash.
std::string TokenHash(const std::string& token) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
  std::string hex(sizeof hash * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), hash, sizeof hash);
  hex.pop_back();
  return hex;
}

// A prepared statement bound by position; texts are always bound, never spliced into SQL.
class Statement {
 public:
  // Throws when the SQL does not compile, for example when a table is missing. SQLite leaves the
  // handle null then, so nothing leaks although the destructor does not run.
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("account_server: ") + sqlite3_errmsg(db));
  }
  // Statements have to be gone before the connection closes, as sqlite3_close refuses while one is
  // open.
  ~Statement() { sqlite3_finalize(statement_); }
  // A copy would finalize the same handle twice.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Positions start at 1, while the columns read below start at 0.
  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so callers can bind temporaries such as
    // RandomHex(16).
    sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  // False at the end of the rows and also on an error.
  bool Row() { return sqlite3_step(statement_) == SQLITE_ROW; }
  // Runs a statement that returns no rows; false on a constraint or other fault.
  bool Run() { return sqlite3_step(statement_) == SQLITE_DONE; }
  // NULL reads as an empty text, which User relies on for accounts without a provider or a
  // password. The copy is needed because SQLite's pointer is valid only until the next step.
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  int ColumnCount() const { return sqlite3_column_count(statement_); }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// A snapshot of a row: later updates do not show in it, so a handler that needs new values reads
// the user again.
struct User {
  std::string uid, email, passwordHash, provider, firstName, lastName, birthGemId;
  bool emailVerified = false;
  // Sign-up leaves the provider column NULL, which ReadUser turns into an empty text.
  bool ByEmail() const { return provider.empty(); }
  // Joins with a space only when both parts exist. Provider accounts start with their whole name
  // in firstName, which then comes back unchanged.
  std::string DisplayName() const {
    if (lastName.empty()) return firstName;
    return firstName.empty() ? lastName : firstName + " " + lastName;
  }
};

// The order must match both ReadUser's column numbers and the order of User's members.
constexpr const char* kUserColumns =
    "uid, email, password_hash, provider, first_name, last_name, birth_gem, email_verified";

User ReadUser(const Statement& row) {
  return {row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), row.Text(5), row.Text(6), row.Int(7) != 0};
}

// A text member of at most kMaxText bytes, or nothing.
std::optional<std::string> TextMember(const Json& body, const char* key, size_t max = kMaxText) {
  // The contains test has to come first, because operator[] on a const object may not be used with
  // a missing key.
  if (!body.contains(key) || !body[key].is_string()) return std::nullopt;
  std::string text = body[key].get<std::string>();
  // Text that is too long looks like a missing member, so the caller refuses it rather than
  // storing a cut value.
  if (text.size() > max) return std::nullopt;
  return text;
}

}  // namespace

struct Server::Impl {
  httplib::Server http;
  std::thread thread;
  // Guards the database and the clock. It is not recursive, so code that runs inside a handler
  // must not call Outbox, StoredTexts or SetClock.
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  int port = -1;
  // Set before the routes are registered; while it is empty, ProviderSignIn refuses each request.
  std::optional<ProviderKey> providerKey;
  // Unix seconds, used for token expiry and for checking provider tokens.
  std::function<int64_t()> now = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      // Copied before the free below, since the message belongs to SQLite.
      std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error("account_server: " + message);
    }
  }

  // The condition goes into the SQL as it is, so it must be a literal with one placeholder, and
  // the outside value goes through Bind. The callers ask by uid, email or provider_key, each
  // unique, so at most one row fits.
  std::optional<User> UserWhere(const char* condition, const std::string& value) {
    const std::string sql = std::string("SELECT ") + kUserColumns + " FROM users WHERE " + condition;
    Statement select(db, sql.c_str());
    select.Bind(1, value);
    if (!select.Row()) return std::nullopt;
    return ReadUser(select);
  }

  // The clear token exists only in the return value; the table gets its hash and an expiry
  // 2,592,000 seconds ahead.
  std::string IssueToken(const std::string& uid) {
    const std::string token = RandomHex(32);
    Statement insert(db, "INSERT INTO tokens (hash, uid, expires) VALUES (?, ?, ?)");
    insert.Bind(1, TokenHash(token)).Bind(2, uid).Bind(3, now() + kTokenLifetimeSeconds).Run();
    return token;
  }

  Json Session(const User& user, const std::string& token) {
    Json session = {{"uid", user.uid},
                    {"email", user.email},
                    {"displayName", user.DisplayName()},
                    {"birthGemId", user.birthGemId},
                    {"byEmail", user.ByEmail()},
                    {"emailVerified", user.emailVerified}};
    // An empty token leaves the member out, for answers to a client that already holds its token.
    if (!token.empty()) session["token"] = token;
    return session;
  }

  // The user of the request's bearer token, when it is known and current.
  std::optional<User> Authorised(const httplib::Request& req, std::string* tokenHash = nullptr) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // "Bearer " has 7 characters, so only a header of exactly 71 goes on to the lookup.
    if (header.compare(0, prefix.size(), prefix) != 0 || header.size() != prefix.size() + 64) return std::nullopt;
    const std::string hash = TokenHash(header.substr(prefix.size()));
    // The comparison is strict: a token that expires at 1000 still works at 999 and no longer at
    // 1000.
    Statement select(db, "SELECT uid FROM tokens WHERE hash = ? AND expires > ?");
    select.Bind(1, hash).Bind(2, now());
    if (!select.Row()) return std::nullopt;
    // Lets sign-out remove exactly the token that was used.
    if (tokenHash) *tokenHash = hash;
    return UserWhere("uid = ?", select.Text(0));
  }

  static bool PasswordMatches(const User& user, const std::string& password) {
    // Provider accounts have no hash, so no password matches them. The stored string carries its
    // own salt and cost settings, which the verify call reads back.
    return !user.passwordHash.empty() &&
           crypto_pwhash_str_verify(user.passwordHash.c_str(), password.c_str(), password.size()) == 0;
  }

  // Each call draws a new salt, so the same password gives different strings and only
  // PasswordMatches can compare them. Empty when libsodium cannot do the work, usually for lack of
  // memory.
  static std::optional<std::string> HashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
      return std::nullopt;
    return std::string(hash);
  }

  static bool IsValidPassword(const std::optional<std::string>& password) {
    return password && password->size() >= kMinPassword && password->size() <= kMaxPassword;
  }

  // Each handler answers the success body or throws a Failure.
  Json SignUp(const Json& body) {
    const auto email = TextMember(body, "email");
    const auto password = TextMember(body, "password", kMaxPassword);
    const auto first = TextMember(body, "firstName"), last = TextMember(body, "lastName");
    const auto consent = TextMember(body, "newsletterConsent");
    // Checks run from the e-mail to the password to the rest, and the first fault decides the
    // answer. The costly hash comes after them.
    if (!email || !IsWellFormedEmail(*email)) throw Failure{400, EmailInvalid};
    if (!IsValidPassword(password)) throw Failure{400, PasswordInvalid};
    // Consent arrives here as the text "True" or "False", so a JSON boolean or "true" is refused;
    // UpdateNewsletter takes a boolean instead.
    if (!first || !last || !consent || (*consent != "True" && *consent != "False")) throw Failure{400, Unknown};
    if (UserWhere("email = ?", *email)) throw Failure{409, EmailInUse};
    const auto hash = HashPassword(*password);
    if (!hash) throw Failure{500, Unknown};
    Statement insert(db,
                     "INSERT INTO users (uid, email, password_hash, first_name, last_name, newsletter) "
                     "VALUES (?, ?, ?, ?, ?, ?)");
    insert.Bind(1, RandomHex(16)).Bind(2, *email).Bind(3, *hash).Bind(4, *first).Bind(5, *last);
    insert.Bind(6, int64_t{*consent == "True"});
    // The UNIQUE constraint has the last word, for instance when another process added the address
    // to the same file after the lookup.
    if (!insert.Run()) throw Failure{409, EmailInUse};
    // No session comes back; the client signs in with a second request.
    return Json::object();
  }

  Json SignIn(const Json& body) {
    const auto email = TextMember(body, "email");
    const auto password = TextMember(body, "password", kMaxPassword);
    if (!email || !password) throw Failure{400, EmailPasswordMismatch};
    const auto user = UserWhere("email = ?", *email);
    // Has to come before the password check: a provider account has no hash and would otherwise be
    // reported as a mismatch.
    if (user && !user->ByEmail()) throw Failure{409, EmailOtherProvider};
    // An unknown address and a wrong password get the same answer.
    if (!user || !PasswordMatches(*user, *password)) throw Failure{401, EmailPasswordMismatch};
    return Session(*user, IssueToken(user->uid));
  }

  Json ProviderSignIn(const Json& body) {
    // Provider tokens may be longer than the 254 bytes allowed by default.
    const auto token = TextMember(body, "token", 1024);
    if (!providerKey || !token) throw Failure{401, Unknown};
    const auto identity = VerifyProviderToken(*token, *providerKey, now());
    if (!identity || identity->subject.empty() || !IsWellFormedEmail(identity->email)) throw Failure{401, Unknown};
    // The provider's name keeps equal subjects apart: "a:7" and "b:7" are two accounts.
    const std::string key = identity->provider + ":" + identity->subject;
    auto user = UserWhere("provider_key = ?", key);
    if (!user) {
      // An address that already has an account is refused, not linked to the provider. A known
      // provider key skips this whole block, so its stored name and address stay as they are.
      if (UserWhere("email = ?", identity->email)) throw Failure{409, EmailOtherProvider};
      // password_hash stays NULL, which keeps password sign-in closed, and the address counts as
      // verified from the start.
      Statement insert(db,
                       "INSERT INTO users (uid, email, provider, provider_key, first_name, last_name, newsletter, "
                       "email_verified) VALUES (?, ?, ?, ?, ?, '', 0, 1)");
      const std::string uid = RandomHex(16);
      insert.Bind(1, uid).Bind(2, identity->email).Bind(3, identity->provider).Bind(4, key);
      insert.Bind(5, identity->displayName);
      if (!insert.Run()) throw Failure{409, EmailOtherProvider};
      // Read back so that the session also has the columns the insert left to their defaults.
      user = UserWhere("uid = ?", uid);
    }
    return Session(*user, IssueToken(user->uid));
  }

  // Only checks the password: no new token, no change. Provider accounts get WrongPassword
  // whatever they send.
  Json Reauthenticate(const User& user, const Json& body) {
    const auto password = TextMember(body, "password", kMaxPassword);
    if (!password || !PasswordMatches(user, *password)) throw Failure{401, WrongPassword};
    return Json::object();
  }

  Json UpdatePassword(const User& user, const Json& body) {
    const auto password = TextMember(body, "password", kMaxPassword);
    // An account made through a provider cannot be given a password here.
    if (!user.ByEmail()) throw Failure{400, Unknown};
    if (!IsValidPassword(password)) throw Failure{400, PasswordInvalid};
    const auto hash = HashPassword(*password);
    if (!hash) throw Failure{500, Unknown};
    Statement update(db, "UPDATE users SET password_hash = ? WHERE uid = ?");
    update.Bind(1, *hash).Bind(2, user.uid).Run();
    return Json::object();
  }

  Json UpdateDisplayName(const User& user, const Json& body) {
    const auto first = TextMember(body, "firstName"), last = TextMember(body, "lastName");
    if (!first || !last) throw Failure{400, Unknown};
    Statement update(db, "UPDATE users SET first_name = ?, last_name = ? WHERE uid = ?");
    update.Bind(1, *first).Bind(2, *last).Bind(3, user.uid).Run();
    // The user passed in still has the old names, so the answer is built from a fresh read.
    return Session(*UserWhere("uid = ?", user.uid), "");
  }

  Json UpdateBirthGem(const User& user, const Json& body) {
    // Stores the text as sent, up to 64 bytes; an empty one is accepted too.
    const auto id = TextMember(body, "id", 64);
    if (!id) throw Failure{400, Unknown};
    Statement update(db, "UPDATE users SET birth_gem = ? WHERE uid = ?");
    update.Bind(1, *id).Bind(2, user.uid).Run();
    return Json::object();
  }

  Json UpdateNewsletter(const User& user, const Json& body) {
    if (!body.contains("consent") || !body["consent"].is_boolean()) throw Failure{400, Unknown};
    Statement update(db, "UPDATE users SET newsletter = ? WHERE uid = ?");
    // The braces turn the bool into 0 or 1 and select the integer overload of Bind.
    update.Bind(1, int64_t{body["consent"].get<bool>()}).Bind(2, user.uid).Run();
    return Json::object();
  }

  // Only queues a row; nothing is sent from here. Outbox reads the rows back in this order.
  void Mail(const std::string& kind, const std::string& email) {
    Statement insert(db, "INSERT INTO outbox (kind, email) VALUES (?, ?)");
    insert.Bind(1, kind).Bind(2, email).Run();
  }

  // Answers the same for every well-formed address, so nobody learns who has an account.
  Json PasswordReset(const Json& body) {
    const auto email = TextMember(body, "email");
    if (!email || !IsWellFormedEmail(*email)) throw Failure{400, EmailInvalid};
    const auto user = UserWhere("email = ?", *email);
    // The mail goes to the address as stored, not as typed in the request. A provider account gets
    // none, as it has no password to reset.
    if (user && user->ByEmail()) Mail("reset", user->email);
    return Json::object();
  }

  Json EmailVerification(const User& user) {
    // Succeeds without a new mail when the address is already verified or the account came from a
    // provider.
    if (user.ByEmail() && !user.emailVerified) Mail("verification", user.email);
    return Json::object();
  }

  Json SignOut(const std::string& tokenHash) {
    // Removes this one token; the user's other sessions go on.
    Statement remove(db, "DELETE FROM tokens WHERE hash = ?");
    remove.Bind(1, tokenHash).Run();
    return Json::object();
  }

  Json Delete(const User& user) {
    // The schema has no foreign keys, so the tokens need a delete of their own. Taking them first
    // means that a stop in between leaves an account without sessions, not tokens without an
    // account.
    Statement tokens(db, "DELETE FROM tokens WHERE uid = ?");
    tokens.Bind(1, user.uid).Run();
    Statement users(db, "DELETE FROM users WHERE uid = ?");
    users.Bind(1, user.uid).Run();
    return Json::object();
  }

  static void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    // dump throws on text that is not valid UTF-8. The wrappers call this inside their try, so
    // that ends as a 500.
    res.set_content(body.dump(), "application/json");
  }

  static void AnswerFailure(httplib::Response& res, const Failure& failure) {
    Answer(res, failure.status, Json{{"error", failure.error}, {"message", MessageOf(failure.error)}});
  }

  // A route whose body must be a JSON object.
  void Open(const char* path, Json (Impl::*handler)(const Json&)) {
    http.Post(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
      // Held until the response is filled in, so a handler's lookup and the write that follows it
      // are not interleaved with another request.
      std::lock_guard lock(mutex);
      // With exceptions off, broken JSON gives a discarded value, which is not an object and so
      // gets the 400 below.
      const Json body = Json::parse(req.body, nullptr, false);
      try {
        if (!body.is_object()) throw Failure{400, Unknown};
        Answer(res, 200, (this->*handler)(body));
      } catch (const Failure& failure) {
        AnswerFailure(res, failure);
      } catch (const std::exception&) {
        // The exception's text is dropped, so SQLite messages do not reach the client.
        AnswerFailure(res, {500, Unknown});
      }
    });
  }

  // A route of a signed-in user.
  void Signed(const char* path, std::function<Json(const User&, const Json&, const std::string&)> handler) {
    auto serve = [this, handler](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      try {
        std::string tokenHash;
        // The token is checked before the body is parsed, so a request with both at fault gets the
        // 401.
        const auto user = Authorised(req, &tokenHash);
        if (!user) throw Failure{401, Unknown};
        // An empty body counts as {}, which GET and routes without members, such as sign-out,
        // need.
        Json body = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
        if (!body.is_object()) throw Failure{400, Unknown};
        Answer(res, 200, handler(*user, body, tokenHash));
      } catch (const Failure& failure) {
        AnswerFailure(res, failure);
      } catch (const std::exception&) {
        AnswerFailure(res, {500, Unknown});
      }
    };
    // The one route that only reads is a GET; the others are POST.
    if (std::string(path) == "/accounts/me") http.Get(path, serve);
    else http.Post(path, serve);
  }

  void Route() {
    Open("/accounts/sign-up", &Impl::SignUp);
    Open("/accounts/sign-in", &Impl::SignIn);
    Open("/accounts/provider-sign-in", &Impl::ProviderSignIn);
    Open("/accounts/password-reset", &Impl::PasswordReset);
    using H = std::function<Json(const User&, const Json&, const std::string&)>;
    // The lambdas fit handlers with fewer parameters to the one signature Signed takes.
    Signed("/accounts/reauthenticate", H([this](const User& u, const Json& b, const std::string&) { return Reauthenticate(u, b); }));
    Signed("/accounts/password", H([this](const User& u, const Json& b, const std::string&) { return UpdatePassword(u, b); }));
    Signed("/accounts/display-name", H([this](const User& u, const Json& b, const std::string&) { return UpdateDisplayName(u, b); }));
    Signed("/accounts/birth-gem", H([this](const User& u, const Json& b, const std::string&) { return UpdateBirthGem(u, b); }));
    Signed("/accounts/newsletter", H([this](const User& u, const Json& b, const std::string&) { return UpdateNewsletter(u, b); }));
    Signed("/accounts/email-verification", H([this](const User& u, const Json&, const std::string&) { return EmailVerification(u); }));
    Signed("/accounts/sign-out", H([this](const User&, const Json&, const std::string& t) { return SignOut(t); }));
    Signed("/accounts/delete", H([this](const User& u, const Json&, const std::string&) { return Delete(u); }));
    Signed("/accounts/me", H([this](const User& u, const Json&, const std::string&) { return Session(u, ""); }));
  }
};

Server::Server(std::filesystem::path database, std::optional<ProviderKey> providerKey) : impl_(std::make_unique<Impl>()) {
  // sodium_init returns 1 when it already ran, so a second server in the process is fine and only
  // a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("account_server: libsodium does not start");
  impl_->providerKey = providerKey;
  if (sqlite3_open(database.string().c_str(), &impl_->db) != SQLITE_OK)
    throw std::runtime_error("account_server: cannot open " + database.string());
  // IF NOT EXISTS keeps the data of an existing file. SQLite allows many NULLs in a UNIQUE column,
  // so password accounts can all leave provider_key empty.
  impl_->Exec(
      "CREATE TABLE IF NOT EXISTS users (uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE COLLATE NOCASE, "
      "password_hash TEXT, provider TEXT, provider_key TEXT UNIQUE, first_name TEXT NOT NULL DEFAULT '', "
      "last_name TEXT NOT NULL DEFAULT '', birth_gem TEXT NOT NULL DEFAULT '', newsletter INTEGER NOT NULL DEFAULT 0, "
      "email_verified INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires INTEGER NOT NULL);"
      "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, "
      "email TEXT NOT NULL)");
  LoopbackHttp::Configure(impl_->http);
  impl_->http.set_keep_alive_max_count(1);
  // 16,384 bytes; httplib refuses a larger body before a handler sees it.
  impl_->http.set_payload_max_length(16 * 1024);
  impl_->Route();
}

Server::~Server() {
  // Must come first, as a handler still running would use the closed database.
  Stop();
  sqlite3_close(impl_->db);
}

// Waits for a running request, so a handler does not see the clock change halfway.
void Server::SetClock(std::function<int64_t()> now) {
  std::lock_guard lock(impl_->mutex);
  impl_->now = std::move(now);
}

// Keeps the result for Url; on failure that is -1.
int Server::Bind(int port) { return impl_->port = LoopbackHttp::Bind(impl_->http, port); }
// Needs a successful Bind first and blocks the calling thread until Stop.
bool Server::Listen() { return impl_->http.listen_after_bind(); }

int Server::Start(int port) { return impl_->port = LoopbackHttp::Start(impl_->http, port, impl_->thread); }

// Takes no lock on purpose of order: a handler still in progress needs the mutex to finish.
void Server::Stop() { LoopbackHttp::Stop(impl_->http, impl_->thread); }

// Useful only after Bind or Start has succeeded, since the port is -1 before. The path brings its
// own leading slash.
std::string Server::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

std::vector<OutboxMail> Server::Outbox() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<OutboxMail> mails;
  Statement select(impl_->db, "SELECT kind, email FROM outbox ORDER BY seq");
  while (select.Row()) mails.push_back({select.Text(0), select.Text(1)});
  return mails;
}

std::vector<std::string> Server::StoredTexts() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> texts;
  // SELECT * also takes in columns added later. Numbers such as expires come out as text, and
  // NULLs are left out.
  for (const char* sql : {"SELECT * FROM users", "SELECT * FROM tokens"}) {
    Statement select(impl_->db, sql);
    while (select.Row())
      for (int c = 0; c < select.ColumnCount(); ++c)
        if (!select.IsNull(c)) texts.push_back(select.Text(c));
  }
  return texts;
}

}  // namespace AccountServer
