#pragma once
// The fixture of the browsing screenshots over real content: the build's content database,
// the pictures served by the local content server over the built content and loaded through
// the disk and memory caches, a fixed clock, in English or Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browsing/cells/sparvo_view_cell.h"
#include "data/data_sources.h"
#include "data/databases/sparvo_db.h"
#include "data/rows/creation.h"
#include "engine/core/system_clock.h"
#include "engine/platform/device.h"
#include "foundation/device/device_state.h"
#include "engine/io/settings_store.h"
#include "foundation/bundles/asset_bundle_manager.h"
#include "foundation/images/disk_cache.h"
#include "foundation/images/image_provider.h"
#include "foundation/prefs/player_props.h"
#include "tests/browsing/browsing_screenshots.h"
#include "tests/support/http/pump.h"
#include "tools/content_server/content_server.h"

namespace Testing::Browsing {

struct Language {
  const char* code;
};

class ContentScreenshotTest : public Testing::Browsing::BrowsingScreenshotTest,
                            public ::testing::WithParamInterface<Language> {
 protected:
  ContentScreenshotTest() : BrowsingScreenshotTest(GetParam().code) {
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
    Engine::Paths::SetPersistent(persistent.Path());
    Engine::SettingsStore::UseFile(persistent.Path() / "settings.json");
    Engine::SystemClock::SetFixed(Engine::DateTime(2025, 3, 10, 12, 0, 0, Engine::DateTimeKind::Utc));
    Velmo::Sparvo::DataSources::Reset();
    database = &Engine::GameObject::Create("SparvoDB");
    database->AddComponent<Velmo::AssetBundle::AssetBundleManager>();
    auto& db = database->AddComponent<Velmo::Sparvo::SparvoDB>();
    auto setup = db.StartRoutine(db.Setup());
    for (int i = 0; i < 40 && setup.IsRunning(); ++i) Frame();

    const int port = server.Start(0);
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(port));
    auto& images = Engine::GameObject::Create("Images");
    images.AddComponent<Velmo::Sparvo::DiskCache>().Init();
    images.AddComponent<Velmo::Sparvo::ImageProvider>();
  }
  ~ContentScreenshotTest() override {
    if (auto* cache = Velmo::Sparvo::DiskCache::Instance()) cache->WaitForWrites();
    server.Stop();
    Engine::DestroyImmediate(database);
    Velmo::Sparvo::DataSources::Reset();
    Engine::SettingsStore::UseFile();
    Engine::Paths::Reset();
  }

  static void Complete(const std::string& level) {
    auto creation = Velmo::Sparvo::Creation::Create(Velmo::Sparvo::SparvoDB::GetByNumbers(level));
    creation->type = Velmo::Sparvo::CreationStatus::COMPLETED;
    Velmo::Sparvo::SparvoDB::SaveCreationProgress(*creation);
  }
  // A phone's or, from 600 units on the short side, a tablet's screen: the device's kind as a
  // run on that screen reads it at its start.
  Engine::UI::Canvas& DeviceScreen(int width, int height) {
    Engine::UI::Canvas& canvas = Screen(width, height);
    Engine::Device::Current().SetKind(std::min(width, height) >= 600 ? Engine::DeviceKind::Tablet : Engine::DeviceKind::Phone);
    if (auto* device = app.FindService<Velmo::Utility::detail::DeviceState>()) {
      const Velmo::Utility::detail::DeviceState fresh;
      device->isTablet = fresh.isTablet;
      device->deviceType = fresh.deviceType;
    }
    return canvas;
  }
  // Until every shown preview has its picture (or its load failed).
  void WaitForPictures(const std::vector<Velmo::Sparvo::SparvoViewCell*>& cells) {
    EXPECT_TRUE(Testing::PumpUntil(app, [&] {
      for (auto* cell : cells)
        if (Velmo::Sparvo::ImageProvider::IsLoadPending(cell->PreviewLoadingId())) return false;
      return true;
    }));
    Frames(2);
  }

  Testing::TempDir persistent;
  ContentServer::Server server{Testing::BuiltPackagedDir() / "ContentServer"};
  Engine::GameObject* database = nullptr;
};

}  // namespace Testing::Browsing
