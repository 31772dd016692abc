/*
 * Fills a collection cell with an artwork, a level, a creation or an index number, and runs its
 * loading and reveal animations. The Display methods and SetIndex first hide the parts through
 * ResetCell and then turn on what they need, while pictures pass through ReplacePreview, which
 * drops the old texture and load. _drawing is what the cell shows now and
 * _loadingIndicatorTargetId the artwork being opened; comparing them lets a reused cell take up
 * the loading look again. StartLoading sets that id and StopLoading clears it.
 */
#include "browsing/cells/sparvo_view_cell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "engine/core/templates.h"
#include "engine/tween/tweening.h"
#include "engine/tween/ui_shortcuts.h"
#include "foundation/config/layout_facade.h"
#include "foundation/images/image_extensions.h"
#include "foundation/images/image_provider.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/util/color_extensions.h"
#include "gems/vfx/effects/effects.h"
#include "gems/vfx/particle_extensions.h"
#include "gems/vfx/vfx_manager.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using Utility::ColorExtensions;

const Engine::Color kFreeWithoutAdColor = ColorExtensions::ToColor("#46AC6B");

// A cell may lack some parts, so these helpers accept an empty reference and callers need no test
// of their own.
template <class T>
void Show(const Engine::Ref<T>& part, bool shown) {
  if (part) part->GetGameObject().SetActive(shown);
}

template <class T>
void SetAlpha(const Engine::Ref<T>& graphic, float alpha) {
  if (graphic) graphic->SetColor(ColorExtensions::WithAlpha(graphic->Color(), alpha));
}

void SetStyledText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text, FontStyle style) {
  if (!label) return;
  label->SetText(text);
  LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(style));
}

void SetLocalizedStyledText(const Engine::Ref<Engine::UI::Label>& label, const char* key, FontStyle style) {
  if (!label) return;
  LocalisationPackageExtensions::SetLocalizedContent(*label, key);
  LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(style));
}

Engine::Color TextColor(std::optional<Engine::Color> color) {
  return color ? *color : Facade::mainConfig().mainTextColor;
}

const Engine::TemplateRegistration kTemplate("SparvoViewCell", BuildSparvoViewCell);

}  // namespace

void SparvoViewCell::Init() {
  UICollectionViewCell::Init();
  SetStyledText(horizontalTextRight, "", FontStyle::ScriptThinOutline_Colored);
  SetStyledText(horizontalTextLeft, "", FontStyle::ScriptThinOutline_Colored);
  SetStyledText(diagonalTextLeft, "", FontStyle::ScriptThinOutline_Colored);
  SetLocalizedStyledText(diagonalTextRight, "thumbnail.new", FontStyle::ScriptThinOutline_Colored);
  SetStyledText(indexText, "", FontStyle::ScriptLargeOutline_Colored);
  SetLocalizedStyledText(previewNotAvailableText, "retrieve.sparvo", FontStyle::LinealLight);
  Show(loadingRing, false);
}

// Hides parts but leaves _loadingIndicatorTargetId alone: ReplacePreview needs it after the reset
// to recognise the artwork being opened.
void SparvoViewCell::ResetCell() {
  Show(preview, false);
  Show(previewNotAvailable, false);
  Show(infosBackgroundTopRight, false);
  Show(infosBackgroundTopLeft, false);
  Show(infosBackgroundBottom, false);
  Show(horizontalTextRight, false);
  Show(diagonalTextRight, false);
  Show(horizontalTextLeft, false);
  Show(diagonalTextLeft, false);
  Show(padLockIcon, false);
  Show(indexText, false);
  Show(loadingRing, false);
  if (loadingRing) loadingRing->SetFrontColor(Facade::mainConfig().mainTextColor);
  if (squareVFX) squareVFX->GetGameObject().SetActive(false);
}

