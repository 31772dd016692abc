#pragma once
// RenderDevice: the SDL2 back-end. It owns an SDL renderer, keeps the device copies of
// textures, and draws the commands of draw lists with SDL_RenderGeometry.
//
// The game always draws into a virtual screen of the device profile's size, an SDL target
// texture. Headless, the renderer is SDL's software renderer on a small surface and nothing
// is shown; with a window, Present() scales the virtual screen to fit the window.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine::Render {

class RenderDevice {
 public:
  // Throws std::runtime_error when SDL cannot make the renderer.
  static std::unique_ptr<RenderDevice> CreateHeadless(int screenWidth, int screenHeight);
  // The window's accelerated renderer when there is one, else the software one.
  static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window, int screenWidth, int screenHeight);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  std::string Name() const;
  bool HasWindow() const { return window_ != nullptr; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // A new virtual screen (orientation or resolution change); its contents are lost.
  void ResizeScreen(int width, int height);

  // Selects where the following clears and draws go: null is the virtual screen.
  void SetTarget(const RenderTexture* target);
  const RenderTexture* Target() const { return target_; }
  int TargetWidth() const;
  int TargetHeight() const;
  void Clear(Color color);
  // Draws one command of a list. `flipped` holds the list's vertices already in SDL's
  // orientation (FlipVertices).
  void Draw(const DrawCommand& command, std::span<Vertex> flipped, std::span<const int> indices);
  // Limits the following clears and draws to a rectangle of the target (from the bottom-left);
  // nullopt: the whole target. The pixels inside are those a draw of the whole would make.
  void SetScissor(std::optional<PixelRect> scissor) { scissor_ = scissor; }
  // Maps a list's vertices by `listToTarget` and converts them to SDL's top-left origin for the
  // current target, into `out` (as many vertices).
  void FlipVertices(std::span<const Vertex> vertices, const Affine2D& listToTarget, Vertex* out) const;
  // Reads a rectangle (from the bottom-left) of the current target as RGBA32 rows from the
  // top. False when SDL refuses.
  bool ReadPixels(const PixelRect& rect, uint8_t* rgba, int stride);

  // Windowed: shows the virtual screen letterboxed in the window, and parks.
  void Present();
  // Windowed: makes the window SDL's target between frames. SDL maps mouse and finger events
  // through the current target's viewport, which must then be the window's.
  void Park();
  // Where the virtual screen lies in the window's output, in output pixels (top-left origin).
  struct Letterbox {
    float x = 0, y = 0, scale = 1;
  };
  Letterbox ScreenPlacement() const;

  // Debug counters of the current frame.
  int drawCalls = 0;
  int skippedCommands = 0;

 private:
  RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int w, int h);
  SDL_Texture* Resolve(const Texture& texture);
  bool OwnedHere(const GpuTexture& gpu) const;
  void MakeScreen();

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // headless only
  SDL_Window* window_;    // windowed only
  SDL_Texture* screen_ = nullptr;
  bool software_ = false;
  int screenWidth_, screenHeight_;
  const RenderTexture* target_ = nullptr;
  std::optional<PixelRect> scissor_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::vector<uint8_t> uploadScratch_;
  std::vector<int> indexScratch_;
};

}  // namespace Engine::Render
