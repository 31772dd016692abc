#pragma once
// The sister applications' icons shown in the header of their category grid,
// "GridAppLinkIcons/<id>": a rounded square in the application's colour with a white emblem
// (brindlo: three gems in a row; tovaquin: an open book; orvandel: a kite).
#include <string>
#include <vector>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

// The ids of the sister applications that have an icon.
const std::vector<std::string>& AppIconIds();
// Throws std::invalid_argument for an id without icon.
Image AppIconPicture(const std::string& id);

}  // namespace ContentBuilder
