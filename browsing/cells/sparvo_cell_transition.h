#pragma once
// The flight of an artwork's picture between a tapped cell and a popup's picture, for the
// launchers' AnimatePresentation and CreateAnimatedCellForTransition. The flying copy holds the
// picture's texture itself, so the picture lives until the copy lands even when the cell that
// showed it is recycled meanwhile; the copy is destroyed when its flight completes.
#include <functional>
#include <memory>
#include <optional>

#include "browsing/cells/cell_transition_data.h"
#include "browsing/cells/sparvo_view_cell_animated.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_id.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

class SparvoCellTransition {
 public:
  static constexpr const char* TweenId = "Animated cell transition";

  // A copy of the cell from its template under the main view (local placement kept), drawn on
  // the "VFX" layer, in the category's colour (the main text colour without a category row),
  // placed on the world rectangle.
  static SparvoViewCellAnimated& CreateAnimatedCellForTransition(UI::UIView& mainView, const std::shared_ptr<Drawing>& drawing,
                                                                 Engine::Rect initialPosition,
                                                                 std::shared_ptr<Engine::Texture> texture);

  // With both ends: the copy flies from `from` to `to` in duration (OutSine), its badge fading
  // from `from`'s visibility to `to`'s; on completion it is destroyed, then callback runs. A
  // flight killed on the way destroys its copy without the callback.
  // Without either end: an empty sequence whose completion calls callback. The sequence has
  // the launcher as target, the main view as link and TweenId as id; callers may insert more.
  static Engine::Sequence AnimatePresentation(Engine::TweenTarget launcher, UI::UIView& mainView, float duration,
                                              const std::optional<CellTransitionData>& from,
                                              const std::optional<CellTransitionData>& to, std::function<void()> callback);
};

}  // namespace Velmo::Sparvo
