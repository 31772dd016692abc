// The description sheets the gem cards open over themselves.
#include <memory>

#include "engine/ui/canvas.h"
#include "gem_collection/popups/sparvo_gem_description_view_controller.h"
#include "gem_collection/popups/sparvo_gem_popup_controller.h"

namespace Velmo::Sparvo {

namespace {

using Glyptar::ClosingMode;
using Glyptar::GemDescriptionTransitionType;

}  // namespace

// One snapshot of the card's gem, taken at the time of the call, serves both transitions, so the
// sheet's gem leaves with the data it came in with.
std::shared_ptr<Glyptar::GemDescriptionData> SparvoGemPopupController::GetDefaultGemDescriptionData(std::function<void()> callback) {
  const Glyptar::GemAnimationData snapshot = CardGemSnapshot();
  return std::make_shared<SparvoGemDescriptionData>(GetGemInfos().key, ClosingMode::Check, GemDescriptionTransitionType::Rotating,
                                                    snapshot, GemDescriptionTransitionType::Rotating, snapshot, callback, 0,
                                                    callback, false);
}

void SparvoGemPopupController::ShowDefaultDescription() {
  // The empty function is written with its type because DisplayInfoController is also called with
  // a data record, as in ShowShopDescription.
  DisplayInfoController<SparvoGemDescriptionViewController>(std::function<void()>());
}

void SparvoGemPopupController::ShowShopDescription(float bottomMargin) {
  const Glyptar::GemAnimationData snapshot = CardGemSnapshot();
  // Both actions are null: closing or checking this sheet triggers nothing further from the card.
  auto sheet = DisplayInfoController<SparvoGemDescriptionViewController>(std::make_shared<SparvoGemDescriptionData>(
      GetGemInfos().key, ClosingMode::Check, GemDescriptionTransitionType::Rotating, snapshot,
      GemDescriptionTransitionType::Rotating, snapshot, nullptr, bottomMargin, nullptr, false));
  // Over the game's effects.
  if (auto* canvas = sheet->MainViewCanvas()) {
    canvas->SetSortingLayerName("VFX");
    canvas->SetSortingOrder(1000);
  }
}

void SparvoGemPopupController::ShowCollectDescription(std::function<void()> collectAction) {
  // The gem is collected once: when its flight reaches the badge, or when the flight is cut
  // short, or when the sheets go without it.
  auto collected = std::make_shared<bool>(false);
  // The flag is shared because this lambda is copied into close and into OnTransfertKilled. With a
  // plain bool, each copy could collect the gem once.
  auto collect = [collected, collectAction] {
    if (*collected) return;
    *collected = true;
    if (collectAction) collectAction();
  };
  std::weak_ptr<UIViewController> card = weak_from_this();
  // Dismissing from the card's presenter takes away the card together with the sheet over it, and
  // collecting waits for that to complete. If the card or its presenter is gone, the gem is
  // collected at once.
  auto close = [card, collect] {
    auto self = card.lock();
    auto presenter = self ? self->presentingViewController() : nullptr;
    if (!presenter) return collect();
    presenter->Dismiss(true, collect);
  };
  const Glyptar::GemAnimationData snapshot = CardGemSnapshot();
  // The final true selects the flight as the exit, and close serves as both the close and the
  // validate action.
  auto data = std::make_shared<SparvoGemDescriptionData>(GetGemInfos().key, ClosingMode::CheckCollect,
                                                         GemDescriptionTransitionType::None, snapshot,
                                                         GemDescriptionTransitionType::Fast, snapshot, close, 0, close, true);
  auto sheet = DisplayInfoController<SparvoGemDescriptionViewController>(data);
  // Setting this after the sheet is displayed is early enough, since the flight reads it only when
  // the sheet starts to leave.
  sheet->OnTransfertKilled = collect;
}

}  // namespace Velmo::Sparvo
