#pragma once
// Fixtures of the localisation tests: a packaged folder of their own, or the shipped content,
// and the device's language.
#include <string>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"

namespace Testing {

class LocalisationTest : public EngineTest {
 protected:
  LocalisationTest() {
    Engine::Paths::SetPackaged(dir.Path() / "packaged");
    Engine::Paths::SetTemporaryCache(dir.Path() / "cache");
  }
  ~LocalisationTest() override { Engine::Paths::Reset(); }

  void Put(const std::string& name, const std::string& text) {
    const auto path = dir.Path() / "packaged" / "Resources" / (name + ".json");
    Engine::Files::CreateFolder(path.parent_path());
    Engine::Files::WriteAllText(path, text);
  }
  // Languages "fr" (default) and "en", with the given French terms.
  void FrenchAndEnglish(const std::string& frenchTerms, const std::string& englishTerms = "{}") {
    Put("SupportedLanguages", R"({"languages": [
      {"key": "fr", "assetBundle": "fonts_fr", "label": "Français", "isDefault": true},
      {"key": "en", "assetBundle": "fonts_en", "label": "English"}]})");
    Put("LocalisationTextResources/fr", frenchTerms);
    Put("LocalisationTextResources/en", englishTerms);
  }
  static void DeviceLanguage(const std::string& code) { Engine::Device::Current().SetLanguageCode(code); }
  static void UseShippedContent() { Engine::Paths::SetPackaged(SourceDir() / "content"); }

  TempDir dir;
};

}  // namespace Testing
