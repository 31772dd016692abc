/*
 * Draws commands through an SDL renderer, into a virtual screen texture or a render texture, and
 * copies that screen to the window. Positions and rectangles arrive with y counted upwards and are
 * turned to SDL's top-left origin here, which takes the current target's height, so SetTarget
 * comes before FlipVertices, Clear, Draw and ReadPixels. Draw gets a texture's device copy from
 * Resolve, which makes or refreshes it on demand and ties it to this device by a weak reference to
 * life_.
 */
#include "engine/render/render_device.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/render/software_rectangles.h"

namespace Engine::Render {

// Draw passes Vertex arrays to SDL_RenderGeometry by reinterpret_cast, so a change of size, or of
// where color or uv lies, must stop the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

SDL_BlendMode ToSdl(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
  }
  return SDL_BLENDMODE_BLEND;
}

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Each flipped vertex's position, to be moved off a rectangle the software renderer gets wrong.
auto PositionIn(std::span<Vertex> flipped) {
  return [flipped](int i) -> Vector2& { return flipped[static_cast<size_t>(i)].position; };
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window, int w, int h)
    : renderer_(renderer), surface_(surface), window_(window), screenWidth_(w), screenHeight_(h) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Asked of SDL, since CreateForWindow may have fallen back to the software renderer.
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  MakeScreen();
}

std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) throw std::invalid_argument("Screen size must be positive");
  // One pixel is enough: drawing goes into the virtual screen texture, and
  // SDL_CreateSoftwareRenderer just needs a surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) Fail("Cannot make the headless surface");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    Fail("Cannot make the software renderer");
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface, nullptr, screenWidth, screenHeight));
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) throw std::invalid_argument("Screen size must be positive");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) Fail("Cannot make a renderer for the window");
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr, window, screenWidth, screenHeight));
}

RenderDevice::~RenderDevice() {
  life_.reset();  // textures stop trusting their device copies; SDL frees them with the renderer
  // Frees screen_ as well. The surface goes after the renderer, which refers to it as long as it
  // exists.
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string RenderDevice::Name() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return info.name ? info.name : "";
}

void RenderDevice::MakeScreen() {
  if (screen_) SDL_DestroyTexture(screen_);
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, screenWidth_, screenHeight_);
  if (!screen_) Fail("Cannot make the virtual screen");
  // With blending off, Present copies the screen's colours as they are, whatever alpha the draws
  // left.
  SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
  target_ = nullptr;
  SDL_SetRenderTarget(renderer_, screen_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Park();
}

void RenderDevice::ResizeScreen(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("Screen size must be positive");
  screenWidth_ = width;
  screenHeight_ = height;
  MakeScreen();
}

// lock() gives null once the owning device is gone, and a different pointer while another device
// owns the copy; neither equals this device's life_.
bool RenderDevice::OwnedHere(const GpuTexture& gpu) const { return gpu.texture && gpu.device.lock() == life_; }

