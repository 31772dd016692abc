#pragma once
// GemDescriptionData: what the gem description sheet shows and how it opens and closes: the gem,
// its four paragraphs (history, symbolism, birth month, origin), the footer's check button or the
// close cross, the flights that bring the gem in and take it away, and the actions of the cross
// and the check (none: the sheet dismisses itself).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gem_collection/card/gem_animation_data.h"
#include "gems/catalogue/gem_infos.h"

namespace Velmo::Glyptar {

enum class ClosingMode { Check = 0, CheckCollect = 1, Cross = 2, Custom = 3 };

enum class GemDescriptionTransitionType { Fast = 0, Rotating = 1, None = 2 };

struct CustomClosingModeData {
  bool HasCheck = false;
  bool HasCross = false;
  bool IsCollectEnable = false;
};

// Term keys of a paragraph's title and text.
struct GemDescriptionParagraphContent {
  std::string Title;
  std::string Description;
};

struct GemDescriptionAudioEvents {
  std::string PopupOpen = "GemCardMoveUp";
  std::string PopupClose = "GemMoveUp";
  std::string PlayDropVFX = "ZazoAppearance";
  std::string TextAnimation = "GemCardText";
  std::string CheckButtonClic = "GemCardCheck";
  std::string CrossButtonClic = "Tick";
};

class GemDescriptionData {
 public:
  using Action = std::function<void()>;

  // The gem is looked up in the catalogue: an id it lacks throws std::out_of_range.
  GemDescriptionData(const std::string& id, ClosingMode closingMode, GemDescriptionTransitionType showTransitionType,
                     std::optional<GemAnimationData> showTransitionData,
                     GemDescriptionTransitionType hideTransitionType,
                     std::optional<GemAnimationData> hideTransitionData, Action onClose = nullptr,
                     float overrideBottomMargin = 0, Action onValidate = nullptr);
  virtual ~GemDescriptionData() = default;

  GemDescriptionTransitionType ShowTransitionType = GemDescriptionTransitionType::None;
  GemDescriptionTransitionType HideTransitionType = GemDescriptionTransitionType::None;
  std::optional<GemAnimationData> ShowTransitionData;
  std::optional<GemAnimationData> HideTransitionData;
  // A catalogue row (the gem database keeps it).
  const Gems::GemInfos* Gem = nullptr;
  Velmo::Glyptar::ClosingMode ClosingMode = Velmo::Glyptar::ClosingMode::Check;
  // Read only with Custom; none counts as all false.
  std::optional<Velmo::Glyptar::CustomClosingModeData> CustomClosingModeData;
  std::vector<GemDescriptionParagraphContent> Paragraphs;
  Action OnCloseClick;
  Action OnValidateClick;
  std::string CollectText;
  std::string CollectTextStyleKey;
  GemDescriptionAudioEvents AudioEvents;
  // The footer's bottom margin on phones; 0 means the bottom safe-area inset.
  float BottomMarginOverride = 0;

  bool HasCheck() const;
  bool HasCross() const;
  bool IsCollectEnable() const;
  // A flight brings the gem in (or takes it away): a Fast or Rotating type with its snapshot.
  bool HasShowTransition() const;
  bool HasHideTransition() const;
};

}  // namespace Velmo::Glyptar
