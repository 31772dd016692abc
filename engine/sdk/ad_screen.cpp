/*
 * Runs as an application service with two steps per frame: one at the frame's start hands touches
 * to the ad on screen, one before rendering draws it. The service keeps no record of which ad is
 * up; both steps ask AdSdk afresh, so closing or disposing an ad takes effect without telling this
 * code. CloseCross and BannerRect serve both drawing and hit testing, which keeps the visible
 * shapes and the tappable ones the same. Taps go back through Ad::Close and Ad::Click, which
 * record them and notify the listeners.
 */
#include "engine/sdk/ad_screen.h"

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/texture.h"
#include "engine/sdk/ad_sdk.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"

namespace Engine::Sdk {
namespace {

constexpr Color32 kShade{0, 0, 0, 150};
constexpr Color32 kWhite{255, 255, 255, 255};

// Pixels per scaled unit of the screen.
float Unit() { return std::max(1.0f, Device::Current().ScaleFactor()); }
float ScreenW() { return static_cast<float>(Device::Current().ScreenWidth()); }
float ScreenH() { return static_cast<float>(Device::Current().ScreenHeight()); }

// The top edge of what the player sees (below a notch).
float SafeTop() {
  const Rect safe = Device::Current().SafeArea();
  return safe.height > 0 ? safe.YMax() : ScreenH();
}

// Does not return null: unreadable files and undecodable bytes both end at the warning. A failed
// LoadImage leaves the 1 x 1 texture as it was, so the single grey pixel fills it. Callers keep
// the result, so each picture is tried once.
std::shared_ptr<Texture2D> LoadPicture(const char* name) {
  const std::string path = Paths::Join(Paths::Packaged(), "Sdk", name);
  auto texture = Texture2D::Create(1, 1);
  try {
    if (texture->LoadImage(Files::ReadAllBytes(path))) {
      texture->Apply();
      return texture;
    }
  } catch (const std::exception&) {
  }
  Debug::LogWarning(std::string("[AdSdk] no sample picture at ") + path + ": a plain grey stands in");
  texture->SetPixel32(0, 0, {128, 128, 128, 255});
  texture->Apply();
  return texture;
}

class AdScreenService final : public Service {
 public:
  AdScreenService() {
    auto& app = Application::Current();
    Input::Current();  // input steps first in the frame
    touchSystem_ = app.AddSystem(Application::Stage::FrameStart, 5, [this] { TakeTouches(); });
    drawSystem_ = app.AddSystem(Application::Stage::PreRender, 2000, [this] { Draw(); });
  }
  // Both callbacks capture this, so they must be gone before the members are destroyed.
  ~AdScreenService() override {
    Application::Current().RemoveSystem(touchSystem_);
    Application::Current().RemoveSystem(drawSystem_);
  }

 private:
  // A finger that went down on an ad belongs to it until it lifts; where it lifts decides.
  void TakeTouches() {
    // These references keep the ads alive through the loop below, even if a call on one makes the
    // SDK let go of it.
    const auto video = ShownVideo();
    const auto banner = ShownBanner();
    const auto touches = Input::Touches();
    // Collected first, so the touch list is no longer being walked when Swallow and the ad calls
    // run.
    std::vector<Touch> taken;
    for (const Touch& touch : touches) {
      const bool onBanner = banner && AdScreen::BannerRect(*banner).Contains(touch.position);
      if (video || onBanner) taken.push_back(touch);
    }
    for (const Touch& touch : taken) {
      Input::Swallow(touch.fingerId);
      if (touch.phase != TouchPhase::Ended) continue;
      // The video covers the banner, so it wins even for a touch inside the banner's strip. If two
      // fingers lift in one frame and the first closes the video, the second call finds it no
      // longer showing and does nothing.
      if (video)
        AdScreen::CloseCross().Contains(touch.position) ? video->Close() : video->Click();
      else if (banner)
        banner->Click();
    }
  }

  // AdSdk can still hold a video that has ended, until its next Step drops it, so IsShowing
  // decides.
  static std::shared_ptr<Ad> ShownVideo() {
    auto video = AdSdk::ShownVideo();
    return video && video->IsShowing() ? video : nullptr;
  }
  // A closed banner stays with AdSdk until it is disposed or replaced, so the same check is needed
  // here.
  static std::shared_ptr<Ad> ShownBanner() {
    auto banner = AdSdk::ShownBanner();
    return banner && banner->IsShowing() ? banner : nullptr;
  }

  void Draw() {
    // Cleared before the early return, so nothing of an ended ad lingers in the list.
    list_.Clear();
    const auto video = ShownVideo();
    const auto banner = ShownBanner();
    if (!video && !banner) return;
    if (banner) DrawBanner(*banner);
    if (video) DrawVideo(*video);
    Render::Renderer::Get().Submit(list_);
  }

  Render::DrawState State(const Texture* texture, int order) const {
    Render::DrawState state;
    state.texture = texture;
    state.sortingLayer = SortingLayers::TopLayer();
    state.sortingOrder = order;
    return state;
  }