void SparvoViewCell::SetCounterOrNewTag(const Velmo::Sparvo::Drawing& drawing, Engine::Color textColor) {
  const auto [completed, levels] = drawing.Progress();
  // Without a finished level the badge appears only for a new artwork. A progress of (3, 8) takes
  // the other path and writes "3 / 8", with the tag hidden because both share the top right badge.
  if (completed == 0) {
    const bool isNew = drawing.IsNew();
    Show(infosBackgroundTopRight, isNew);
    Show(diagonalTextRight, isNew);
    if (diagonalTextRight) diagonalTextRight->SetColor(textColor);
    return;
  }
  Show(infosBackgroundTopRight, true);
  Show(horizontalTextRight, true);
  Show(diagonalTextRight, false);
  if (horizontalTextRight) {
    horizontalTextRight->SetText(std::to_string(completed) + " / " + std::to_string(levels));
    horizontalTextRight->SetColor(textColor);
  }
  isFirstDrawingDone = true;
}

void SparvoViewCell::DisplaySparvo(std::shared_ptr<Velmo::Sparvo::Drawing> drawing, std::optional<Engine::Color> color,
                                   bool tryShowLastCompleted) {
  // The reset comes first, since it would hide the badge and put the ring back to the default
  // colour set below.
  ResetCell();
  _drawing = std::move(drawing);
  if (!_drawing) return;
  SetCounterOrNewTag(*_drawing, TextColor(color));
  // The colour may come in translucent; the ring takes it at full opacity, as its visibility is
  // governed by its canvas group.
  if (color && loadingRing) loadingRing->SetFrontColor(ColorExtensions::WithAlpha(*color, 1));
  // White as the default leaves the icons untinted.
  const Engine::Color badges = color ? *color : Engine::Color::White();
  if (padLockIcon) padLockIcon->SetColor(badges);
  if (adIcon) adIcon->SetColor(badges);
  ReplacePreview(tryShowLastCompleted ? PreviewUtils::GetLastCompletedByNumbersPreviewUri(*_drawing)
                                      : PreviewUtils::GetLastByNumbersPreviewUri(*_drawing));
}

// An empty id never matches, so artworks without an id are not all taken for the one being loaded.
bool SparvoViewCell::IndicatesItsDrawing() const {
  return _loadingIndicatorTargetId && !_loadingIndicatorTargetId->empty() && _drawing &&
         *_loadingIndicatorTargetId == _drawing->id;
}

// Brings the loading look in line with the artwork now shown, then swaps the picture. _drawing
// must be set before the call, because both the comparison and the blank fallback read it.
void SparvoViewCell::ReplacePreview(const std::optional<Uri>& uri) {
  if (IndicatesItsDrawing()) {
    // Back on the artwork being opened: the loading look again, ring over a faded picture.
    Show(loadingRing, true);
    if (loadingRing && loadingRing->CanvasGroup()) loadingRing->CanvasGroup()->SetAlpha(1);
    SetAlpha(preview, 0);
  } else if (preview) {
    // A cell recycled away from a load shows its new artwork at full opacity.
    if (loadingRing) Engine::Tweening::KillTarget(*loadingRing, LoaderFadeTweenId);
    // The loader's fade is killed first; still running, it would pull the picture's alpha down
    // again after this line.
    SetAlpha(preview, 1);
  }
  std::optional<Uri> shown = uri;
  // Without an address the artwork's blank picture is loaded and the "not available" part is shown
  // with it. Without a drawing either, the cell ends up with no picture.
  if (!shown && _drawing) {
    shown = PreviewUtils::GetEmptyPreviewUri(*_drawing);
    Show(previewNotAvailable, true);
  }
  if (!preview) return;
  // The old texture goes through the provider while the image still has it; once the image is
  // cleared, there would be nothing left to hand over.
  preview->SetTexture(ImageProvider::TryDestroyManagedObject(preview->GetTexture()));
  preview->SetTexture(nullptr);
  // Cells are reused, so a load left running could deliver the previous artwork's picture into the
  // new one.
  ImageProvider::CancelLoading(_previewLoadingId);
  _previewLoadingId = 0;
  if (!shown) return;
  // The completion captures a checked reference to the image and not the cell, as the load may end
  // after the cell is destroyed. Until then the picture stays hidden from the reset.
  Engine::Ref<Engine::UI::RawImage> target = preview;
  _previewLoadingId = RawImageExtensions::LoadURI(*preview, *shown, [target] { Show(target, true); });
}

void SparvoViewCell::DisplayByNumbers(const std::shared_ptr<ByNumbers>& byNumbers) {
  ResetCell();
  // A null level leaves the cell cleared.
  if (!byNumbers) return;
  _drawing = byNumbers->Drawing();
  ReplacePreview(PreviewUtils::GetPreviewUri(byNumbers));
}

