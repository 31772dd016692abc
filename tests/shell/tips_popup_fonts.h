#pragma once
// The tips popup's screens: the components' screenshot harness plus the script face with its
// pink outline (the language bundles' serif bold italic in English, the bold sans in Chinese)
// under "ScriptLargeOutline_Colored", the style of the popup's title and captions.
#include <memory>
#include <string>

#include "tests/ui_components/screenshot_test.h"

namespace Testing::Shell {

inline void AddTipsStyles(const std::string& code, Velmo::Loc::LanguageStyleFont& language) {
  using Testing::Screenshots::kDejaVu;
  using Testing::Screenshots::kNoto;
  const auto script = code == "en" ? Engine::FontAsset::FromFile("DejaVuSerif-BoldItalic", kDejaVu + "DejaVuSerif-BoldItalic.ttf")
                                   : Engine::FontAsset::FromFile("NotoSansSC-Bold", kNoto + "NotoSansCJK-Bold.ttc", 2);
  auto outline = std::make_shared<Velmo::Loc::FontMaterial>();
  outline->name = "Outline Pink Material";
  outline->outlineColor = {0.906f, 0.463f, 0.612f, 1};
  outline->outlineWidth = 0.2f;
  language.styleFontAssets.push_back({"ScriptLargeOutline_Colored", "", script, outline});
}

// The harness in that language, with the tips' fonts and the built pictures.
class TipsPopupScreenTest : public Testing::Screenshots::ScreenshotTest {
 protected:
  explicit TipsPopupScreenTest(const char* code)
      : ScreenshotTest(code, [code](Velmo::Loc::LanguageStyleFont& language) { AddTipsStyles(code, language); }) {
    Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
  }
};

}  // namespace Testing::Shell
