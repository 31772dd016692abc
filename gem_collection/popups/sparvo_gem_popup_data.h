#pragma once
// SparvoGemPopupData: the game's gem card record: the game's sounds, and whether the card shows
// its gem as soon as that gem is unlocked while the card exists.
#include "gem_collection/card/gem_popup_data.h"

namespace Velmo::Sparvo {

class SparvoGemPopupData : public Glyptar::GemPopupData {
 public:
  SparvoGemPopupData() {
    AudioEvents.OblongAppearance = "ClickSparvo";
    AudioEvents.PopupOpen = "GemCard";
    AudioEvents.PopupClose = "TickOff";
    AudioEvents.TopCornerButtonClick = "TickOff";
    AudioEvents.OutCardRoundButtonClick = "TickOff";
    AudioEvents.PlayDropVFX = "ZazoAppearance";
  }

  bool AutoShowGemIfUnlock = true;
};

}  // namespace Velmo::Sparvo