void SparvoViewCell::DisplayCreation(const std::string& sparvoID) {
  ResetCell();
  const auto creation = SparvoDB::GetDrawingFreeCreation(sparvoID);
  std::shared_ptr<Velmo::Sparvo::Drawing> drawing = Velmo::Sparvo::Drawing::GetOrDefault(sparvoID);
  if (creation && drawing) {
    // The creation receives its drawing before its preview address is asked for.
    creation->SetDrawing(drawing);
    _drawing = drawing;
    ReplacePreview(PreviewUtils::GetPreviewUri(*creation));
    return;
  }
  // An artwork missing from the catalogue shows its blank picture, by id.
  _drawing = drawing;
  // A creation without a catalogue entry still shows its own preview. Without a creation the blank
  // picture is found by id alone, which works with a null drawing too.
  ReplacePreview(creation ? PreviewUtils::GetPreviewUri(*creation)
                          : std::optional<Uri>(PreviewUtils::GetEmptyPreviewUriForDrawing(sparvoID)));
}

void SparvoViewCell::SetIndex(int index, Engine::Color color, std::shared_ptr<Velmo::Sparvo::Drawing> drawing,
                              bool hasFocus, bool indexAlphaTo1, bool lockIcon) {
  ResetCell();
  // No picture is loaded here; the drawing is kept so that StartLoading can note its id.
  _drawing = std::move(drawing);
  Show(indexText, true);
  if (indexText) {
    indexText->SetText(std::to_string(index));
    indexText->SetColor(ColorExtensions::WithAlpha(color, indexAlphaTo1 ? 1.0f : 0.5f));
  }
  Show(padLockIcon, lockIcon);
  // The top right badge serves as the padlock's backdrop, so the two are shown together.
  Show(infosBackgroundTopRight, lockIcon);
  // Ring and icons ignore the given colour's alpha, whereas the number is set to 1 or 0.5
  // according to indexAlphaTo1.
  const Engine::Color opaque = ColorExtensions::WithAlpha(color, 1);
  if (loadingRing) loadingRing->SetFrontColor(opaque);
  if (padLockIcon) padLockIcon->SetColor(opaque);
  if (adIcon) adIcon->SetColor(opaque);
  if (hasFocus) PlaySquareVFX(color);
}

// Turns a numbered cell into its picture. There is no ResetCell here, because the number must stay
// visible in order to fade out.
Engine::Sequence SparvoViewCell::RevealSparvo(std::shared_ptr<Velmo::Sparvo::Drawing> drawing, float revealDuration,
                                              Engine::Color color, std::function<void()> callback) {
  StopSquareVFX();
  _drawing = std::move(drawing);
  Show(diagonalTextRight, true);
  Show(infosBackgroundTopRight, true);
  SetAlpha(preview, 0);
  SetAlpha(infosBackgroundTopRight, 0);
  // Tag, badge and picture are switched on but start at alpha 0, so the fades below have something
  // to bring in.
  if (diagonalTextRight) diagonalTextRight->SetColor(ColorExtensions::WithAlpha(color, 0));
  if (loadingRing) loadingRing->SetFrontColor(ColorExtensions::WithAlpha(color, 1));
  if (_drawing) ReplacePreview(PreviewUtils::GetLastByNumbersPreviewUri(*_drawing));
  SetAlpha(preview, 0);  // a cell indicating no load made it opaque again

  // The number fades out, then picture, badge and tag fade in together: twice revealDuration.
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  sequence.SetTarget(*this).SetLink(GetGameObject()).SetId(RevealTweenId);
  // With revealDuration 0.5 the number fades from 0 to 0.5 and the rest from 0.5 to 1. A cell
  // without a number waits for the same time, which keeps the insert positions valid.
  if (indexText) sequence.Append(Engine::DOFade(*indexText, 0, revealDuration));
  else sequence.AppendInterval(revealDuration);
  // Insert puts the three fades at the same start time; Append would play them one after another.
  if (preview) sequence.Insert(revealDuration, Engine::DOFade(*preview, 1, revealDuration));
  if (infosBackgroundTopRight) sequence.Insert(revealDuration, Engine::DOFade(*infosBackgroundTopRight, 1, revealDuration));
  if (diagonalTextRight) sequence.Insert(revealDuration, Engine::DOFade(*diagonalTextRight, 1, revealDuration));
  if (!preview) sequence.AppendInterval(revealDuration);
  Engine::Ref<Engine::UI::Label> index = indexText;
  // The label is captured by checked reference, so this handler does not depend on the cell
  // itself.
  sequence.OnComplete([index, callback = std::move(callback)] {
    Show(index, false);
    if (callback) callback();
  });
  return sequence;
}

