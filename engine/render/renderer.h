#pragma once
// Renderer: the application's rendering service. Producers submit draw lists during the
// frame (before the Render stage); the renderer's Render-stage system clears the virtual
// screen, draws every submitted command by sorting layer, sorting order and submission order,
// presents (with a window) and forgets the submissions.
//
//   auto& renderer = Engine::Render::Renderer::Get();
//   renderer.CreateHeadless(1080, 1920);             // runners do this
//   list.Clear(); list.AddQuad(state, rect, uv, color);
//   renderer.Submit(list);                           // every frame, e.g. in PreRender
//
// Without a device (plain logic tests) submissions are accepted and dropped.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace Engine::Render {

class Renderer final : public Service {
 public:
  // The Render-stage order of the frame's drawing; submit before it.
  static constexpr int kRenderOrder = 1000;

  Renderer();
  ~Renderer() override;
  // The running application's renderer.
  static Renderer& Get();

  // Devices (the runners make one): headless software rendering, or a window's renderer.
  void CreateHeadless(int screenWidth, int screenHeight);
  void CreateForWindow(SDL_Window* window, int screenWidth, int screenHeight);
  void DestroyDevice();
  bool HasDevice() const { return device_ != nullptr; }
  RenderDevice* Device() { return device_.get(); }

  // The engine's name of the graphics API in use: "Null" without a device, "Software" for the
  // software renderer (headless), else the window renderer's ("OpenGL", "OpenGLES2",
  // "OpenGLES", "Vulkan", "Metal", "Direct3D9", "Direct3D11", "Direct3D12", or SDL's own name).
  std::string GraphicsApiName() const;

  int ScreenWidth() const;
  int ScreenHeight() const;
  // Orientation or screen size change.
  void ResizeScreen(int width, int height);

  // The colour the screen is cleared to at the start of each frame's drawing.
  Color ClearColor() const { return clearColor_; }
  void SetClearColor(Color color) { clearColor_ = color; }

  // A list owned by the renderer for this frame's ad-hoc drawing; emptied after the frame.
  DrawList& FrameList() { return frameList_; }
  // Draws the list on the screen this frame, its positions mapped by `listToTarget` (a list
  // drawn in an object's space is submitted with its object-to-target; clip rectangles are
  // target pixels). The list must stay unchanged until the frame's Render stage is over;
  // submitting one list twice draws it twice. Among draws of one layer and order, the frame
  // list's come first, then the lists' in the order they were submitted.
  void Submit(const DrawList& list, const Affine2D& listToTarget = {});

  // The Render-stage system: draws the frame's submissions and forgets them.
  void RenderFrame();

  // Draws a list into a render texture at once (cleared first unless `clear` is empty); the
  // screen's frame is not affected. Sorting as for the screen. With `only`, just that rectangle
  // of the target (from the bottom-left) is cleared and drawn, with the pixels a draw of the
  // whole would give it; the rest of the target is left as it was. Positions are mapped by
  // `listToTarget`, as for Submit.
  void Render(const DrawList& list, RenderTexture& target, std::optional<Color> clear = Color::Clear(),
              std::optional<PixelRect> only = std::nullopt, const Affine2D& listToTarget = {});
  // Copies a rectangle of a render texture (null: the screen as last drawn) into a
  // Texture2D at (destX, destY); all from the bottom-left. The destination is not applied.
  // False when there is no device or the rectangles do not fit.
  bool ReadPixels(const RenderTexture* source, PixelRect rect, Texture2D& destination, int destX, int destY);
  // The same rectangle as RGBA32 rows, the rectangle's top row first, `stride` bytes apart.
  bool ReadPixels(const RenderTexture* source, PixelRect rect, uint8_t* rgba, int stride);
  // A readable RGBA32 copy of the screen as last drawn; null without a device.
  std::shared_ptr<Texture2D> CaptureScreen();
  // Writes the screen as last drawn to a PNG file; logs and returns false on failure.
  bool SaveScreenshot(const std::string& path);

  struct FrameStats {
    int commands = 0;
    int drawCalls = 0;
    int skippedCommands = 0;
  };
  const FrameStats& LastFrameStats() const { return stats_; }

 private:
  struct Submission {
    const DrawList* list;
    Affine2D listToTarget;
  };
  void DrawLists(std::span<const Submission> submissions);

  std::unique_ptr<RenderDevice> device_;
  Application::SystemId system_ = 0;
  Color clearColor_ = Color::Black();
  DrawList frameList_;
  DrawList keyboardList_;  // the soft keyboard, while it is visible
  std::vector<Submission> submitted_;
  std::vector<DrawOrder> sortItems_;
  // Every submitted list's vertices as the device takes them, one list after another.
  std::vector<Vertex> flipped_;
  std::vector<size_t> flippedAt_;
  std::vector<uint8_t> readScratch_;
  FrameStats stats_;
};

}  // namespace Engine::Render
