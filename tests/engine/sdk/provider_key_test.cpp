// The provider stand-ins' key of a run: read from the file SPARVO_PROVIDER_KEY_FILE names (as
// tools/play.sh sets it for the game and the account server), never built in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/io/paths.h"
#include "engine/sdk/provider_sign_in.h"
#include "engine/sdk/provider_token.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Sdk::ProviderSignIn;

// 64 hex digits, which make 32 bytes. The cases below lengthen, shorten or spoil this one value.
const std::string kHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

class ProviderKeyTest : public Testing::EngineTest {
 protected:
  ProviderKeyTest() { Engine::Paths::SetPersistent(dir.Path() / "persistent"); }
  ~ProviderKeyTest() override {
    // The environment belongs to the whole process, so a variable left set would leak into later
    // tests.
    unsetenv(Engine::Sdk::kProviderKeyFileVariable);
    Engine::Paths::Reset();
  }
  // Returns the path of the written file. The temporary stream closes at the end of its statement,
  // so the text is complete before anyone opens the path.
  std::string Write(const std::string& name, const std::string& text) {
    const auto path = (dir.Path() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  Testing::TempDir dir;
};

TEST_F(ProviderKeyTest, KeyFilesHoldExactly64HexDigits) {
  EXPECT_EQ(Engine::Sdk::ReadProviderKeyFile(Write("a", kHex)), Engine::Sdk::ProviderKeyFromHex(kHex));
  // White space around the digits is accepted, so a key file may end in a newline.
  EXPECT_TRUE(Engine::Sdk::ReadProviderKeyFile(Write("b", "\n  " + kHex + "\n")));
  // In order: 62 digits, 66 digits, text after the key, 64 characters of which two are not hex,
  // and an empty file.
  for (const std::string& text : {kHex.substr(2), kHex + "00", kHex + " extra", std::string("zz") + kHex.substr(2), std::string()})
    EXPECT_FALSE(Engine::Sdk::ReadProviderKeyFile(Write("c", text))) << text;
  EXPECT_FALSE(Engine::Sdk::ReadProviderKeyFile(dir.Path() / "missing"));
}

TEST_F(ProviderKeyTest, TheStandInSignsWithTheKeyOfTheNamedFile) {
  // The variable is set before the sign-in that needs it. setenv copies the string, so the
  // temporary path may go.
  setenv(Engine::Sdk::kProviderKeyFileVariable, Write("key.hex", kHex + "\n").c_str(), 1);
  ProviderSignIn google("google");
  std::string token;
  google.SignIn([&](ProviderSignIn::Outcome outcome, const std::string& t) {
    EXPECT_EQ(outcome, ProviderSignIn::Outcome::Success);
    token = t;
  });
  Frame();
  // Verifying with the same digits proves that the token was signed with the key from the file.
  const auto identity = Engine::Sdk::VerifyProviderToken(token, *Engine::Sdk::ProviderKeyFromHex(kHex), 0);
  ASSERT_TRUE(identity);
  EXPECT_EQ(identity->provider, "google");

  // A file that holds no key: the stand-in cannot sign, and says why.
  setenv(Engine::Sdk::kProviderKeyFileVariable, Write("bad.hex", "not a key").c_str(), 1);
  ProviderSignIn facebook("facebook");
  // Starts as Success, so a callback that never runs fails the test too.
  ProviderSignIn::Outcome outcome = ProviderSignIn::Outcome::Success;
  facebook.SignIn([&](ProviderSignIn::Outcome o, const std::string&) { outcome = o; });
  Frame();
  EXPECT_EQ(outcome, ProviderSignIn::Outcome::Failed);
  EXPECT_TRUE(log.Contains("SPARVO_PROVIDER_KEY_FILE names no file of 64 hex digits"));
}

}  // namespace
