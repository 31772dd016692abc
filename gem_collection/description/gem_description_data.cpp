/*
 * Turns a gem id and the caller's choices into the record the description sheet reads. The
 * constructor resolves the catalogue row and derives the paragraphs' term keys from it, and the
 * queries then answer from the stored mode, types and snapshots each time they are called.
 * Changing a public field later therefore changes the answers, with nothing cached to refresh.
 */
#include "gem_collection/description/gem_description_data.h"

#include "gems/catalogue/gem_db.h"

namespace Velmo::Glyptar {

GemDescriptionData::GemDescriptionData(const std::string& id, Velmo::Glyptar::ClosingMode closingMode,
                                       GemDescriptionTransitionType showTransitionType,
                                       std::optional<GemAnimationData> showTransitionData,
                                       GemDescriptionTransitionType hideTransitionType,
                                       std::optional<GemAnimationData> hideTransitionData, Action onClose,
                                       float overrideBottomMargin, Action onValidate)
    : ShowTransitionType(showTransitionType),
      HideTransitionType(hideTransitionType),
      ShowTransitionData(std::move(showTransitionData)),
      HideTransitionData(std::move(hideTransitionData)),
      Gem(&Gems::GemDB::GetGemInfos(id)),
      ClosingMode(closingMode),
      OnCloseClick(std::move(onClose)),
      OnValidateClick(std::move(onValidate)),
      BottomMarginOverride(overrideBottomMargin) {
  // Filled in the body because the keys come from the row that the initialiser list has just
  // resolved. The sheet stacks the paragraphs in this order.
  Paragraphs = {
      {"paragraph.title.history", Gem->HistoryKey()},
      {"paragraph.title.symbolism", Gem->SymbolicKey()},
      {"paragraph.title.month", Gem->MonthKey()},
      {"paragraph.title.origin", Gem->OriginKey()},
  };
}

bool GemDescriptionData::HasCheck() const {
  using enum Velmo::Glyptar::ClosingMode;
  // Inside the class the member ClosingMode hides the enum of the same name, hence the qualified
  // using above. Custom without its data yields false.
  return ClosingMode == Check || ClosingMode == CheckCollect ||
         (ClosingMode == Custom && CustomClosingModeData && CustomClosingModeData->HasCheck);
}

bool GemDescriptionData::HasCross() const {
  using enum Velmo::Glyptar::ClosingMode;
  return ClosingMode == Cross || (ClosingMode == Custom && CustomClosingModeData && CustomClosingModeData->HasCross);
}

bool GemDescriptionData::IsCollectEnable() const {
  using enum Velmo::Glyptar::ClosingMode;
  // Plain Check is left out on purpose of the result: it has a button but nothing to collect, so
  // the view hands that button over as already checked.
  return ClosingMode == CheckCollect ||
         (ClosingMode == Custom && CustomClosingModeData && CustomClosingModeData->IsCollectEnable);
}

bool GemDescriptionData::HasShowTransition() const {
  // Both halves are needed: Rotating with no snapshot counts as no transition, and so does a
  // snapshot with type None.
  return ShowTransitionType != GemDescriptionTransitionType::None && ShowTransitionData.has_value();
}

bool GemDescriptionData::HasHideTransition() const {
  return HideTransitionType != GemDescriptionTransitionType::None && HideTransitionData.has_value();
}

}  // namespace Velmo::Glyptar
