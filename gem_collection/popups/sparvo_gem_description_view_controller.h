#pragma once
// SparvoGemDescriptionViewController: the game's gem description sheet. It logs how long the
// player read before checking, and, when its data asks for it, leaves by the gem of the day's
// flight: the sheet slides down while a copy of its gem flies, doubling at mid-flight and
// turning twice, into the gem tab's badge.
#include <cstdint>
#include <functional>
#include <memory>

#include "gem_collection/description/gem_description_view_controller.h"

namespace Velmo::Sparvo {

class SparvoGemDescriptionData : public Glyptar::GemDescriptionData {
 public:
  SparvoGemDescriptionData(const std::string& id, Glyptar::ClosingMode closingMode,
                           Glyptar::GemDescriptionTransitionType showTransitionType,
                           const Glyptar::GemAnimationData& showTransitionData,
                           Glyptar::GemDescriptionTransitionType hideTransitionType,
                           const Glyptar::GemAnimationData& hideTransitionData, Action onClose, float overrideBottomMargin,
                           Action onValidate, bool overrideHideGemAnimation)
      : GemDescriptionData(id, closingMode, showTransitionType, showTransitionData, hideTransitionType, hideTransitionData,
                           std::move(onClose), overrideBottomMargin, std::move(onValidate)),
        OverrideHideGemAnimation(overrideHideGemAnimation) {}

  // The sheet leaves by the flight into the gem tab's badge.
  bool OverrideHideGemAnimation = false;
};

class SparvoGemDescriptionViewController : public Glyptar::GemDescriptionViewController {
 public:
  static constexpr float TransferDuration = 1.5f;
  static constexpr float BackgroundSlideDuration = 0.7f;

  void ViewDidLoad() override;
  void ViewDidAppear() override;

  // The flight into the gem tab's badge; onTransfertSuccess runs when the gem arrives.
  void StartGemTransfertAnimation(float duration, std::function<void()> onTransfertSuccess);
  // Runs when the flight ends without arriving (killed), so that what it carries is not lost.
  std::function<void()> OnTransfertKilled;

  int64_t analytics_startFocusPopupTime = 0;
};

}  // namespace Velmo::Sparvo