void SparvoViewCell::SetTopLeftCorner(const std::string& text, std::optional<Engine::Color> color, bool diagonal) {
  if (horizontalTextLeft) {
    horizontalTextLeft->SetText(text);
    horizontalTextLeft->SetColor(TextColor(color));
  }
  // The horizontal text is written in both cases, the diagonal one only on request; the Show calls
  // at the end then leave exactly one of them visible.
  if (diagonalTextLeft && diagonal) {
    diagonalTextLeft->SetText(text);
    diagonalTextLeft->SetColor(TextColor(color));
  }
  Show(infosBackgroundTopLeft, true);
  Show(horizontalTextLeft, !diagonal);
  Show(diagonalTextLeft, diagonal);
}

void SparvoViewCell::ShowTopLeftCornerHorizontal(const std::string& text, std::optional<Engine::Color> color) {
  SetTopLeftCorner(text, color, false);
}

void SparvoViewCell::ShowTopLeftCornerDiagonal(const std::string& text, std::optional<Engine::Color> color) {
  SetTopLeftCorner(text, color, true);
}

void SparvoViewCell::HideTopLeftCorner(const std::string& /*text*/) {
  Show(infosBackgroundTopLeft, false);
  Show(horizontalTextLeft, false);
  Show(diagonalTextLeft, false);
}

void SparvoViewCell::HideTopRightCorner() {
  Show(infosBackgroundTopRight, false);
  Show(horizontalTextRight, false);
  Show(diagonalTextRight, false);
}

void SparvoViewCell::PlaySquareVFX(Engine::Color color) {
  // The effect is fetched on first use and kept, so later calls only recolour and restart it.
  if (!squareVFX) {
    auto& effect = VFX::VFXManager::Get<VFX::SquareBorderParticleSystem>();
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&effect.GetTransform());
    effect.GetTransform().SetParent(&RectFrame(), false);
    if (rect) rect->SetAnchoredPosition({0, 0});
    const Engine::Vector2 size = RectFrame().Size();
    effect.SetSize(size.x, size.y);
    // One step above the cell's own order draws the border over the cell's content.
    VFX::GemParticleSystemExtensions::SetDepth(effect, GetSortingLayer(), GetSortingOrder() + 1);
    // Simulated in local space, particles already emitted move along with a scrolling cell.
    VFX::GemParticleSystemExtensions::SetSimulationSpace(effect, Engine::ParticleSystemSimulationSpace::Local);
    squareVFX = &effect;
  }
  squareVFX->SetColor(color);
  // ResetCell deactivates the effect's object, so it has to be activated again before it can play.
  squareVFX->GetGameObject().SetActive(true);
  squareVFX->Play();
}

void SparvoViewCell::StopSquareVFX() {
  if (squareVFX) squareVFX->Stop();
}

void SparvoViewCell::RefreshFocusParticles() {
  // An effect that ResetCell switched off stays off; only an active one is restarted.
  if (squareVFX && squareVFX->GetGameObject().ActiveSelf()) squareVFX->Play();
}

// Adjusts the badge that DisplaySparvo has set up, so it has to be called after it. A locked
// artwork swaps the text for the padlock, and a free one loses the padlock. Other statuses change
// only the two backgrounds.
void SparvoViewCell::SetInfosBackgroundPermanentChina(DrawingStatus drawingStatus, bool isADrawingDone) {
  Show(infosBackgroundBottom, false);
  Show(infosBackgroundTopRight, true);
  if (drawingStatus == DrawingStatus::LOCKED_FOR_CHINA) {
    Show(horizontalTextRight, false);
    Show(diagonalTextRight, false);
    Show(padLockIcon, true);
  } else if (drawingStatus == DrawingStatus::FREE_WITHOUT_AD) {
    // Once a level is done the counter stays in the badge, and the "free" tag is not laid over it.
    if (!isADrawingDone) {
      Show(diagonalTextRight, true);
      SetLocalizedStyledText(diagonalTextRight, "free.thumbnail", FontStyle::ScriptThinOutline_Colored);
      if (diagonalTextRight) diagonalTextRight->SetColor(ColorExtensions::WithAlpha(kFreeWithoutAdColor, 1));
    }
    Show(padLockIcon, false);
  }
}

