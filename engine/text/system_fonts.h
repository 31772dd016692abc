#pragma once
// The device's system fonts: the font files (.ttf, .ttc, .otf, .otc) under the folders of the
// font library's settings (FontSettings::systemFontFolders, /usr/share/fonts by default), and
// the operating-system font of a name. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/font_asset.h"

namespace Engine::SystemFonts {

// Every font file under the folders (recursively), sorted; listed on first use and again when
// the folders changed. A missing or unreadable folder adds nothing.
const std::vector<std::string>& Paths();

// Whether the path is an existing regular file.
bool FileExists(const std::string& path);

// The operating-system font of that name, as a font asset called `name`: the font file whose
// name, or name without extension, is `name`; else the face whose family name, or family and
// style name ("DejaVu Sans Bold"), is `name`, a regular style first for a family name. Case is
// ignored. `size` is the point size the font is asked for at; glyphs are rasterised at the
// size they are drawn at, so it only has to be positive. Null for a blank name, a size below
// 1, or when no font has that name; a font that does not open is logged and gives null.
std::shared_ptr<FontAsset> CreateFromOSFont(std::string_view name, int size);

}  // namespace Engine::SystemFonts
