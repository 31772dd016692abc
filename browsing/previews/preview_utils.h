#pragma once
// PreviewUtils: which picture a list shows for an artwork, a level or a creation, and the
// stored previews of the player's creations.
//
// A creation's preview is <persistent>/__creations__/<creation id>.jpg, written by the game
// screen after every save. A list shows that preview when it exists, else the server's finished
// picture of a completed level, else the artwork's blank picture. Creation ids become file
// names only when they are single file-name tokens: any other id has no preview path, and
// nothing is written or deleted for it. Main thread only. A saved preview's file is written off
// the caller's thread, in order (data/previews/preview_writes.h); the path, the URIs and the
// deletions come after the writes saved before them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/rows/by_numbers.h"
#include "data/rows/creation.h"
#include "data/rows/drawing.h"
#include "engine/render/image_codec.h"
#include "foundation/images/uri.h"

namespace Engine {
class Texture2D;
}

namespace Velmo::Sparvo {

class PreviewUtils {
 public:
  PreviewUtils() = delete;

  static constexpr const char* LocalPreviewFolderName = "__creations__";
  static constexpr int PreviewJpegQuality = 75;

  static std::filesystem::path LocalPreviewFolderPath();
  // No path for an id that is not a single file-name token.
  static std::optional<std::filesystem::path> GetLocalPreviewPathForCreation(const std::string& id);
  static std::optional<Uri> TryGetLocalPreviewUriForCreation(const std::string& id);

  // The stored preview; else, for a completed creation, the finished picture of its level.
  static std::optional<Uri> GetPreviewUri(const Creation& creation);
  // The level's creation's preview when it has a creation; else the artwork's blank picture.
  static std::optional<Uri> GetPreviewUri(const std::shared_ptr<ByNumbers>& byNumbers);
  static std::optional<Uri> GetLastByNumbersPreviewUri(const Drawing& drawing);
  static std::optional<Uri> GetLastCompletedByNumbersPreviewUri(const Drawing& drawing);

  // The same, with the artwork's blank picture in place of none; `isFallback` tells when.
  static Uri GetPreviewUriWithFallback(const Creation& creation, bool* isFallback = nullptr);
  static Uri GetPreviewUriWithFallback(const std::shared_ptr<ByNumbers>& byNumbers, bool* isFallback = nullptr);
  static Uri GetLastByNumbersPreviewUriWithFallback(const Drawing& drawing, bool* isFallback = nullptr);

  static Uri GetCompletedPreviewUri(const ByNumbers& byNumbers);
  static Uri GetCompletedPreviewUriForByNumbers(const std::string& drawingId, const std::string& id);
  static Uri GetEmptyPreviewUri(const ByNumbers& byNumbers);
  static Uri GetEmptyPreviewUri(const Drawing& drawing);
  static Uri GetEmptyPreviewUriForDrawing(const std::string& id);

  static void SetupPreviewDirectory();
  // Replaces the preview; the file is written whole or not at all, after the call returns (in
  // the order of the calls). I/O errors are logged.
  static void SavePreview(const Creation& creation, std::span<const uint8_t> bytes);
  static void SavePreview(const Creation& creation, std::vector<uint8_t>&& bytes);
  // The picture as a JPEG of PreviewJpegQuality.
  static void SavePreview(const Creation& creation, const Engine::Texture2D& picture);
  // The same, encoded off the caller's thread too.
  static void SavePreview(const Creation& creation, Engine::Render::DecodedImage&& picture);
  static void DeletePreview(const Creation& creation);
  // Goes on past files that cannot be deleted and logs one error naming how many failed.
  static void DeletePreviews(const std::vector<std::shared_ptr<Creation>>& creations);
  // Deletes the folder with its content and creates it again (also when the deletion failed).
  static void DeleteAllPreviews();
};

}  // namespace Velmo::Sparvo
