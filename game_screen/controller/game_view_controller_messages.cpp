// In-game messages and the symbolism of the board's most used gem.
#include <string>

#include "foundation/audio/audio_event_id.h"
#include "foundation/config/layout_facade.h"
#include "foundation/localisation/localization_manager.h"
#include "game_screen/controller/game_view_controller.h"
#include "gems/catalogue/gem_db.h"
#include "gems/catalogue/gem_infos.h"

namespace Velmo::Sparvo {

bool GameViewController::ShowMessage(const InfoMessageData& data, std::function<void()> callback) {
  InfoMessage* message = _infoMessage.Get();
  if (!message) {
    if (callback) callback();
    return true;
  }
  gameManager->StopPaintEffect();
  message->SetData(data);
  // A message still showing ends inside Display with its own callback (which removes the
  // catch), so the catch for this one goes on after.
  message->Display([this, callback = std::move(callback)] {
    SetUserInteractionsCatch(false, nullptr);
    if (callback) callback();
  });
  Engine::Ref<InfoMessage> ref = message;
  SetUserInteractionsCatch(true, [ref] {
    if (auto* m = ref.Get()) m->TrySkipAndSpeedUpMessageDisplay();
  });
  return true;
}

void GameViewController::ShowSymbolismMessage(std::function<void()> completeCallback) {
  const std::optional<std::string> gemId = gameManager->Board() ? gameManager->Board()->GetMostUsedGemId() : std::nullopt;
  if (!gemId) {
    if (completeCallback) completeCallback();
    return;
  }
  const Gems::GemInfos& infos = Gems::GemDB::GetGemInfos(*gemId);
  std::string text = Loc::LocalizationManager::Localize(Facade::mainConfig().SparvoSymbolismMessage,
                                                        Loc::LocalizationManager::Localize(infos.SymbolicKey() + ".sentence"));
  std::string lines;  // every backslash-n written out in the text becomes a line break
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      lines += '\n';
      ++i;
    } else {
      lines += text[i];
    }
  }
  const GameViewControllerParams& p = *Params();
  ShowMessage(InfoMessageData(lines, p.SymbolismMessageTextColor, p.SymbolismMessageBackgroundBlurColor,
                              p.SymbolismMessageTextFontStyle, infos.colors[0], InfoMessageData::InfoLayoutPosition::Top,
                              AudioEventID::SparvoSymbolic),
              std::move(completeCallback));
}

}  // namespace Velmo::Sparvo
