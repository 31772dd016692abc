#pragma once
// The cells' and grids' fixture: the data layer's catalogue and progression, a canvas, an image
// provider whose picture loads all fail (the cells survive that), and a helper to give levels
// progress.
#include <memory>
#include <string>

#include "browsing/previews/preview_utils.h"
#include "data/rows/creation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/images/image_provider.h"
#include "foundation/prefs/player_props.h"
#include "tests/browsing/browsing_screenshots.h"
#include "tests/data/progression/progression_test_support.h"
#include "tools/content_server/content_server.h"

namespace Testing::Cells {

class CellsTest : public DataTesting::ProgressionTest {
 protected:
  CellsTest() {
    Testing::Browsing::InstallBrowsingFonts("en");
    // A port nobody listens on: picture loads fail at once.
    const int port = server.Start(0);
    server.Stop();
    Velmo::Sparvo::PlayerProps::SetBaseURLForAsset("http://127.0.0.1:" + std::to_string(port));
    Velmo::Sparvo::PreviewUtils::SetupPreviewDirectory();
    Engine::GameObject::Create("Images").AddComponent<Velmo::Sparvo::ImageProvider>();
    Engine::GameObject& canvasObject = Engine::UI::CreateUIObject("Canvas");
    canvasObject.AddComponent<Engine::UI::Canvas>();
    canvas = &Engine::UI::RequireRectTransform(canvasObject);
    canvas->SetSizeDelta({400, 800});
  }

  // A level of the artwork saved with the given status.
  static std::shared_ptr<Velmo::Sparvo::Creation> Played(const std::string& level, Velmo::Sparvo::CreationStatus status) {
    auto creation = Velmo::Sparvo::Creation::Create(Velmo::Sparvo::SparvoDB::GetByNumbers(level));
    creation->type = status;
    Velmo::Sparvo::SparvoDB::SaveCreationProgress(*creation);
    return creation;
  }

  Testing::TempDir served;
  ContentServer::Server server{served.Path()};
  Engine::UI::RectTransform* canvas = nullptr;
};

}  // namespace Testing::Cells