SDL_Texture* RenderDevice::Resolve(const Texture& texture) {
  GpuTexture& gpu = texture.Gpu();
  if (gpu.texture && !OwnedHere(gpu)) {
    // Another living device's copy must be destroyed here; a dead device freed its copy with its
    // renderer, and a second destroy would touch freed memory.
    if (!gpu.device.expired()) SDL_DestroyTexture(gpu.texture);
    gpu = {};
  }
  if (gpu.texture && (gpu.width != texture.Width() || gpu.height != texture.Height())) {
    SDL_DestroyTexture(gpu.texture);
    gpu = {};
  }
  const bool fresh = gpu.texture == nullptr;
  if (fresh) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    int access = SDL_TEXTUREACCESS_TARGET;
    if (!texture.IsRenderTarget()) {
      access = SDL_TEXTUREACCESS_STATIC;
      if (static_cast<const Texture2D&>(texture).Format() == TextureFormat::RGB24) format = SDL_PIXELFORMAT_RGB24;
    }
    gpu.texture = SDL_CreateTexture(renderer_, format, access, texture.Width(), texture.Height());
    if (!gpu.texture) return nullptr;
    gpu.device = life_;
    gpu.width = texture.Width();
    gpu.height = texture.Height();
    if (texture.IsRenderTarget()) {
      // A new render target starts transparent.
      SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
      // SDL clears its current target, and Resolve may run in the middle of a Draw to another one,
      // so the selection is swapped and put back.
      SDL_SetRenderTarget(renderer_, gpu.texture);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      SDL_SetRenderTarget(renderer_, previous);
    }
  }
  SDL_SetTextureScaleMode(gpu.texture,
                          texture.GetFilterMode() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  if (!texture.IsRenderTarget() && (fresh || gpu.uploadedVersion != texture.Version())) {
    const auto& t2d = static_cast<const Texture2D&>(texture);
    Texture2D::Region region = t2d.PendingRegion();
    // A new copy has no pixels yet, and a new version without a region does not tell what changed;
    // both take the whole image.
    if (fresh || region.Empty()) region = {0, 0, t2d.Width(), t2d.Height()};
    const SDL_Rect rect{region.x, region.y, region.width, region.height};
    // With a stride of 400 and 4 bytes a pixel, x 2 and y 3 start at byte 3 * 400 + 2 * 4 = 1208.
    // SDL gets the full stride, to step over the rest of each row.
    const uint8_t* start = t2d.Data() + static_cast<size_t>(region.y) * t2d.Stride() +
                           static_cast<size_t>(region.x) * BytesPerPixel(t2d.Format());
    SDL_UpdateTexture(gpu.texture, &rect, start, t2d.Stride());
    t2d.ClearPendingRegion();
    gpu.uploadedVersion = texture.Version();
  }
  return gpu.texture;
}

void RenderDevice::SetTarget(const RenderTexture* target) {
  SDL_Texture* sdl = screen_;
  if (target) {
    sdl = Resolve(*target);
    if (!sdl) return;
  }
  target_ = target;
  SDL_SetRenderTarget(renderer_, sdl);
}

int RenderDevice::TargetWidth() const { return target_ ? target_->Width() : screenWidth_; }
int RenderDevice::TargetHeight() const { return target_ ? target_->Height() : screenHeight_; }

void RenderDevice::Clear(Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  // SDL_RenderClear ignores the clip rectangle and covers the whole target, so a scissored clear
  // fills a rectangle instead.
  if (!scissor_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // In a target 100 high, y 10 and height 20 give a top edge of 100 - 30 = 70.
  const SDL_Rect rect{scissor_->x, TargetHeight() - (scissor_->y + scissor_->height), scissor_->width, scissor_->height};
  SDL_RenderFillRect(renderer_, &rect);
}

// In a target 1920 high, y 100 becomes 1820, and v 0.25 becomes 0.75. Vertices flipped for one
// target are misplaced in another of a different height.
void RenderDevice::FlipVertices(std::span<const Vertex> vertices, const Affine2D& listToTarget, Vertex* out) const {
  const float height = static_cast<float>(TargetHeight());
  if (listToTarget.IsIdentity()) {
    for (size_t i = 0; i < vertices.size(); ++i) {
      const Vertex& v = vertices[i];
      out[i] = {{v.position.x, height - v.position.y}, v.color, {v.uv.x, 1.0f - v.uv.y}};
    }
    return;
  }
  const Affine2D& m = listToTarget;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    const Vector2 p = m.Apply(v.position);
    out[i] = {{p.x, height - p.y}, v.color, {v.uv.x, 1.0f - v.uv.y}};
  }
}

