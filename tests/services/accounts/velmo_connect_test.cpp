/*
 * Checks VelmoConnect and the cached UserProfile without any server or client. With the slots
 * empty, calls go to a fallback that answers at once with a warning. With the listeners
 * registered, account events invoked by the test change the profile, which is kept as JSON in the
 * settings store. The last test feeds that store texts that do not read as a profile.
 */
#include <gtest/gtest.h>

#include "engine/io/settings_store.h"
#include "foundation/events/events_manager.h"
#include "services/accounts/velmo_connect.h"
#include "tests/services/services_test.h"

namespace {

using namespace Velmo::Connect;
using Velmo::Utility::Events::EventsManager;

class VelmoConnectTest : public Testing::ServicesTest {
 protected:
  // The reset comes first, otherwise listeners left by an earlier test would handle the events
  // too, and a reset afterwards would drop the ones just registered.
  VelmoConnectTest() {
    EventsManager::ResetForTesting();
    VelmoConnect::RegisterToMessages();
  }
  ~VelmoConnectTest() override { EventsManager::ResetForTesting(); }
};

TEST_F(VelmoConnectTest, EmptySlotsAnswerNoAndCommandsCallBackUnknownWithAWarning) {
  // The rest holds only with an empty slot; a client left plugged in by another test would answer
  // instead.
  ASSERT_EQ(VelmoConnect::ProxySlot, nullptr);
  EXPECT_FALSE(VelmoConnect::IsUserSignedIn());
  EXPECT_FALSE(VelmoConnect::IsUserSignedInByEmail());
  EXPECT_EQ(VelmoConnect::UserEmail(), "");
  // Commands without a callback must simply return.
  VelmoConnect::SignOut();
  VelmoConnect::UpdateDisplayName("Ada", "Lune");
  int answers = 0;
  VelmoConnect::Proxy().DeleteAccount([&](bool ok, const std::string&, DeleteAccountError e) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(e, DeleteAccountError::Unknown);
    ++answers;
  });
  VelmoConnect::EmailLogger().EmailSignIn("a@example.org", "pw", [&](bool ok, const std::string&, SignInError e) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(e, SignInError::Unknown);
    ++answers;
  });
  VelmoConnect::EmailLogger().SendPasswordResetEmail("a@example.org", [&](bool ok, VelmoNetworkError e) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(e, VelmoNetworkError::Unknown);
    ++answers;
  });
  // No frames run before this check, so the three callbacks were called inside their calls.
  EXPECT_EQ(answers, 3);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No account backend is set: EmailSignIn"));
}

TEST_F(VelmoConnectTest, TheProfileFollowsTheEventsAndStartsEmpty) {
  EXPECT_EQ(UserProfile::Displayname(), "");
  EXPECT_EQ(UserProfile::BirthGemId(), "");
  EXPECT_FALSE(Engine::SettingsStore::HasKey(UserProfile::PROFILE_KEY));

  VelmoConnect::SetUserInfos("ada@example.org", "Ada", "");
  // An event field without a value leaves the profile's own value alone: the name stays Ada while
  // the gem becomes garnet.
  EventsManager::Invoke(nullptr, UserInfoDidChangeEvent{std::nullopt, std::string("garnet")});
  EXPECT_EQ(UserProfile::Displayname(), "Ada");
  EXPECT_EQ(Engine::SettingsStore::GetString(UserProfile::PROFILE_KEY),
            R"({"displayName":"Ada","email":"ada@example.org","birthGemId":"garnet"})");

  EventsManager::Invoke(nullptr, AuthDidChangeEvent{true, "u1"});
  EXPECT_EQ(Engine::SettingsStore::GetString(VelmoConnect::LAST_LOGIN_KEY), "id");
  // Signing out removes the stored key itself, and reads then give empty texts.
  EventsManager::Invoke(nullptr, AuthDidChangeEvent{false, ""});
  EXPECT_FALSE(Engine::SettingsStore::HasKey(UserProfile::PROFILE_KEY));
  EXPECT_EQ(UserProfile::Email(), "");
}

TEST_F(VelmoConnectTest, AnEmptyNameWarnsAndIsStoredAndAnUnreadableProfileIsReplaced) {
  // An empty name is still written after the warning, and the JSON carries all three fields even
  // when they are empty.
  UserProfile::Displayname("");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "New DisplayName is null or empty"));
  EXPECT_EQ(Engine::SettingsStore::GetString(UserProfile::PROFILE_KEY), R"({"displayName":"","email":"","birthGemId":""})");

  // Four ways to be unreadable: no JSON, an array instead of an object, missing fields, and a
  // number where a text belongs. The log is cleared for each, so a warning from the one before
  // cannot count.
  for (const char* stored : {"not json", "[1,2]", R"({"displayName":"A"})", R"({"displayName":1,"email":"","birthGemId":""})"}) {
    Engine::SettingsStore::SetString(UserProfile::PROFILE_KEY, stored);
    log.Clear();
    EXPECT_EQ(UserProfile::Email(), "") << stored;
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "stored profile does not read")) << stored;
  }
  // The store still holds the last unreadable text. Setting one field writes a whole new profile,
  // with the others empty rather than taken from the old text.
  UserProfile::Email("ada@example.org");
  EXPECT_EQ(Engine::SettingsStore::GetString(UserProfile::PROFILE_KEY),
            R"({"displayName":"","email":"ada@example.org","birthGemId":""})");
}

}  // namespace
