#include "engine/text/system_fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/files.h"
#include "engine/text/font_library.h"
#include "tests/support/engine_test.h"

namespace {

namespace SystemFonts = Engine::SystemFonts;

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNoto = "/usr/share/fonts/opentype/noto";

// System fonts from two folders: a folder of the test's own (DejaVu Sans, a file that is no
// font, a text file) and the installed Noto CJK collections; one listed folder is missing.
class SystemFontsTest : public Testing::EngineTest {
 protected:
  SystemFontsTest() {
    own = dir.Path() / "fonts";
    Engine::Files::CreateFolder(own / "sub");
    Engine::Files::Copy(kDejaVu, own / "sub" / "DejaVuSans.ttf");
    Engine::Files::WriteAllText(own / "Broken.TTF", "not a font");
    Engine::Files::WriteAllText(own / "readme.txt", "DejaVuSans");
    UseFolders({own.string(), kNoto, (dir.Path() / "missing").string()});
  }
  static void UseFolders(std::vector<std::string> folders) {
    Engine::FontSettings settings = Engine::FontLibrary::Get().Settings();
    settings.systemFontFolders = std::move(folders);
    Engine::FontLibrary::Get().Configure(settings);
  }
  Testing::TempDir dir;
  std::filesystem::path own;
};

TEST_F(SystemFontsTest, ThePathsAreTheFontFilesOfTheFolders) {
  const std::vector<std::string>& paths = SystemFonts::Paths();
  EXPECT_NE(std::find(paths.begin(), paths.end(), (own / "sub" / "DejaVuSans.ttf").string()), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), (own / "Broken.TTF").string()), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), std::string(kNoto) + "/NotoSansCJK-Regular.ttc"), paths.end());
  EXPECT_EQ(std::find(paths.begin(), paths.end(), (own / "readme.txt").string()), paths.end());
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));

  EXPECT_TRUE(SystemFonts::FileExists((own / "sub" / "DejaVuSans.ttf").string()));
  EXPECT_FALSE(SystemFonts::FileExists((own / "sub").string()));
  EXPECT_FALSE(SystemFonts::FileExists((own / "Nope.ttf").string()));
  EXPECT_FALSE(SystemFonts::FileExists(""));

  UseFolders({own.string()});  // listed again for other folders
  EXPECT_EQ(SystemFonts::Paths().size(), 2u);
}

TEST_F(SystemFontsTest, AFontIsFoundByFileNameOrByFamilyAndStyle) {
  const struct {
    const char* name;
    char32_t character;  // one it must draw
  } found[] = {
      {"DejaVuSans", U'é'},           // the file name without extension
      {"dejavusans.TTF", U'é'},       // the file name; case is ignored
      {"DejaVu Sans", U'é'},          // the family
      {"noto sans cjk sc", U'宝'},    // a family inside a collection
      {"Noto Sans CJK SC Bold", U'宝'},  // family and style
  };
  for (const auto& f : found) {
    SCOPED_TRACE(f.name);
    auto font = SystemFonts::CreateFromOSFont(f.name, 16);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), f.name);
    EXPECT_TRUE(font->HasCharacter(f.character));
  }
  // The Simplified Chinese face of the collection, not its first (Japanese) one: they draw
  // 骨 differently.
  auto picture = [](Engine::FontFace& face) {
    Engine::GlyphBitmap bitmap;
    face.Rasterize(U'骨', 32, 0, bitmap);
    return bitmap.alpha;
  };
  const std::string collection = std::string(kNoto) + "/NotoSansCJK-Regular.ttc";
  const auto chinese = picture(Engine::FontAsset::FromFile("SC", collection, 2)->Face(false));
  ASSERT_NE(chinese, picture(Engine::FontAsset::FromFile("JP", collection, 0)->Face(false)));
  EXPECT_EQ(picture(SystemFonts::CreateFromOSFont("Noto Sans CJK SC", 16)->Face(false)), chinese);

  EXPECT_EQ(SystemFonts::CreateFromOSFont("Roboto", 16), nullptr);
  EXPECT_EQ(SystemFonts::CreateFromOSFont("readme", 16), nullptr);
  EXPECT_EQ(SystemFonts::CreateFromOSFont(" ", 16), nullptr);
  EXPECT_EQ(SystemFonts::CreateFromOSFont("DejaVuSans", 0), nullptr);
  EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty());
  EXPECT_EQ(SystemFonts::CreateFromOSFont("Broken", 16), nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[SystemFonts] Cannot open the font"));
}

}  // namespace