void RenderDevice::Draw(const DrawCommand& command, std::span<Vertex> flipped, std::span<const int> indices) {
  // An empty command must not reach minmax_element below, whose results are dereferenced.
  if (command.indexCount == 0) return;
  if (command.clipped && command.clipRect.Empty()) return;
  // A command clip and a scissor together leave their overlap: x 0 to 100 and 50 to 150 give 50 to
  // 100. With neither, the whole target is open.
  const std::optional<PixelRect> clip =
      !scissor_ ? (command.clipped ? std::optional(command.clipRect) : std::nullopt)
                : (command.clipped ? PixelRect::Intersect(command.clipRect, *scissor_) : *scissor_);
  if (clip && clip->Empty()) return;
  SDL_Texture* texture = nullptr;
  if (command.textured) {
    const Texture* source = command.texture.Get();
    // A texture that is gone, or the target being drawn into, draws nothing.
    if (!source || source == target_ || !(texture = Resolve(*source))) {
      ++skippedCommands;
      return;
    }
    // SDL keeps this mode with the texture, which commands of different blend modes may share, so
    // each draw sets it.
    SDL_SetTextureBlendMode(texture, ToSdl(command.blend));
    if (software_)
      AvoidSoftwareRectangleFaults(PositionIn(flipped), flipped, indices.data() + command.firstIndex, command.indexCount,
                                   false);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(command.blend));
    // The software renderer fills such rectangles blended whatever the blend mode.
    if (software_ && command.blend != BlendMode::Alpha)
      AvoidSoftwareRectangleFaults(PositionIn(flipped), flipped, indices.data() + command.firstIndex, command.indexCount,
                                   true);
  }
  if (clip) {
    const PixelRect& c = *clip;
    const SDL_Rect rect{c.x, TargetHeight() - (c.y + c.height), c.width, c.height};
    SDL_RenderSetClipRect(renderer_, &rect);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // SDL checks every vertex it is handed on each call, so it gets only the command's own, with
  // the indices counted from the first of them.
  const std::span<const int> own = indices.subspan(command.firstIndex, command.indexCount);
  const auto [lowest, highest] = std::minmax_element(own.begin(), own.end());
  const int first = *lowest;
  indexScratch_.resize(own.size());
  // Indices 40, 41, 42, 40, 42, 43 become 0, 1, 2, 0, 2, 3, and SDL gets 43 - 40 + 1 = 4 vertices
  // starting at vertex 40.
  for (size_t i = 0; i < own.size(); ++i) indexScratch_[i] = own[i] - first;
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(flipped.data() + first),
                     *highest - first + 1, indexScratch_.data(), static_cast<int>(indexScratch_.size()));
  ++drawCalls;
}

// SDL reads its current target, which after Park is the window, so SetTarget must come first.
bool RenderDevice::ReadPixels(const PixelRect& rect, uint8_t* rgba, int stride) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Rect r{rect.x, TargetHeight() - (rect.y + rect.height), rect.width, rect.height};
  return SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, stride) == 0;
}

RenderDevice::Letterbox RenderDevice::ScreenPlacement() const {
  int outW = screenWidth_, outH = screenHeight_;
  if (window_) SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // The smaller ratio lets the whole screen fit. For a 1080 by 1920 screen and a 1080 by 2400
  // output the ratios are 1 and 1.25, so the scale is 1 and y is (2400 - 1920) / 2 = 240.
  const float scale = std::min(static_cast<float>(outW) / static_cast<float>(screenWidth_),
                               static_cast<float>(outH) / static_cast<float>(screenHeight_));
  return {(static_cast<float>(outW) - screenWidth_ * scale) / 2, (static_cast<float>(outH) - screenHeight_ * scale) / 2,
          scale};
}

void RenderDevice::Present() {
  if (!window_) return;
  const Letterbox box = ScreenPlacement();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_FRect dst{box.x, box.y, screenWidth_ * box.scale, screenHeight_ * box.scale};
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
  SDL_RenderCopyF(renderer_, screen_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  target_ = nullptr;
}

// Leaves target_ as it is, so with a window SDL's target and target_ differ afterwards. SetTarget
// must be called before the next clear, draw or read, even for the virtual screen.
void RenderDevice::Park() {
  if (window_) SDL_SetRenderTarget(renderer_, nullptr);
}

}  // namespace Engine::Render