  void DrawVideo(const Ad& video) {
    if (!videoPicture_) videoPicture_ = LoadPicture("AdVideo.png");
    const int order = INT_MAX - 1;  // under the soft keyboard only
    const float W = ScreenW(), H = ScreenH(), u = Unit();
    list_.AddRect(State(nullptr, order), {0, 0, W, H}, {0, 0, 0, 255});
    // The smaller ratio shows the whole picture undistorted. A 1280 x 720 picture on a 1080 x 1920
    // screen gets min(0.84375, 2.67), so it is 1080 x 607.5 with black above and below.
    const float fit = std::min(W / videoPicture_->Width(), H / videoPicture_->Height());
    const float w = videoPicture_->Width() * fit, h = videoPicture_->Height() * fit;
    list_.AddQuad(State(videoPicture_.get(), order), {(W - w) / 2, (H - h) / 2, w, h}, {0, 0, 1, 1}, kWhite);

    // The y is the box's bottom edge, so both the margin and the height come off the safe top:
    // with u = 2 and a safe top of 1900 it is 1900 - 24 - 44 = 1832.
    const Rect mark{12 * u, SafeTop() - 12 * u - 22 * u, 34 * u, 22 * u};
    list_.AddRect(State(nullptr, order), mark, kShade);
    Text("Ad", mark, 13 * u, order);

    const Rect close = AdScreen::CloseCross();
    list_.AddRect(State(nullptr, order), close, kShade);
    Cross(close, u, order);
    // Rounded up, so 0.2 seconds left still reads 1 and the box goes away only at zero.
    const int seconds = static_cast<int>(std::ceil(video.RemainingSeconds()));
    if (seconds > 0) {
      const Rect countdown{close.x - 8 * u - close.width, close.y, close.width, close.height};
      list_.AddRect(State(nullptr, order), countdown, kShade);
      Text(std::to_string(seconds), countdown, 15 * u, order);
    }
  }

  void DrawBanner(const Ad& banner) {
    if (!bannerPicture_) bannerPicture_ = LoadPicture("AdBanner.png");
    // One below the video's order, so a video shown at the same time covers the banner.
    const int order = INT_MAX - 2;
    const float u = Unit();
    const Rect strip = AdScreen::BannerRect(banner);
    list_.AddQuad(State(bannerPicture_.get(), order), strip, {0, 0, 1, 1}, kWhite);
    const Rect mark{strip.x, strip.YMax() - 12 * u, 20 * u, 12 * u};
    list_.AddRect(State(nullptr, order), mark, kShade);
    Text("Ad", mark, 8 * u, order);
  }

  // Two white bars across the box's middle.
  void Cross(const Rect& box, float u, int order) {
    const Vector2 c{box.x + box.width / 2, box.y + box.height / 2};
    const float half = 7 * u, thick = 1.25f * u;
    for (float sign : {1.0f, -1.0f}) {
      // 0.7071 is the cosine of 45 degrees. The across vector is along turned by a quarter, which
      // makes each bar 14 units long and 2.5 thick.
      const Vector2 along{half * 0.7071f, sign * half * 0.7071f};
      const Vector2 across{-sign * thick * 0.7071f, thick * 0.7071f};
      const Vector2 corners[4] = {{c.x - along.x - across.x, c.y - along.y - across.y},
                                  {c.x - along.x + across.x, c.y - along.y + across.y},
                                  {c.x + along.x + across.x, c.y + along.y + across.y},
                                  {c.x + along.x - across.x, c.y + along.y - across.y}};
      const Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      list_.AddQuad(State(nullptr, order), corners, uv, kWhite);
    }
  }

  void Text(const std::string& text, const Rect& box, float size, int order) {
    TextSettings settings;
    settings.fontSize = size;
    settings.bold = true;
    settings.richText = false;
    settings.width = box.width;
    settings.height = box.height;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    // The layout object is reused by every label, so its text must be appended to the list before
    // the next call overwrites it.
    engine_.Layout(text, settings, layout_);
    TextDrawParams params;
    // Puts the layout's origin at the box's top-left corner.
    params.layoutToTarget = Matrix4x4::Translate({box.x, box.YMax(), 0});
    params.state = State(nullptr, order);
    AppendText(layout_, params, list_);
  }

  Application::SystemId touchSystem_ = 0, drawSystem_ = 0;
  Render::DrawList list_;
  TextLayoutEngine engine_;
  TextLayout layout_;
  // Null until an ad of that kind is first drawn, then kept as long as the service.
  std::shared_ptr<Texture2D> videoPicture_, bannerPicture_;
};

}  // namespace

Rect AdScreen::CloseCross() {
  const float u = Unit(), side = 32 * u;
  return {ScreenW() - 12 * u - side, SafeTop() - 12 * u - side, side, side};
}

// The slot's size is in scaled units but X and Y are already pixels, so only the size is
// multiplied. Y counts down from the top: on a 1920 high screen with Y = 100 and a height of 180,
// the strip's bottom is at 1640.
Rect AdScreen::BannerRect(const Ad& banner) {
  const float u = Unit();
  const float w = banner.Slot().expressWidth * u, h = banner.Slot().expressHeight * u;
  return {banner.X(), ScreenH() - banner.Y() - h, w, h};
}

// Asking for the service is enough, as its constructor registers both steps.
void AdScreen::Attach() { Application::Current().GetService<AdScreenService>(); }

}  // namespace Engine::Sdk
