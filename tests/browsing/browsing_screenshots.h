#pragma once
// The browsing screens' headless screenshots: the components' harness with the script and
// outline styles these screens use, compared with the references in tests/fixtures/browsing.
#include <functional>
#include <string>

#include "engine/ui/image.h"
#include "tests/ui_components/screenshot_test.h"

namespace Testing::Browsing {

// The script faces (the language bundles' serif bold italic in English, the bold sans in
// Chinese) under the script and outline style names these screens use.
inline std::function<void(Velmo::Loc::LanguageStyleFont&)> BrowsingStyles(const std::string& code) {
  using Testing::Screenshots::kDejaVu;
  using Testing::Screenshots::kNoto;
  const auto script = code == "en" ? Engine::FontAsset::FromFile("DejaVuSerif-BoldItalic", kDejaVu + "DejaVuSerif-BoldItalic.ttf")
                                   : Engine::FontAsset::FromFile("NotoSansSC-Bold", kNoto + "NotoSansCJK-Bold.ttc", 2);
  return [script](Velmo::Loc::LanguageStyleFont& language) {
    for (const char* style : {"ScriptLarge", "ScriptLargeOutline_Colored", "ScriptThinOutline_Colored"})
      language.styleFontAssets.push_back({style, "", script, nullptr});
  };
}

// The components' styles plus the script faces, for tests that install fonts themselves.
inline void InstallBrowsingFonts(const std::string& code) { Testing::Screenshots::InstallFonts(code, BrowsingStyles(code)); }

// A root screen in the paper colour with rows of coloured tiles, for a popup to blur.
inline std::shared_ptr<Testing::RecordingController> TiledRoot(Testing::HookLog& hooks) {
  auto root = std::make_shared<Testing::RecordingController>(hooks, "root");
  Velmo::UI::UIViewController::SetRootController(root);
  root->MainView().SetBackgroundColor(Testing::Screenshots::kPaper);
  const Engine::Color tiles[] = {{0.98f, 0.62f, 0.7f, 1}, {0.62f, 0.55f, 0.95f, 1}, {0.47f, 0.8f, 0.75f, 1}, {1, 0.8f, 0.45f, 1}};
  for (int i = 0; i < 8; ++i) {
    auto& rect = Engine::UI::RequireRectTransform(Engine::UI::CreateUIObject("tile", &root->MainView().GetTransform()));
    rect.SetSizeDelta({150, 130});
    rect.SetAnchoredPosition({-80.0f + 160 * (i % 2), 225.0f - 150 * (i / 2)});
    rect.GetGameObject().AddComponent<Engine::UI::Image>().SetColor(tiles[i % 4]);
  }
  return root;
}

class BrowsingScreenshotTest : public Testing::Screenshots::ScreenshotTest {
 protected:
  explicit BrowsingScreenshotTest(const char* code) : ScreenshotTest(code, BrowsingStyles(code)) {}
  bool MatchesBrowsing(const std::string& name) { return MatchesIn("browsing", name); }
};

}  // namespace Testing::Browsing
