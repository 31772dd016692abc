// The account road, typed and tapped against the local account server: an account created
// from the sign-in screen, the game started again signed in by its stored session, the name
// changed on the profile, a sign-out, and a sign-in with the typed e-mail and password; and a
// birth date picked on the profile for its birth gem. Each step reads the server's database and
// what the game stored.
#include <sqlite3.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/paths.h"
#include "foundation/prefs/secured_prefs.h"
#include "services/accounts/account_server_client.h"
#include "tests/roads/first_run.h"

namespace Testing::Roads {
namespace {

using Script = RoadScript;

constexpr const char* kEmail = "ada@example.org";
constexpr const char* kPassword = "s3cret-pass";

// Where the taps land on the road phone (from the bottom-left corner).
namespace Tap {
constexpr const char* kSignUpWithEmail = "180 446";   // sign-in screen
constexpr const char* kSignInWithEmail = "180 225";
constexpr const char* kNewEmail = "180 583";          // create-account screen
constexpr const char* kNewPassword = "150 490";
constexpr const char* kNewFirstName = "180 396";
constexpr const char* kNewLastName = "180 320";       // above the soft keyboard
constexpr const char* kHeader = "300 720";            // nothing there: the keyboard goes
constexpr const char* kCreate = "180 191";
constexpr const char* kEdit = "180 273";              // profile
constexpr const char* kSignOut = "180 167";
constexpr const char* kFirstName = "180 575";         // name form
constexpr const char* kLastName = "180 481";
constexpr const char* kSend = "180 399";
constexpr const char* kConfirmSignOut = "180 568";    // sign-out screen
constexpr const char* kSignInEmail = "180 558";       // e-mail sign-in form
constexpr const char* kSignInPassword = "180 464";
constexpr const char* kSignIn = "180 352";
constexpr const char* kBirthGemCircle = "180 420";  // profile
constexpr const char* kFindMyGem = "180 250";       // birth-date picker
constexpr const char* kCloseCross = "29 697";       // the picker's and its gem card's
}  // namespace Tap
// The picker's day wheel: a slow stroke of one day's width to the left brings the next day to
// the centre.
constexpr Engine::Vector2 kDayWheelFrom{260, 492}, kDayWheelTo{180, 492};

constexpr const char* kSignInAppeared = "[SigninAccountViewController] appeared";
constexpr const char* kProfileAppeared = "[ProfileAccountViewController] appeared";
constexpr const char* kPickerAppeared = "[BirthdateSelectorViewController] appeared";

class AccountRoad : public FirstRunRoadTest {
 protected:
  void SetUp() override { PlayFirstRun({.categoryFtue = false}); }

  // A run opened on the account screens, acting once the screen has appeared.
  static Script OnTheAccountScreens(const std::string& screen) {
    Script script;
    script.Wait("sparvo: showing account").Wait(screen);
    return script;
  }
  void PlayOnTheAccountScreens(const std::string& step, Script& script, double quitAfter = 0.5,
                               const std::string& clock = "") {
    Play({.step = step, .script = script.Quit(quitAfter), .args = {"--screen", "account"}, .clock = clock});
  }
  // From the sign-in screen: the e-mail account form typed in (shot once filled) and sent, to
  // the profile.
  static Script& CreateAnAccount(Script& script, const fs::path& filled) {
    return script.Tap(0, Tap::kSignUpWithEmail)
        .Wait("[CreateAccountViewController] appeared")
        .Tap(0.3, Tap::kNewEmail)
        .At(0.6, std::string("type ") + kEmail)
        .Tap(0.3, Tap::kNewPassword)
        .At(0.6, std::string("type ") + kPassword)
        .Tap(0.3, Tap::kNewFirstName)
        .At(0.6, "type Ada")
        .Tap(0.3, Tap::kNewLastName)
        .At(0.6, "type Lune")
        .Tap(0.2, Tap::kHeader)
        .Shot(0.6, filled)
        .Tap(0.1, Tap::kCreate)
        .Wait(kProfileAppeared, 30);
  }

