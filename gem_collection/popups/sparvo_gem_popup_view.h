#pragma once
// SparvoGemPopupView: the game's gem card view, made from its own template "SparvoGemPopupView"
// (the card's tree, registered with SparvoGemPopupController).
#include "gem_collection/card/gem_popup_view.h"
#include "gem_collection/popups/sparvo_gem_popup_data.h"

namespace Velmo::Sparvo {

class SparvoGemPopupView : public Glyptar::GemPopupView {
 public:
  const SparvoGemPopupData* SparvoData() const { return dynamic_cast<const SparvoGemPopupData*>(Data()); }
};

}  // namespace Velmo::Sparvo