void SparvoViewCell::SetInfoBackgroundCalendarChina(bool /*isAvailable*/, bool /*isStart*/) {
  Show(adIcon, false);
  Show(infosBackgroundBottom, false);
  // SetCounterOrNewTag sets this flag when it writes a counter, so a badge holding just the "new"
  // tag is hidden here.
  Show(infosBackgroundTopRight, isFirstDrawingDone);
}

void SparvoViewCell::SetSize(Engine::Vector2 size) {
  UICollectionViewCell::SetSize(size);
  if (indexText) UI::Extensions::SetHeight(indexText->GetRectTransform(), size.y * Facade::mainConfig().indexRatioInCell());
  FitParts(size);
}

void SparvoViewCell::FitParts(Engine::Vector2 size) {
  // Measures follow the shorter side, with lower limits for small cells. A side of 200 gives an
  // inset of 6, a badge height of 30 and a margin of 6 + 5 = 11; a side of 60 would give 1.8 and
  // 9, so the limits 3 and 14 apply.
  const float side = std::min(size.x, size.y);
  const float inset = std::round(std::max(3.0f, side * 0.03f));
  const float badgeHeight = std::round(std::max(14.0f, side * 0.15f));
  const float margin = inset + std::round(side * 0.025f);
  for (const auto& picture : {preview, previewNotAvailable})
    if (picture) {
      // A positive minimum and a negative maximum offset pull a stretched rectangle inwards on all
      // four sides.
      picture->GetRectTransform().SetOffsetMin({inset, inset});
      picture->GetRectTransform().SetOffsetMax({-inset, -inset});
    }
  if (previewNotAvailableText) {
    auto& caption = previewNotAvailableText->GetRectTransform();
    caption.SetOffsetMin({side * 0.08f, side * 0.08f});
    caption.SetOffsetMax({-side * 0.08f, -side * 0.08f});
    previewNotAvailableText->SetFontSizeMax(std::max(8.0f, side * 0.085f));
  }
  const auto place = [&](const Engine::Ref<Engine::UI::Image>& badge, float width, Engine::Vector2 at) {
    if (!badge) return;
    badge->GetRectTransform().SetSizeDelta({width, badgeHeight});
    badge->GetRectTransform().SetAnchoredPosition(at);
  };
  // The signs point from each badge's corner or edge into the cell: left and down at the top
  // right, right and down at the top left, up at the bottom.
  place(infosBackgroundTopRight, std::round(side * 0.42f), {-margin, -margin});
  place(infosBackgroundTopLeft, std::round(side * 0.42f), {margin, -margin});
  place(infosBackgroundBottom, std::round(side * 0.6f), {0, margin});
  for (const auto& text : {horizontalTextRight, diagonalTextRight, horizontalTextLeft, diagonalTextLeft})
    if (text) {
      // In a badge 30 high and 84 wide this leaves the text 63 by 24, and the largest font size is
      // 21.
      text->GetRectTransform().SetOffsetMin({badgeHeight * 0.35f, badgeHeight * 0.1f});
      text->GetRectTransform().SetOffsetMax({-badgeHeight * 0.35f, -badgeHeight * 0.1f});
      text->SetFontSizeMax(badgeHeight * 0.7f);
    }
  if (padLockIcon) padLockIcon->GetRectTransform().SetSizeDelta({badgeHeight * 0.72f, badgeHeight * 0.72f});
  if (adIcon) {
    adIcon->GetRectTransform().SetSizeDelta({badgeHeight * 1.2f, badgeHeight * 1.2f});
    adIcon->GetRectTransform().SetAnchoredPosition({margin, margin});
  }
  if (loadingRing) {
    // The ring's parent is resized, not the ring itself. The cast yields null when there is no
    // parent or it is not a RectTransform, and the size is then left alone.
    if (auto* holder = dynamic_cast<Engine::UI::RectTransform*>(loadingRing->GetTransform().Parent())) {
      const float ring = std::max(20.0f, std::round(side * 0.26f));
      holder->SetSizeDelta({ring, ring});
    }
  }
  if (indexText) indexText->SetFontSizeMax(size.y * Facade::mainConfig().indexRatioInCell());
}

