/*
 * Finds, saves and deletes the preview pictures of creations, kept as one JPEG per creation id in
 * a folder of the persistent storage. Lookups try the local file first, then the remote completed
 * picture, then the drawing's empty one. Saves are handed to PreviewWrites, and reads and
 * deletions wait for it first, so that they act on what was saved before them. An id that cannot
 * serve as a file name has no local preview: saving or deleting it logs an error and does nothing
 * else.
 */
#include "browsing/previews/preview_utils.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "data/databases/sparvo_db.h"
#include "data/previews/preview_writes.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/io_error.h"
#include "engine/io/paths.h"
#include "engine/render/texture.h"
#include "foundation/images/data_api.h"

namespace Velmo::Sparvo {

namespace {

std::optional<Uri> LocalOrNull(const std::string& id) { return PreviewUtils::TryGetLocalPreviewUriForCreation(id); }

std::optional<std::filesystem::path> PathOf(const std::string& id) {
  // The id becomes part of a path, so one that is not a single token is turned down before it can
  // name something outside the preview folder.
  if (!Engine::Files::IsSingleToken(id)) return std::nullopt;
  return PreviewUtils::LocalPreviewFolderPath() / (id + ".jpg");
}

// The path to write or delete; none, with an error logged, for an id that is no file name.
std::optional<std::filesystem::path> PathOrRefusal(const std::string& id) {
  auto path = PathOf(id);
  if (!path) Engine::Debug::LogError("[PreviewUtils] Refused creation id '" + id + "' as a file name");
  return path;
}

// Throws Engine::IOError when the file exists and cannot be deleted; a refused id deletes nothing.
void DeleteFileOf(const std::string& creationId) {
  // A write still pending could otherwise put the file back after it was deleted.
  PreviewWrites::Wait();
  const auto path = PathOrRefusal(creationId);
  if (!path) return;
  try {
    Engine::Files::Delete(*path);
  } catch (const Engine::IOError& e) {
    // A missing folder means there is no preview either.
    if (e.Kind() != Engine::IOErrorKind::MissingFolder) throw;
  }
}

// Reports through isFallback, which may be null, whether the empty preview had to stand in for a
// missing address.
Uri WithFallback(std::optional<Uri> uri, const std::string& drawingId, bool* isFallback) {
  if (isFallback) *isFallback = !uri.has_value();
  return uri ? *uri : PreviewUtils::GetEmptyPreviewUriForDrawing(drawingId);
}

}  // namespace

std::filesystem::path PreviewUtils::LocalPreviewFolderPath() {
  return std::filesystem::path(Engine::Paths::Persistent()) / LocalPreviewFolderName;
}

std::optional<std::filesystem::path> PreviewUtils::GetLocalPreviewPathForCreation(const std::string& id) {
  // Whoever asks for the path reads the file: it finds the previews saved so far.
  PreviewWrites::Wait();
  return PathOf(id);
}

std::optional<Uri> PreviewUtils::TryGetLocalPreviewUriForCreation(const std::string& id) {
  const auto path = GetLocalPreviewPathForCreation(id);
  // The file has to exist for its address to be returned, so callers can take nullopt as the sign
  // to look elsewhere.
  if (!path || !Engine::Files::Exists(*path)) return std::nullopt;
  return Uri::FromFilePath(*path);
}

// The local file wins even for a completed creation. Without one, a completed creation gets its
// remote address, whose existence is not checked here, and an unfinished one gets nothing.
std::optional<Uri> PreviewUtils::GetPreviewUri(const Creation& creation) {
  if (auto local = LocalOrNull(creation.id)) return local;
  if (creation.type == CreationStatus::COMPLETED) return GetCompletedPreviewUriForByNumbers(creation.sparvo, creation.id);
  return std::nullopt;
}

std::optional<Uri> PreviewUtils::GetPreviewUri(const std::shared_ptr<ByNumbers>& byNumbers) {
  std::shared_ptr<Creation> creation;
  if (Creation::TryGet(byNumbers, creation) && creation) return GetPreviewUri(*creation);
  // An artwork without a creation gets the empty preview as its regular answer, so
  // GetPreviewUriWithFallback reports isFallback as false for it. The flag turns true for a
  // creation that exists, is unfinished and has no local file.
  return GetEmptyPreviewUri(*byNumbers);
}

std::optional<Uri> PreviewUtils::GetLastByNumbersPreviewUri(const Drawing& drawing) {
  // Once a creation is found its result is final: nullopt from it is passed on and not replaced by
  // the empty preview. The WithFallback variant is the one that fills that gap.
  if (const auto creation = SparvoDB::GetLastPlayedByNumbersCreationForDrawing(drawing.id)) return GetPreviewUri(*creation);
  return GetEmptyPreviewUri(drawing);
}

std::optional<Uri> PreviewUtils::GetLastCompletedByNumbersPreviewUri(const Drawing& drawing) {
  if (const auto creation = SparvoDB::GetLastCompletedByNumbersCreationForDrawing(drawing.id))
    return GetPreviewUri(*creation);
  // With no completed creation, the last played one is used, and after that the drawing's empty
  // preview.
  return GetLastByNumbersPreviewUri(drawing);
}

Uri PreviewUtils::GetPreviewUriWithFallback(const Creation& creation, bool* isFallback) {
  return WithFallback(GetPreviewUri(creation), creation.sparvo, isFallback);
}

Uri PreviewUtils::GetPreviewUriWithFallback(const std::shared_ptr<ByNumbers>& byNumbers, bool* isFallback) {
  return WithFallback(GetPreviewUri(byNumbers), byNumbers->drawingID, isFallback);
}

Uri PreviewUtils::GetLastByNumbersPreviewUriWithFallback(const Drawing& drawing, bool* isFallback) {
  return WithFallback(GetLastByNumbersPreviewUri(drawing), drawing.id, isFallback);
}

Uri PreviewUtils::GetCompletedPreviewUri(const ByNumbers& byNumbers) {
  return GetCompletedPreviewUriForByNumbers(byNumbers.drawingID, byNumbers.id);
}

Uri PreviewUtils::GetCompletedPreviewUriForByNumbers(const std::string& drawingId, const std::string& id) {
  return Uri(DataAPI::GetCompletedPreviewUrl(drawingId, id));
}

Uri PreviewUtils::GetEmptyPreviewUri(const ByNumbers& byNumbers) { return GetEmptyPreviewUriForDrawing(byNumbers.drawingID); }
Uri PreviewUtils::GetEmptyPreviewUri(const Drawing& drawing) { return GetEmptyPreviewUriForDrawing(drawing.id); }
Uri PreviewUtils::GetEmptyPreviewUriForDrawing(const std::string& id) { return DataAPI::GetEmptyPreviewUrl(id); }

void PreviewUtils::SetupPreviewDirectory() {
  // A write in progress has a temporary file of its own, so the pending ones must finish before
  // leftovers are collected.
  PreviewWrites::Wait();
  const auto folder = LocalPreviewFolderPath();
  Engine::Files::CreateFolder(folder);
  // A run killed while it wrote a preview left the write's temporary file (".ID.jpg.tmp-PID-N"):
  // the preview before it stands, the file is removed.
  std::error_code ec;
  // Names are gathered first and deleted after the loop, so the folder does not change while it is
  // being iterated.
  std::vector<std::filesystem::path> cut;
  // With the error code passed, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t tmp = name.rfind(".tmp-");
    // Recovers the preview's name from its temporary: in ".abc.jpg.tmp-12-3" the marker is found
    // at 8, and the 7 characters from position 1 are "abc.jpg". The search runs from the end, so
    // an id that itself contains ".tmp-" is still cut at the right place.
    if (name.starts_with(".") && tmp != std::string::npos) cut.push_back(folder / name.substr(1, tmp - 1));
  }
  for (const auto& preview : cut) Engine::Files::DeleteStaleTemporaries(preview);
}

