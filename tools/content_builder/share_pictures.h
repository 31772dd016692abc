#pragma once
// The pictures laid over a shared artwork: the QR code of the game's address (with the highest
// error correction, so that the logo laid over its middle leaves it readable), the small logo
// (a cut gem with a sparkle) and the title ("Sparvo" in the script face with a pink outline).
#include <string>

#include "tools/content_builder/image.h"

namespace ContentBuilder {

// Light modules on transparency, a quiet zone of four modules, `moduleSize` pixels a module.
// Throws std::runtime_error when the text cannot be encoded.
Image QrCodePicture(const std::string& text, int moduleSize);
Image LogoPicture();
// Throws std::runtime_error when the font cannot be opened.
Image TitlePicture(const std::string& fontPath);

}  // namespace ContentBuilder
