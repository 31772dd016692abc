// Saving with the JPEG preview, the gem unlocks of a finished artwork, and unloading.
#include <algorithm>
#include <array>
#include <unordered_set>

#include "browsing/previews/preview_utils.h"
#include "data/databases/sparvo_db.h"
#include "data/previews/preview_writes.h"
#include "data/rows/messages.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/render/jpeg_strips.h"
#include "foundation/config/layout_facade.h"
#include "foundation/events/events_manager.h"
#include "game_screen/controller/game_view_controller.h"
#include "gem_collection/levels/glyptar_level_manager.h"
#include "gems/gpu/gpu_sprite_manager.h"
#include "gems/views/gem_manager.h"
#include "services/social/screenshot_controller.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/messaging/message_bus.h"

namespace Velmo::Sparvo {

namespace GS = Gameplay::Sparvo;

namespace {

// Runs the controller's pending save once the frame has been drawn.
Engine::Routine SaveAtEndOfFrame(std::weak_ptr<UI::UIViewController> owner) {
  // Only a weak pointer is held across the wait, so the routine does not keep a closed screen
  // alive. The pending flag is tested again because SaveNow may have run in the meantime, for
  // instance on unload.
  co_await Engine::EndOfFrame();
  if (auto controller = std::dynamic_pointer_cast<GameViewController>(owner.lock()))
    if (controller->SavePending()) controller->SaveNow();
}

}  // namespace

// Merges the requests of a frame into one write: of three calls, the first sets the flag and
// starts the routine and the other two return. Without a loaded view there is nothing to run the
// routine on, so the save is made at once.
void GameViewController::Save() {
  if (savePending_) return;
  if (!IsViewLoaded()) return SaveNow();
  savePending_ = true;
  MainView().StartRoutine(SaveAtEndOfFrame(weak_from_this()));
}

void GameViewController::SaveNow() {
  // Cleared before the board check, so that a call with nothing to save still lets the next Save
  // schedule itself.
  savePending_ = false;
  if (!gameManager || !gameManager->Board()) return;
  WriteSave();
}

// The order matters: progress goes into the creation, the creation is saved, the preview is handed
// over, and only then is the change announced, so listeners find the row already saved.
void GameViewController::WriteSave() {
  size_t placed = 0;
  const std::string& progress = gameManager->GetProgressText(placed);
  // GetProgressText fills placed, so it has to run first. The artwork is finished only when the
  // counts match: with 200 slots, 199 placed gives false and 200 gives true.
  creation->SetProgressText(progress, placed == gameManager->drawingModel()->slots.size());
  creation->Save();
  // The preview is encoded and written off the frame; it reaches its file soon after.
  PreviewUtils::SavePreview(*creation, CapturePreview());
  // The save is on disk: a run may be killed from here on and loses none of the row.
  Engine::Debug::Log("[GameViewController] Saved " + creation->id);
  UI::MessageBus::Send(CreationDidChangeMessage({creation}));
}

// Gives the largest centred square. For 1080 by 1920 the side is 1080, x is 0 and y is (1920 -
// 1080) / 2 = 420; an odd difference is rounded down to a whole pixel.
Engine::Rect GameViewController::CaptureRect(int pixelWidth, int pixelHeight) {
  const int side = std::min(pixelWidth, pixelHeight);
  return Engine::Rect(static_cast<float>((pixelWidth - side) / 2), static_cast<float>((pixelHeight - side) / 2),
                      static_cast<float>(side), static_cast<float>(side));
}

std::vector<uint8_t> GameViewController::GenerateJPEG() {
  const Engine::Render::DecodedImage picture = CapturePreview();
  // CapturePreview returns an empty picture when there is no viewport camera; the caller then gets
  // an empty vector.
  if (picture.pixels.empty()) return {};
  // In strips on a few threads at once, as the preview worker encodes a save's.
  return Engine::Render::EncodeJpegInStrips(picture.width, picture.height, picture.format, picture.pixels.data(),
                                            PreviewUtils::PreviewJpegQuality, PreviewWrites::kEncodeThreads);
}

// Shared by saving and GenerateJPEG. The palette and the selection overlay are hidden only for the
// capture, then put back to fixed values, active and alpha 1.
Engine::Render::DecodedImage GameViewController::CapturePreview() {
  Engine::Camera* camera = viewportCamera.Get();
  if (!camera) return {};
  UpdateViewportCamera();
  GS::BoardView* board = gameManager->Board();
  if (auto* palette = _shopView.Get()) palette->GetGameObject().SetActive(false);
  if (board) board->SetSelectionOverlayAlpha(0);
  // Transforms are refreshed first, then the sprite data, both ahead of the capture, so that it
  // shows gems changed earlier in this frame.
  Gems::GemManager::Instance()->ForceUpdateTransforms();
  if (auto* sprites = Gems::GPUSpriteManager::Instance()) sprites->ForceUpdateGPUDatas();
  Engine::Render::DecodedImage picture = ScreenshotController::CapturePixels(
      *camera, CaptureRect(camera->PixelWidth(), camera->PixelHeight()), ScreenshotController::Rendered::AreaOnly);
  if (auto* palette = _shopView.Get()) palette->GetGameObject().SetActive(true);
  if (board) board->SetSelectionOverlayAlpha(1);
  return picture;
}

// Picks up to ByNumbersUnlockedCount new gems in order of first use and keeps a place for the
// prioritized one. For steps A, B, A, C, D with B unlocked, the candidates are A, C, D; with a
// count of 2 the result is A, C, or A, D when D is prioritized.
std::vector<std::string> GameViewController::ComputeGemsToUnlock(const GS::ByNumbersSteps& steps) {
  const int n = Facade::mainConfig().ByNumbersUnlockedCount;
  const std::vector<std::string> unlockedIds = SparvoDB::GetUnlockedGemIds();
  const std::unordered_set<std::string> unlocked(unlockedIds.begin(), unlockedIds.end());
  std::vector<std::string> candidates;
  std::unordered_set<std::string> seen;
  for (const GS::ByNumbersStep& step : steps)
    if (seen.insert(step.key()).second && !unlocked.contains(step.key())) candidates.push_back(step.key());
  // When they all fit, the priority changes nothing.
  if (static_cast<int>(candidates.size()) <= n) return candidates;
  const auto prioritized = std::find(candidates.begin(), candidates.end(), PrioritizedGemIDToUnlock);
  if (PrioritizedGemIDToUnlock.empty() || prioritized == candidates.end())
    return {candidates.begin(), candidates.begin() + n};
  // Taken out first so that it cannot be chosen twice. The remaining places go to the earliest
  // candidates, and max keeps the range valid for a count of 0.
  candidates.erase(prioritized);
  std::vector<std::string> chosen(candidates.begin(), candidates.begin() + std::max(0, n - 1));
  chosen.push_back(PrioritizedGemIDToUnlock);
  return chosen;
}

// Unlocks go through the level manager when there is one, together with the name of the presenting
// controller (empty if none); otherwise they are written straight to the database.
void GameViewController::UnlockGems(const GS::ByNumbersSteps& steps) {
  auto* levels = GlyptarLevelManager::Instance();
  const std::vector<std::string> gems = ComputeGemsToUnlock(steps);
  auto presenting = presentingViewController();
  const std::string lastController = presenting ? presenting->ControllerName() : "";
  if (levels)
    levels->UnlockedGems(gems, lastController, true);
  else
    SparvoDB::UnlockGems(gems);
}

void GameViewController::ViewWillUnload() {
  // Must come first: the save reads the board and captures the view, both of which are torn down
  // below.
  if (savePending_) SaveNow();
  if (gameManager) gameManager->Destroy();
  DestroyElements();
  Utility::Events::EventsManager::UnregisterEvents(HANDLERS);
}

// A view that was never made is skipped. The references are cleared so that later checks find
// null. A new view has to be added both to the array, with its size, and to the resets.
void GameViewController::DestroyElements() {
  const std::array<UI::UIView*, 6> views{_shopView.Get(), _completeView.Get(), _backgroundView.Get(),
                                         _howToPlayView.Get(), _infoMessage.Get(),
                                         _closableAdBannerBackgroundView.Get()};
  for (UI::UIView* view : views)
    if (view) Engine::Destroy(&view->GetGameObject());
  _shopView = nullptr;
  _completeView = nullptr;
  _backgroundView = nullptr;
  _howToPlayView = nullptr;
  _infoMessage = nullptr;
  _closableAdBannerBackgroundView = nullptr;
}

}  // namespace Velmo::Sparvo
