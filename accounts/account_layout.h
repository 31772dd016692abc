#pragma once
// What the account screens' layouts share: fitted text heights, and the popup container that is
// a centred popup on a tablet and the whole screen on a phone.
#include "engine/ui/label.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Connect::AccountLayout {

// The label's height becomes its text's height at its width; returns it.
float FitHeight(Engine::UI::Label& label);
// The text's width on one unbounded line.
float PreferredWidth(Engine::UI::Label& label);

struct Margins {
  float top = 0, bottom = 0;
};
// Tablet: the tablet popup size, centred in its parent, with margins (tabletTop, tabletBottom).
// Phone: the whole parent, with the larger of each safe-area inset and 10.
Margins PlacePopupContainer(UI::RectFrame& popup, float tabletTop, float tabletBottom);

}  // namespace Velmo::Connect::AccountLayout