void SparvoViewCell::SetIndexAlpha(float alpha) { SetAlpha(indexText, alpha); }

void SparvoViewCell::StartLoading() {
  if (loadingRing) {
    // A stop still waiting for the ring's turn to end completes now: every stop gets its
    // completion, and the new load starts on a clean ring.
    if (loadingRing->finished && loadingRing->IsAnimating()) loadingRing->StopAnimation();
    Show(loadingRing, true);
    loadingRing->Reset();
    loadingRing->StartAnimation();
  }
  // Remembering the id rather than the cell lets ReplacePreview restore the loading look when this
  // cell is reused and later shows the artwork again. Without a drawing nothing is marked.
  _loadingIndicatorTargetId = _drawing ? std::optional<std::string>(_drawing->id) : std::nullopt;
  ShowLoaderAnimation();
}

Engine::Sequence SparvoViewCell::ShowLoaderAnimation() {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  if (!loadingRing) return sequence;
  // Fades from an earlier start or finish are killed first, as they would work against the new
  // ones on the same alpha.
  Engine::Tweening::KillTarget(*loadingRing, LoaderFadeTweenId);
  if (preview) Engine::Tweening::KillTarget(*preview);
  sequence.SetTarget(*loadingRing).SetLink(loadingRing->GetGameObject()).SetId(LoaderFadeTweenId);
  if (preview) sequence.Append(Engine::DOFade(*preview, 0, LoaderFadeDuration));
  // Appended, the ring begins to appear only when the picture has gone, so the whole change takes
  // two LoaderFadeDuration with both parts present.
  if (auto* group = loadingRing->CanvasGroup()) sequence.Append(Engine::DOFade(*group, 1, LoaderFadeDuration));
  return sequence;
}

void SparvoViewCell::StopLoading(std::function<void()> onLoadingFinished) {
  // The id is cleared at once, not when the ring's turn ends, so a cell reused in between no
  // longer takes on the loading look.
  _loadingIndicatorTargetId.reset();
  if (!loadingRing) {
    if (onLoadingFinished) onLoadingFinished();
    return;
  }
  // The ring may finish after the cell is destroyed. The checked reference then skips the cell's
  // part, and the completion still runs.
  Engine::Ref<SparvoViewCell> self = this;
  loadingRing->SetEndAnimationCallback([self, onLoadingFinished = std::move(onLoadingFinished)]() mutable {
    // Clearing the callback destroys this closure: take what it holds first.
    auto finished = std::move(onLoadingFinished);
    SparvoViewCell* cell = self.Get();
    if (cell && cell->loadingRing) cell->loadingRing->SetEndAnimationCallback(nullptr);
    if (cell) cell->FinishLoading(std::move(finished));
    else if (finished) finished();
  });
  // The end callback is installed before this call, because a resting ring is stopped just below
  // and would otherwise end without it.
  loadingRing->SetAsFinished();
  // A ring that is not turning has no turn to end.
  if (!loadingRing->IsAnimating()) loadingRing->StopAnimation();
}

void SparvoViewCell::FinishLoading(std::function<void()> onLoadingFinished) {
  if (preview) {
    // Earlier tweens on the picture are killed so that only the new fade sets its alpha.
    Engine::Tweening::KillTarget(*preview);
    Engine::DOFade(*preview, 1, LoaderFadeDuration).SetLink(preview->GetGameObject());
  }
  Show(loadingRing, false);
  // The completion runs as the fade begins and does not wait for the picture to be fully opaque.
  if (onLoadingFinished) onLoadingFinished();
}

CellTransitionData SparvoViewCell::TransitionData() {
  // The cell reports its badge as visible, while the card reports none, so a flight between them
  // fades the badge out or in.
  return CellTransitionData(UI::RectFrameExtensions::GetWorldRect(RectFrame()), preview ? preview->GetTexture() : nullptr,
                            _drawing, true);
}

}  // namespace Velmo::Sparvo
