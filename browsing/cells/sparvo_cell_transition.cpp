/*
 * Builds the sequence that flies a copy of a cell's picture from one rectangle to another.
 * AnimatePresentation has the copy made and placed on the starting rectangle, inserts the copy's
 * own animation and returns the sequence, so a caller can add its fades before it plays on.
 * Ownership of the copy lies with the sequence's end handlers, which destroy it on completion or
 * on a kill.
 */
#include "browsing/cells/sparvo_cell_transition.h"

#include "data/databases/sparvo_db.h"
#include "engine/tween/tweening.h"
#include "foundation/config/layout_facade.h"
#include "ui/controllers/ui_factory.h"
#include "ui/layout/rect_extensions.h"

namespace Velmo::Sparvo {

SparvoViewCellAnimated& SparvoCellTransition::CreateAnimatedCellForTransition(UI::UIView& mainView,
                                                                              const std::shared_ptr<Drawing>& drawing,
                                                                              Engine::Rect initialPosition,
                                                                              std::shared_ptr<Engine::Texture> texture) {
  auto& cell = UI::UIFactory::Create<SparvoViewCellAnimated>(nullptr);
  cell.SetSparvo(drawing, std::move(texture));
  // A null drawing has no category to look up and ends in the same fallback colour as an unknown
  // category.
  const auto category = drawing ? SparvoDB::GetCategory(drawing->category) : std::nullopt;
  cell.categoryColor = category ? category->Color() : Facade::mainConfig().mainTextColor;
  // The parent is set before PlaceOn, because the parent keeps local values: attaching the cell
  // afterwards would move it off the world rectangle.
  cell.RectFrame().SetParent(&mainView.RectFrame(), false);
  cell.SetSorting("VFX", 0);
  cell.PlaceOn(initialPosition);
  return cell;
}

Engine::Sequence SparvoCellTransition::AnimatePresentation(Engine::TweenTarget launcher, UI::UIView& mainView, float duration,
                                                           const std::optional<CellTransitionData>& from,
                                                           const std::optional<CellTransitionData>& to,
                                                           std::function<void()> callback) {
  Engine::Sequence sequence = Engine::Tweening::NewSequence();
  // Id, target and link are set before the branch, so the empty sequence can be found and killed
  // like a real flight.
  sequence.SetId(TweenId).SetTarget(launcher).SetLink(mainView.GetGameObject());
  if (!from || !to) {
    sequence.OnComplete([callback = std::move(callback)] {
      if (callback) callback();
    });
    return sequence;
  }
  auto& cell = CreateAnimatedCellForTransition(mainView, from->Drawing, from->Rect, from->Texture);
  // The copy starts with the badge as the starting end shows it: from a cell to the card the alpha
  // runs from 1 to 0.
  cell.SetComponentsAlpha(from->ComponentsVisibles ? 1.0f : 0.0f);
  sequence.Insert(0, cell.Animate(duration, to->ComponentsVisibles ? 1.0f : 0.0f, to->Rect));
  sequence.SetEase(Engine::Ease::OutSine);
  // The handlers hold a checked reference because the copy may already be gone, for instance along
  // with its parent view.
  Engine::Ref<Engine::GameObject> flying = &cell.GetGameObject();
  sequence.OnComplete([flying, callback = std::move(callback)] {
    if (flying) Engine::Destroy(*flying);
    if (callback) callback();
  });
  // A flight killed on the way leaves no copy behind.
  sequence.OnKill([flying] {
    if (flying) Engine::Destroy(*flying);
  });
  return sequence;
}

}  // namespace Velmo::Sparvo
