#pragma once
// The harness of the components' headless screenshots: a screen of some size at scale 2 in the
// paper colour, the languages' fonts from the same Debian fonts as the language bundles, and the
// comparison with the references in tests/fixtures/ui_components at half size
// (SPARVO_KEEP_SCREENSHOTS=<folder> keeps the full-size screens to look at).
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "engine/platform/device.h"
#include "engine/render/renderer.h"
#include "engine/text/font_asset.h"
#include "foundation/localisation/font_manager.h"
#include "tests/ui/controllers/controller_test.h"
#include "tests/ui/controllers/screenshot_reference.h"
#include "ui/layout/rect_extensions.h"
#include "ui_components/controls/velmo_button_t.h"

namespace Testing::Screenshots {

using Engine::Color;
using Engine::Vector2;
using namespace Velmo::Components;

inline const Color kPaper{0.984f, 0.957f, 0.965f, 1};
inline const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
inline const std::string kNoto = "/usr/share/fonts/opentype/noto/";

// The languages' font styles, from the same Debian fonts as the language bundles; a caller that
// needs more styles adds them before the fonts are installed.
inline void InstallFonts(const std::string& code,
                         const std::function<void(Velmo::Loc::LanguageStyleFont&)>& addStyles = nullptr) {
  Velmo::Loc::LanguageStyleFont language;
  std::shared_ptr<Engine::FontAsset> regular, bold, light;
  if (code == "en") {
    regular = Engine::FontAsset::FromFile("DejaVuSans", kDejaVu + "DejaVuSans.ttf", 0, kDejaVu + "DejaVuSans-Bold.ttf");
    bold = Engine::FontAsset::FromFile("DejaVuSans-Bold", kDejaVu + "DejaVuSans-Bold.ttf");
    light = Engine::FontAsset::FromFile("DejaVuSans-ExtraLight", kDejaVu + "DejaVuSans-ExtraLight.ttf", 0,
                                        kDejaVu + "DejaVuSans.ttf");
  } else {
    regular = Engine::FontAsset::FromFile("NotoSansSC-Regular", kNoto + "NotoSansCJK-Regular.ttc", 2,
                                          kNoto + "NotoSansCJK-Bold.ttc", 2);
    bold = Engine::FontAsset::FromFile("NotoSansSC-Bold", kNoto + "NotoSansCJK-Bold.ttc", 2);
    light = regular;
  }
  language.styleFontAssets = {{"LinealMedium", "", regular, nullptr},
                              {"LinealBold", "", bold, nullptr},
                              {"LinealLight", "", light, nullptr},
                              {"LinealLight_Colored", "", light, nullptr}};
  if (addStyles) addStyles(language);
  Velmo::Loc::FontManager::Init(language);
}

class ScreenshotTest : public Testing::ControllerTest {
 protected:
  // The fonts are installed once per test: styles beyond the harness's come in `addStyles`.
  explicit ScreenshotTest(const char* languageCode,
                          const std::function<void(Velmo::Loc::LanguageStyleFont&)>& addStyles = nullptr)
      : code_(languageCode) {
    Engine::Device::Current().SetLanguageCode(code_);
    InstallFonts(code_, addStyles);
  }
  // The fonts installed by `installFonts` in place of the harness's (the game's own bundle).
  ScreenshotTest(const char* languageCode, const std::function<void()>& installFonts) : code_(languageCode) {
    Engine::Device::Current().SetLanguageCode(code_);
    installFonts();
  }
  // A screen of width x height units at scale 2.
  Engine::UI::Canvas& Screen(int width, int height) {
    Engine::Device::Current().SetResolution(width * 2, height * 2);
    Engine::Device::Current().SetScaleFactor(2);
    Engine::Device::Current().SetInsets({});
    renderer.CreateHeadless(width * 2, height * 2);
    renderer.SetClearColor(kPaper);
    return RootCanvas();
  }
  template <class View>
  View& Put(View& view, Engine::Transform& parent, Vector2 size, Vector2 at) {
    view.RectFrame().SetParent(&parent, false);
    view.RectFrame().SetSizeDelta(size);
    view.RectFrame().SetAnchoredPosition(at);
    return view;
  }
  VelmoButtonT& Button(Engine::UI::Canvas& canvas, const char* asset, Vector2 size, Vector2 at) {
    auto params = Engine::EditorAssets::Load<ParamViewVelmoButtonT>(std::string("ParamViews/Buttons/") + asset);
    auto& button = VelmoButtonT::CreateInstance<VelmoButtonT>("VelmoButtonT", params, nullptr, &clicks);
    Put(button, canvas.GetTransform(), size, at).SetRenderingCanvas(&canvas);
    button.SetLayout();
    return button;
  }
  bool Matches(const std::string& name) { return MatchesIn("ui_components", name); }
  // The screen against tests/fixtures/<folder>/<name>_<language>.png. SPARVO_KEEP_SCREENSHOTS=
  // <folder> also keeps the full-size screen there, to look at.
  bool MatchesIn(const std::string& fixtures, const std::string& name) {
    auto screen = renderer.CaptureScreen();
    const std::string file = name + "_" + code_;
    if (const char* keep = std::getenv("SPARVO_KEEP_SCREENSHOTS"))
      Testing::WriteFileBytes(std::filesystem::path(keep) / (file + "_full.png"), screen->EncodeToPNG());
    return Testing::MatchesHalfSizeReference(*screen, fixtures + "/" + file + ".png");
  }
  static Vector2 CentreOf(const Velmo::UI::RectFrame& rect) {
    const Engine::Rect r = Velmo::UI::RectExtensions::GetWorldRect(rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  struct NoClicks : VelmoButtonT::IVelmoButtonTEvents {
    void OnButtonClick(VelmoButtonT&) override {}
  } clicks;
  Engine::Render::Renderer& renderer = Engine::Render::Renderer::Get();

 private:
  std::string code_;
};

}  // namespace Testing::Screenshots
