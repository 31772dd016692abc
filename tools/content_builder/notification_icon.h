#pragma once
// The small icon of the game's notifications, "mandala": a white silhouette on transparency,
// as status-bar icons are drawn (the system tints it): a centre disc in a ring, eight petals
// and eight dots between their tips.
#include "tools/content_builder/image.h"

namespace ContentBuilder {

Image NotificationIconPicture();

}  // namespace ContentBuilder
