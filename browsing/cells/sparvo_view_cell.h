#pragma once
// SparvoViewCell: one artwork in an artwork grid: its preview picture, the corner badges (the
// new tag, the completed-levels counter, a level number, a padlock), the loading ring while the
// artwork is being opened, and a sparkling border on the level that has the focus.
//
// The cell is the loading indicator the grids hand to the launcher. It remembers which artwork
// it indicates, so when the grid recycles it and it comes back to that artwork it shows the
// ring again; recycled to another artwork it shows that artwork's picture at full opacity.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browsing/cells/cell_transition_data.h"
#include "browsing/launcher/loading_indicator.h"
#include "data/rows/by_numbers.h"
#include "data/rows/drawing.h"
#include "data/rows/drawing_status.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/raw_image.h"
#include "foundation/images/uri.h"
#include "ui/buttons/loading_ring.h"
#include "ui/collection/ui_collection_view_cell.h"

namespace Velmo::VFX {
class SquareBorderParticleSystem;
}

namespace Velmo::Sparvo {

class SparvoViewCell : public UI::UICollectionViewCell, public ILoadingIndicator {
 public:
  static constexpr const char* RevealTweenId = "view_cell_fade";
  static constexpr const char* LoaderFadeTweenId = "loader_fade";
  static constexpr float LoaderFadeDuration = 0.2f;

  // Editor-set.
  Engine::Ref<VFX::SquareBorderParticleSystem> squareVFX;  // taken from the effect pool on first use
  Engine::Ref<Engine::UI::RawImage> preview;
  Engine::Ref<Engine::UI::RawImage> previewNotAvailable;
  Engine::Ref<Engine::UI::Label> previewNotAvailableText;
  Engine::Ref<Engine::UI::Image> adIcon;
  Engine::Ref<Engine::UI::Image> padLockIcon;
  Engine::Ref<Engine::UI::Image> infosBackgroundTopRight;
  Engine::Ref<Engine::UI::Image> infosBackgroundTopLeft;
  Engine::Ref<Engine::UI::Image> infosBackgroundBottom;
  Engine::Ref<Engine::UI::Label> horizontalTextRight;
  Engine::Ref<Engine::UI::Label> diagonalTextRight;  // the new tag
  Engine::Ref<Engine::UI::Label> horizontalTextLeft;
  Engine::Ref<Engine::UI::Label> diagonalTextLeft;
  Engine::Ref<Engine::UI::Label> indexText;
  Engine::Ref<UI::LoadingRing> loadingRing;
  bool isFirstDrawingDone = false;

  void Init() override;
  void ResetCell();

  // An artwork tile with its progress badge; the colour (else the main text colour) tints the
  // badges' texts, the padlock and the ad badge (white without one).
  void DisplaySparvo(std::shared_ptr<Velmo::Sparvo::Drawing> drawing, std::optional<Engine::Color> color,
                     bool tryShowLastCompleted);
  // One level's picture.
  void DisplayByNumbers(const std::shared_ptr<ByNumbers>& byNumbers);
  // The free creation of an artwork.
  void DisplayCreation(const std::string& sparvoID);
  // A numbered slot: the number in the colour (half opacity unless indexAlphaTo1), the padlock
  // when locked, the sparkling border when it has the focus.
  void SetIndex(int index, Engine::Color color, std::shared_ptr<Velmo::Sparvo::Drawing> drawing, bool hasFocus,
                bool indexAlphaTo1, bool lockIcon);
  // Turns a numbered slot into the artwork: the number fades out in revealDuration, then the
  // picture and the new tag fade in in revealDuration; callback (may be null) at the end.
  Engine::Sequence RevealSparvo(std::shared_ptr<Velmo::Sparvo::Drawing> drawing, float revealDuration,
                                Engine::Color color, std::function<void()> callback);

  void ShowTopLeftCornerHorizontal(const std::string& text, std::optional<Engine::Color> color);
  void ShowTopLeftCornerDiagonal(const std::string& text, std::optional<Engine::Color> color);
  void HideTopLeftCorner(const std::string& text);
  void HideTopRightCorner();

  void PlaySquareVFX(Engine::Color color);
  void StopSquareVFX();
  void RefreshFocusParticles();

  void SetInfosBackgroundPermanentChina(DrawingStatus drawingStatus, bool isADrawingDone);
  void SetInfoBackgroundCalendarChina(bool isAvailable, bool isStart);

  void SetSize(Engine::Vector2 size) override;
  void SetIndexAlpha(float alpha);

  // ILoadingIndicator: the ring turns until StopLoading, which lets it finish its turn, fades
  // the picture back in and then calls onLoadingFinished. A ring that is not turning finishes
  // at once.
  void StartLoading() override;
  void StopLoading(std::function<void()> onLoadingFinished) override;
  // The picture fades out, then the ring fades in.
  Engine::Sequence ShowLoaderAnimation();

  const std::shared_ptr<Velmo::Sparvo::Drawing>& Drawing() const { return _drawing; }
  void SetDrawing(std::shared_ptr<Velmo::Sparvo::Drawing> drawing) { _drawing = std::move(drawing); }
  Engine::UI::RawImage* Image() const { return preview.Get(); }
  Engine::UI::Label* GetIndexText() const { return indexText.Get(); }
  // The cell's world rectangle, the picture it shows, its artwork; components visible.
  CellTransitionData TransitionData();

  // The artwork whose opening this cell indicates, if any.
  const std::optional<std::string>& LoadingIndicatorTargetId() const { return _loadingIndicatorTargetId; }
  int64_t PreviewLoadingId() const { return _previewLoadingId; }

 private:
  void ReplacePreview(const std::optional<Uri>& uri);
  void SetCounterOrNewTag(const Velmo::Sparvo::Drawing& drawing, Engine::Color textColor);
  void SetTopLeftCorner(const std::string& text, std::optional<Engine::Color> color, bool diagonal);
  void FinishLoading(std::function<void()> onLoadingFinished);
  bool IndicatesItsDrawing() const;
  // Badges, ring and insets follow the cell's side.
  void FitParts(Engine::Vector2 size);

  std::shared_ptr<Velmo::Sparvo::Drawing> _drawing;
  int64_t _previewLoadingId = 0;
  std::optional<std::string> _loadingIndicatorTargetId;
};

// The cell's template (registered as "SparvoViewCell").
void BuildSparvoViewCell(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
