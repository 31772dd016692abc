// The description sheets the gem cards open over themselves.
#include "engine/core/log.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"

namespace Velmo::Sparvo {

void SparvoGemPopupController::ShowDefaultDescription() {
  Engine::Debug::LogWarning("[SparvoGemPopupController] no description sheet for " + GetGemInfos().key);
}

void SparvoGemPopupController::ShowShopDescription(float /*bottomMargin*/) { ShowDefaultDescription(); }

void SparvoGemPopupController::ShowCollectDescription(std::function<void()> collectAction) {
  auto presenter = presentingViewController();
  if (!presenter) return;
  presenter->Dismiss(true, std::move(collectAction));
}

}  // namespace Velmo::Sparvo
