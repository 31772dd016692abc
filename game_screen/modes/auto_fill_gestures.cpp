/*
 * Keeps one flag for the skip button and pushes each change to the palette, if it still exists.
 */
#include "game_screen/modes/auto_fill_gestures.h"

#include "game_screen/shop/sparvo_shop_view.h"

namespace Velmo::Sparvo {

AutoFillGestures::AutoFillGestures(SparvoShopView* palette) : sparvoShop(palette) {}

void AutoFillGestures::Disable() {
  // The flag is reset even without a palette, so the next first tap shows the button again.
  skipButton = false;
  if (SparvoShopView* palette = sparvoShop.Get()) palette->ToggleSkip(false, true);
}

void AutoFillGestures::OnTap(const Engine::TapGestureRecognizer&, Gameplay::Sparvo::GameGestureCollider&) {
  skipButton = !skipButton;
  if (SparvoShopView* palette = sparvoShop.Get()) palette->ToggleSkip(skipButton, true);
}

}  // namespace Velmo::Sparvo