  // The server's users: email, password hash, first and last names.
  std::vector<std::vector<std::string>> Users() const {
    return Rows("SELECT email, password_hash, first_name, last_name FROM users ORDER BY email");
  }
  int Tokens() const { return std::stoi(Rows("SELECT COUNT(*) FROM tokens").at(0).at(0)); }
  std::vector<std::vector<std::string>> Rows(const char* sql) const {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(File("accounts.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::vector<std::string>> rows;
    sqlite3_exec(
        db, sql,
        [](void* out, int n, char** values, char**) {
          auto& r = static_cast<std::vector<std::vector<std::string>>*>(out)->emplace_back();
          for (int i = 0; i < n; ++i) r.emplace_back(values[i] ? values[i] : "");
          return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
  }
  // The profile the game keeps in its settings ("" when there is none).
  std::string StoredProfile() const {
    const auto settings = nlohmann::json::parse(Engine::Files::ReadAllText(Data() / "settings.json"));
    return settings.value("Velmo.Connect.Profil", "");
  }
  // The session token the game keeps in its secured store.
  std::string StoredToken() const {
    Engine::Paths::SetPersistent(Data());
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    std::string token = Velmo::Utility::SecuredPrefs::GetString(Velmo::Connect::AccountServerClient::TOKEN_KEY);
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    return token;
  }
  // Whether any file of the data folder or any run's log holds the text in the clear (the
  // scripts, which type it, aside).
  bool AnyFileHolds(const std::string& text) const {
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
      if (entry.is_regular_file() && !entry.path().filename().string().ends_with("_script.txt") &&
          Engine::Files::ReadAllText(entry.path()).find(text) != std::string::npos)
        return true;
    return false;
  }
};

TEST_F(AccountRoad, CreateAnAccountStartAgainSignedInRenameSignOutAndSignIn) {
  Script create = OnTheAccountScreens(kSignInAppeared);
  create.Shot(1, File("signin.png"));
  CreateAnAccount(create, File("create_account.png")).Shot(0.5, File("profile.png"));
  PlayOnTheAccountScreens("create an account from the sign-in screen", create);
  EXPECT_TRUE(MatchesRoadReference(File("signin.png"), "account_signin_en"));
  EXPECT_TRUE(MatchesRoadReference(File("create_account.png"), "account_create_en"));
  EXPECT_TRUE(MatchesRoadReference(File("profile.png"), "account_profile_en"));
  auto users = Users();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0][0], kEmail);
  EXPECT_TRUE(users[0][1].starts_with("$argon2id$")) << users[0][1];
  EXPECT_EQ(users[0][2], "Ada");
  EXPECT_EQ(users[0][3], "Lune");
  EXPECT_EQ(Tokens(), 1);
  EXPECT_EQ(StoredProfile(), R"({"displayName":"Ada Lune","email":"ada@example.org","birthGemId":""})");
  const std::string token = StoredToken();
  ASSERT_FALSE(token.empty());
  EXPECT_FALSE(AnyFileHolds(token)) << "the session token is kept only encrypted";
  EXPECT_FALSE(AnyFileHolds(kPassword)) << "no file or log holds the password";

  // The next run is signed in by its stored session: the account screens open on the profile.
  Script rename = OnTheAccountScreens(kProfileAppeared);
  rename.Tap(0.3, Tap::kEdit)
      .Wait("[ClientAccountViewController] appeared as type 1")
      .Tap(0.3, Tap::kFirstName)
      .At(0.6, "type Adèle")
      .Tap(0.3, Tap::kLastName)
      .At(0.6, "type Lovelace")
      .Tap(0.3, Tap::kSend)
      .Wait(kProfileAppeared, 30)
      .Shot(0.5, File("profile_renamed.png"));
  PlayOnTheAccountScreens("start again signed in and change the name", rename);
  EXPECT_TRUE(MatchesRoadReference(File("profile_renamed.png"), "account_profile_renamed_en"));
  users = Users();
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0][2], "Adèle");
  EXPECT_EQ(users[0][3], "Lovelace");
  EXPECT_EQ(StoredProfile(), R"({"displayName":"Adèle Lovelace","email":"ada@example.org","birthGemId":""})");
  EXPECT_EQ(StoredToken(), token);

  // Signing out closes the account screens, ends the session on both sides and forgets the
  // profile.
  Script signOut = OnTheAccountScreens(kProfileAppeared);
  signOut.Tap(0.3, Tap::kSignOut)
      .Wait("[ClientAccountViewController] appeared as type 2")
      .Shot(0.3, File("sign_out.png"))
      .Tap(0, Tap::kConfirmSignOut);
  PlayOnTheAccountScreens("sign out", signOut, 2);
  EXPECT_TRUE(MatchesRoadReference(File("sign_out.png"), "account_sign_out_en"));
  EXPECT_EQ(StoredProfile(), "");
  EXPECT_EQ(StoredToken(), "");
  EXPECT_EQ(Tokens(), 0);

