/*
 * Collects the draw lists submitted during a frame and draws their commands, sorted as one
 * sequence, through a RenderDevice. RenderFrame does this for the screen and Render at once for a
 * render texture; both go through DrawLists and share its sort and vertex buffers, so one must not
 * start inside the other's DrawLists. Screen captures pass from SaveScreenshot through
 * CaptureScreen and the two ReadPixels overloads to the device.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/soft_keyboard.h"
#include "engine/render/soft_keyboard_drawing.h"
#include "engine/render/sorting_layers.h"

namespace Engine::Render {

Renderer::Renderer() {
  system_ = Application::Current().AddSystem(Application::Stage::Render, kRenderOrder, [this] { RenderFrame(); });
  submitted_.reserve(64);
}

Renderer::~Renderer() {
  if (Application::HasCurrent()) Application::Current().RemoveSystem(system_);
}

Renderer& Renderer::Get() { return Application::Current().GetService<Renderer>(); }

void Renderer::CreateHeadless(int screenWidth, int screenHeight) {
  device_.reset();
  device_ = RenderDevice::CreateHeadless(screenWidth, screenHeight);
}

void Renderer::CreateForWindow(SDL_Window* window, int screenWidth, int screenHeight) {
  // SDL allows one renderer per window, so the old device goes first; if making the new one
  // throws, no device is left.
  device_.reset();
  device_ = RenderDevice::CreateForWindow(window, screenWidth, screenHeight);
}

void Renderer::DestroyDevice() { device_.reset(); }

std::string Renderer::GraphicsApiName() const {
  if (!device_) return "Null";
  static constexpr std::pair<const char*, const char*> kNames[] = {
      {"software", "Software"},     {"opengl", "OpenGL"},         {"opengles2", "OpenGLES2"},
      {"opengles", "OpenGLES"},     {"vulkan", "Vulkan"},         {"metal", "Metal"},
      {"direct3d", "Direct3D9"},    {"direct3d11", "Direct3D11"}, {"direct3d12", "Direct3D12"},
  };
  const std::string name = device_->Name();
  // Names are compared whole, so "opengl" does not match "opengles2"; a name not in the table is
  // returned as SDL gives it.
  for (const auto& [sdl, engine] : kNames)
    if (name == sdl) return engine;
  return name;
}

int Renderer::ScreenWidth() const { return device_ ? device_->ScreenWidth() : 0; }
int Renderer::ScreenHeight() const { return device_ ? device_->ScreenHeight() : 0; }

void Renderer::ResizeScreen(int width, int height) {
  if (device_) device_->ResizeScreen(width, height);
}

void Renderer::Submit(const DrawList& list, const Affine2D& listToTarget) {
  // Stores the list's address, so a temporary list would be gone by the time RenderFrame reads it.
  submitted_.push_back({&list, listToTarget});
}

void Renderer::DrawLists(std::span<const Submission> submissions) {
  const int layers = SortingLayers::Count();
  sortItems_.clear();
  flippedAt_.resize(submissions.size());
  size_t vertices = 0;
  for (size_t l = 0; l < submissions.size(); ++l) {
    // Where this list's vertices start in flipped_: lists of 4, 0 and 6 vertices start at 0, 4 and
    // 4, and the buffer needs 10.
    flippedAt_[l] = vertices;
    if (!submissions[l].list->Empty()) vertices += submissions[l].list->Vertices().size();
  }
  if (flipped_.size() < vertices) flipped_.resize(vertices);
  for (size_t l = 0; l < submissions.size(); ++l) {
    const DrawList& list = *submissions[l].list;
    const auto commands = list.Commands();
    for (size_t c = 0; c < commands.size(); ++c)
      sortItems_.push_back(DrawOrder::Of(commands[c], layers, static_cast<uint32_t>(l), static_cast<uint32_t>(c)));
    if (!commands.empty())
      device_->FlipVertices(list.Vertices(), submissions[l].listToTarget, flipped_.data() + flippedAt_[l]);
  }
  // std::sort does not keep equal items in order, so submission order among them rests on the list
  // and command numbers stored in each item.
  std::sort(sortItems_.begin(), sortItems_.end());
  for (const DrawOrder& item : sortItems_) {
    const DrawList& list = *submissions[item.list].list;
    const std::span<Vertex> flipped(flipped_.data() + flippedAt_[item.list], list.Vertices().size());
    device_->Draw(list.Commands()[item.command], flipped, list.Indices());
  }
  stats_.commands += static_cast<int>(sortItems_.size());
}

void Renderer::RenderFrame() {
  stats_ = {};
  if (device_) {
    // Render calls since the last frame have added to the device's counters, so they start again
    // from zero here.
    device_->drawCalls = 0;
    device_->skippedCommands = 0;
    device_->SetTarget(nullptr);
    device_->Clear(clearColor_);
    // At the front, the frame list gets the lowest list number and so precedes the others within
    // one layer and order; the keyboard list goes last.
    submitted_.insert(submitted_.begin(), Submission{&frameList_, {}});
    keyboardList_.Clear();
    if (SoftKeyboard::Visible()) {
      DrawSoftKeyboard(keyboardList_, device_->ScreenWidth(), SoftKeyboard::HeightPixels());
      submitted_.push_back({&keyboardList_, {}});
    }
    DrawLists(submitted_);
    stats_.drawCalls = device_->drawCalls;
    stats_.skippedCommands = device_->skippedCommands;
    device_->Present();
  }
  // Done without a device too, or submissions would pile up and their list pointers could outlive
  // the lists.
  submitted_.clear();
  frameList_.Clear();
}

void Renderer::Render(const DrawList& list, RenderTexture& target, std::optional<Color> clear,
                      std::optional<PixelRect> only, const Affine2D& listToTarget) {
  if (!device_) return;
  const RenderTexture* previous = device_->Target();
  device_->SetTarget(&target);
  // Set before the clear so that it is limited as well, and removed after drawing so that later
  // frames are not cut.
  device_->SetScissor(only);
  if (clear) device_->Clear(*clear);
  const Submission submission[1] = {{&list, listToTarget}};
  // DrawLists adds to stats_, which should go on describing the last screen frame.
  const FrameStats saved = stats_;
  DrawLists(submission);
  device_->SetScissor(std::nullopt);
  stats_ = saved;
  device_->SetTarget(previous);
  if (!previous) device_->Park();
}

bool Renderer::ReadPixels(const RenderTexture* source, PixelRect rect, uint8_t* rgba, int stride) {
  if (!device_ || rect.Empty()) return false;
  const int sourceW = source ? source->Width() : device_->ScreenWidth();
  const int sourceH = source ? source->Height() : device_->ScreenHeight();
  if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > sourceW || rect.y + rect.height > sourceH) return false;
  const RenderTexture* previous = device_->Target();
  // A render texture without a device copy gets one here, cleared to transparent, so it can be
  // read before anything was drawn into it.
  device_->SetTarget(source);
  const bool ok = device_->ReadPixels(rect, rgba, stride);
  device_->SetTarget(previous);
  if (!previous) device_->Park();
  return ok;
}

bool Renderer::ReadPixels(const RenderTexture* source, PixelRect rect, Texture2D& destination, int destX, int destY) {
  if (destX < 0 || destY < 0 || destX + rect.width > destination.Width() || destY + rect.height > destination.Height())
    return false;
  const int stride = rect.width * 4;
  // The max calls keep a negative size from turning into a huge size_t; ReadPixels below then
  // refuses the empty rectangle before the destination is touched.
  readScratch_.resize(static_cast<size_t>(std::max(0, stride)) * std::max(0, rect.height));
  if (!ReadPixels(source, rect, readScratch_.data(), stride)) return false;
  // Scratch rows run from the top of the rectangle; the destination's storage also does.
  const int bpp = BytesPerPixel(destination.Format());
  for (int row = 0; row < rect.height; ++row) {
    const uint8_t* src = readScratch_.data() + static_cast<size_t>(row) * stride;
    // For a destination 100 high, destY 10 and height 20, row 0 goes to storage row 100 - 30 + 0 =
    // 70 and row 19 to 89.
    const int destRow = destination.Height() - (destY + rect.height) + row;
    uint8_t* dst = destination.MutableData() + static_cast<size_t>(destRow) * destination.Stride() +
                   static_cast<size_t>(destX) * bpp;
    if (bpp == 4) {
      std::memcpy(dst, src, static_cast<size_t>(stride));
    } else {
      for (int x = 0; x < rect.width; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
  }
  return true;
}

std::shared_ptr<Texture2D> Renderer::CaptureScreen() {
  if (!device_) return nullptr;
  auto texture = Texture2D::Create(device_->ScreenWidth(), device_->ScreenHeight());
  if (!ReadPixels(nullptr, {0, 0, texture->Width(), texture->Height()}, *texture, 0, 0)) return nullptr;
  texture->Apply();
  return texture;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  auto screen = CaptureScreen();
  if (!screen) {
    Debug::LogError("[Renderer] No screen to save to " + path);
    return false;
  }
  try {
    const auto png = screen->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so the one test after it catches a failed open,
    // write or flush.
    out.close();
    if (!out) throw std::runtime_error("cannot write the file");
  } catch (const std::exception& e) {
    Debug::LogError("[Renderer] Screenshot " + path + " failed: " + e.what());
    return false;
  }
  return true;
}

}  // namespace Engine::Render