void PreviewUtils::SavePreview(const Creation& creation, std::span<const uint8_t> bytes) {
  // The span only borrows its bytes, so they are copied into a vector that the write can own.
  SavePreview(creation, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void PreviewUtils::SavePreview(const Creation& creation, std::vector<uint8_t>&& bytes) {
  auto path = PathOrRefusal(creation.id);
  if (!path) return;
  PreviewWrites::Write(std::move(*path), std::move(bytes));
}

void PreviewUtils::SavePreview(const Creation& creation, const Engine::Texture2D& picture) {
  // The JPEG is encoded here, before the call returns, so the texture is free to change
  // afterwards. The DecodedImage overload instead gives the pixels away and leaves the encoding to
  // PreviewWrites.
  SavePreview(creation, picture.EncodeToJPG(PreviewJpegQuality));
}

void PreviewUtils::SavePreview(const Creation& creation, Engine::Render::DecodedImage&& picture) {
  auto path = PathOrRefusal(creation.id);
  if (!path) return;
  PreviewWrites::Encode(std::move(*path), std::move(picture), PreviewJpegQuality);
}

void PreviewUtils::DeletePreview(const Creation& creation) {
  try {
    DeleteFileOf(creation.id);
  } catch (const Engine::IOError& e) {
    // A failed deletion is logged and goes no further, so the caller is not told that the file is
    // still there.
    Engine::Debug::LogException(e);
  }
}

void PreviewUtils::DeletePreviews(const std::vector<std::shared_ptr<Creation>>& creations) {
  int failed = 0;
  std::string lastError;
  for (const auto& creation : creations) {
    // Caught per creation, so one file that cannot be deleted does not keep the others. The
    // failures end up in a single log entry with their count and the last error. The pointers in
    // the list must not be null.
    try {
      DeleteFileOf(creation->id);
    } catch (const Engine::IOError& e) {
      ++failed;
      lastError = e.what();
    }
  }
  if (failed > 0)
    Engine::Debug::LogException("Failed to delete " + std::to_string(failed) + " creations. (" + lastError + ")");
}

void PreviewUtils::DeleteAllPreviews() {
  // Pending writes must land before the folder goes, or they would fail or leave old previews in
  // the new one.
  PreviewWrites::Wait();
  try {
    if (Engine::Files::FolderExists(LocalPreviewFolderPath())) Engine::Files::DeleteFolderRecursive(LocalPreviewFolderPath());
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogException(e);
  }
  // A separate try, so the folder is set up again even when deleting it failed halfway, and later
  // saves have a place to go.
  try {
    SetupPreviewDirectory();
  } catch (const Engine::IOError& e) {
    Engine::Debug::LogException(e);
  }
}

}  // namespace Velmo::Sparvo