  // Signed out, the account screens open on the sign-in screen; the e-mail form signs in again.
  Script signIn = OnTheAccountScreens(kSignInAppeared);
  signIn.Tap(0.3, Tap::kSignInWithEmail)
      .Wait("[ClientAccountViewController] appeared as type 0")
      .Tap(0.3, Tap::kSignInEmail)
      .At(0.6, std::string("type ") + kEmail)
      .Tap(0.3, Tap::kSignInPassword)
      .At(0.6, std::string("type ") + kPassword)
      .Tap(0.3, Tap::kHeader)
      .Shot(0.6, File("sign_in.png"))
      .Tap(0.1, Tap::kSignIn)
      .Wait(kProfileAppeared, 30)
      .Shot(0.5, File("profile_signed_in.png"));
  PlayOnTheAccountScreens("sign in with the e-mail and password", signIn);
  EXPECT_TRUE(MatchesRoadReference(File("sign_in.png"), "account_sign_in_en"));
  EXPECT_TRUE(MatchesRoadReference(File("profile_signed_in.png"), "account_profile_renamed_en"));
  EXPECT_EQ(Tokens(), 1);
  EXPECT_FALSE(StoredToken().empty());
  EXPECT_EQ(StoredProfile(), R"({"displayName":"Adèle Lovelace","email":"ada@example.org","birthGemId":""})");
  EXPECT_FALSE(AnyFileHolds(kPassword));
}

// The birth gem: the profile's circle opens the birth-date picker on the game clock's day
// (15 March); the day wheel turned to the 16th, the gem born that day opens on its card; back
// on the profile the circle shows it. The server and the game keep it, and the next run's
// profile shows it again.
TEST_F(AccountRoad, ABirthDatePickedOnTheProfileGivesTheBirthGemThatStays) {
  Script create = OnTheAccountScreens(kSignInAppeared);
  CreateAnAccount(create.Pause(1), File("create_account.png"));
  PlayOnTheAccountScreens("create an account", create);

  Script pick = OnTheAccountScreens(kProfileAppeared);
  pick.Tap(0.5, Tap::kBirthGemCircle)
      .Wait(kPickerAppeared)
      .Shot(0.5, File("picker.png"))
      .Drag(0, kDayWheelFrom, kDayWheelTo, 0.8)
      .Shot(1.5, File("picked.png"))
      .Tap(0.3, Tap::kFindMyGem)
      .Wait("Analytics event 'birthstone_date_picked'")
      .Shot(3.5, File("birth_gem_card.png"))  // once the circle has filled
      .Tap(0.2, Tap::kCloseCross)
      .Tap(1.5, Tap::kCloseCross)
      .Shot(1.5, File("profile_birth_gem.png"));
  PlayOnTheAccountScreens("pick a birth date on the profile", pick, 0.5, "2026-03-15T10:00:00Z");
  EXPECT_TRUE(MatchesRoadReference(File("picker.png"), "account_birth_date_15_march_en"));
  EXPECT_TRUE(MatchesRoadReference(File("picked.png"), "account_birth_date_16_march_en"));
  EXPECT_TRUE(MatchesRoadReference(File("birth_gem_card.png"), "account_birth_gem_card_en"));
  // The circle's gem catches the light as the gem manager turns it: a little of the screen
  // differs from run to run.
  constexpr double kGemLight = 0.02;
  EXPECT_TRUE(MatchesRoadReference(File("profile_birth_gem.png"), "account_profile_birth_gem_en", kGemLight));
  const std::vector<std::string> events = AppEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "birthstone_date_picked"), events.end());
  // The emerald of brillant cut is born on 16 March.
  constexpr const char* kStored = R"({"displayName":"Ada Lune","email":"ada@example.org","birthGemId":"brillant-015"})";
  EXPECT_EQ(StoredProfile(), kStored);
  EXPECT_EQ(Rows("SELECT birth_gem FROM users"), std::vector<std::vector<std::string>>{{"brillant-015"}});

  Script again = OnTheAccountScreens(kProfileAppeared);
  again.Shot(1, File("profile_again.png"));
  PlayOnTheAccountScreens("start again: the birth gem stays", again);
  EXPECT_TRUE(MatchesRoadReference(File("profile_again.png"), "account_profile_birth_gem_en", kGemLight));
  EXPECT_EQ(StoredProfile(), kStored);
}

}  // namespace
}  // namespace Testing::Roads
