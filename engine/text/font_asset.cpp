/*
 * Builds named fonts out of a regular and a bold face. The factories open the regular face first
 * and let its FontError reach the caller, while a bold face that fails to open only costs a
 * warning. In that case, or when no bold source is given, the regular source is opened again with
 * synthetic bold.
 */
#include "engine/text/font_asset.h"

#include "engine/core/log.h"

namespace Engine {

FontAsset::FontAsset(std::string name, std::shared_ptr<FontFace> regular, std::shared_ptr<FontFace> bold)
    : name_(std::move(name)), regular_(std::move(regular)), bold_(std::move(bold)) {
  // Face(true) dereferences bold_ without a check, so a missing bold face becomes the regular one.
  if (!bold_) bold_ = regular_;
}

std::shared_ptr<FontAsset> FontAsset::FromFile(std::string name, const std::string& path, int faceIndex,
                                               const std::string& boldPath, int boldFaceIndex) {
  auto regular = FontFace::OpenFile(path, faceIndex);
  std::shared_ptr<FontFace> bold;
  if (!boldPath.empty()) {
    try {
      bold = FontFace::OpenFile(boldPath, boldFaceIndex);
    } catch (const FontError& e) {
      Debug::LogWarning(std::string("[FontAsset] ") + e.what() + "; emboldening " + path);
    }
  }
  if (!bold) bold = FontFace::OpenFile(path, faceIndex, true);
  return std::make_shared<FontAsset>(std::move(name), std::move(regular), std::move(bold));
}

std::shared_ptr<FontAsset> FontAsset::FromMemory(std::string name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                 int faceIndex, std::shared_ptr<const std::vector<uint8_t>> boldBytes,
                                                 int boldFaceIndex) {
  // Passed as a copy because the emboldened face below may need the same buffer.
  auto regular = FontFace::OpenMemory(bytes, name, faceIndex);
  std::shared_ptr<FontFace> bold;
  if (boldBytes) {
    try {
      bold = FontFace::OpenMemory(std::move(boldBytes), name + " bold", boldFaceIndex);
    } catch (const FontError& e) {
      Debug::LogWarning(std::string("[FontAsset] ") + e.what() + "; emboldening " + name);
    }
  }
  if (!bold) bold = FontFace::OpenMemory(std::move(bytes), name, faceIndex, true);
  return std::make_shared<FontAsset>(std::move(name), std::move(regular), std::move(bold));
}

std::shared_ptr<FontAsset> FontAsset::Fixed(std::string name) {
  // The name is copied here and moved only on the next line, where the asset takes it.
  auto face = FontFace::Fixed(name);
  return std::make_shared<FontAsset>(std::move(name), face, face);
}

}  // namespace Engine
