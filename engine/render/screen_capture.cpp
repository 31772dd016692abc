/*
 * Asks the current application's Renderer service for a copy of the screen and sets its name,
 * filter and wrap mode; without an application, renderer, device or captured texture the result is
 * null.
 */
#include "engine/render/screen_capture.h"

#include "engine/render/renderer.h"

namespace Engine::Render {

std::shared_ptr<Texture2D> ScreenCapture::Capture() {
  if (!Application::HasCurrent()) return nullptr;
  auto* renderer = Application::Current().FindService<Renderer>();
  if (!renderer || !renderer->HasDevice()) return nullptr;
  auto capture = renderer->CaptureScreen();
  if (!capture) return nullptr;
  capture->SetName("ScreenCapture");
  capture->SetFilterMode(FilterMode::Bilinear);
  capture->SetWrapMode(TextureWrapMode::Clamp);
  return capture;
}

}  // namespace Engine::Render
