// Editor-authored assets (configuration, themes, tags, layouts). The first byte chooses the
// asset type, the rest is its document.
#include "engine/io/editor_asset.h"
#include "foundation/config/main_config.h"
#include "foundation/localisation/tags.h"
#include "gameplay/config/settings_assets.h"
#include "tests/fuzz/fuzz_world.h"
#include "ui/theming/customize_id_bank.h"
#include "ui/theming/ui_theme.h"
#include "ui/typed_views/param_controller_bank.h"

namespace {

// Parses the text as an asset of type T and drops the result. AssetError is the accepted answer to
// a bad document; another exception passes through and stops the fuzzer.
template <class T>
void Read(std::string_view text) {
  try {
    (void)Engine::EditorAssets::FromText<T>("fuzz", text);
  } catch (const Engine::AssetError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzzing::UseEngine();
  // Empty input has no byte to choose by. The later code reads data[0].
  if (size == 0) return 0;
  const std::string_view text = Fuzzing::Text(data + 1, size - 1);
  // The remainder picks one of nine types: a byte of 13 gives 4, ParamControllerBank, and 8 falls
  // to the default. Changing the divisor or the order gives stored inputs another type.
  switch (data[0] % 9) {
    case 0: Read<Velmo::Loc::Tags>(text); break;
    case 1: Read<Velmo::Sparvo::MainConfig>(text); break;
    case 2: Read<Velmo::UI::UIThemesList>(text); break;
    case 3: Read<Velmo::UI::CustomizeIdBank>(text); break;
    case 4: Read<Velmo::UI::ParamControllerBank>(text); break;
    case 5: Read<Velmo::Gameplay::Sparvo::BoardConfig>(text); break;
    case 6: Read<Velmo::Gameplay::Sparvo::SparvoGameplayConfig>(text); break;
    case 7: Read<Velmo::Gameplay::Sparvo::PaintEngineConfig>(text); break;
    default: Read<Velmo::Gameplay::Sparvo::ShopConfig>(text); break;
  }
  return 0;
}
