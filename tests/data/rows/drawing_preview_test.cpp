/*
 * Checks that Drawing and DataAPI build the same preview address from a drawing's id, with the
 * settings and the persistent folder moved to a temporary place.
 */
#include <gtest/gtest.h>

#include "data/rows/drawing.h"
#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "foundation/images/data_api.h"
#include "foundation/prefs/player_props.h"
#include "foundation/prefs/secured_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using Velmo::Sparvo::DataAPI;
using Velmo::Sparvo::Drawing;

class DrawingPreviewTest : public Testing::EngineTest {
 protected:
  DrawingPreviewTest() {
    Engine::Paths::SetPersistent(data.Path());
    Engine::SettingsStore::UseFile(data.Path() / "settings.json");
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("https://content.example/app");
  }
  ~DrawingPreviewTest() override {
    // These settings outlast the test object, so they are undone here, while the temporary folder
    // member still exists.
    Velmo::Utility::SecuredPrefs::ReleaseKeyStoreManager();
    Engine::SettingsStore::UseFile();
    Engine::Paths::Reset();
  }
  Testing::TempDir data;
};

TEST_F(DrawingPreviewTest, AnArtworksPreviewAddressIsTheContentServersRule) {
  const struct {
    const char* id;
    const char* uri;
  } cases[] = {
      {"fox_001", "https://content.example/app/previews/fox_001.jpg"},
      {"mysterious_17", "https://content.example/app/previews/mysterious_.jpg"},
  };
  // The number is cut from mysterious_17, leaving "mysterious_", but fox_001 keeps its digits, so
  // trailing digits alone do not cause the cut.
  for (const auto& c : cases) {
    EXPECT_EQ(Drawing::ImageUriForID(c.id), c.uri) << c.id;
    EXPECT_EQ(Drawing::ImageUriForID(c.id), DataAPI::GetEmptyPreviewUrl(c.id).OriginalString()) << c.id;
  }
}

}  // namespace
