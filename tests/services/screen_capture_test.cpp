// A camera captured off-screen into a picture, its JPEG, and sharing it with overlays: the
// area read, its parts outside the target, the camera's enabled state, the saved file replaced
// and each shared copy holding what was captured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "engine/platform/share.h"
#include "engine/render/image_codec.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "services/social/screenshot_controller.h"
#include "services/social/velmo_social.h"
#include "tests/services/services_test.h"

namespace {

using Engine::Color32;
using Engine::Texture2D;
using Velmo::Sparvo::OverlaysData;
using Velmo::Sparvo::ScreenshotController;
using Velmo::Sparvo::VelmoSocial;

constexpr Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

std::shared_ptr<Texture2D> Solid(int width, int height, Color32 left, Color32 right) {
  auto texture = Texture2D::Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) texture->SetPixel32(x, y, x < width / 2 ? left : right);
  // Point filtering keeps the border between the colours sharp when two texels are stretched over
  // the whole view; blending them would upset the exact checks at columns 49 and 50.
  texture->SetFilterMode(Engine::FilterMode::Point);
  texture->Apply();
  return texture;
}

// Allows for JPEG loss channel by channel; alpha is left out because JPEG does not carry it.
bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A 200 x 100 screen; a camera that is not the main one sees a sprite red on its left half and
// blue on its right half, one world unit per pixel.
class ScreenCaptureTest : public Testing::ServicesTest {
 protected:
  ScreenCaptureTest() {
    Engine::Device::Current().SetResolution(200, 100);
    Engine::Render::Renderer::Get().CreateHeadless(200, 100);
    auto& eye = Engine::GameObject::Create("Share Camera");
    eye.GetTransform().SetLocalPosition({0, 0, -10});
    camera = &eye.AddComponent<Engine::Camera>();
    // The size is half the view's height: 2 x 50 = 100 units for 100 pixels, and the 2:1 screen
    // makes it 200 units wide.
    camera->SetOrthographicSize(50);
    // Disabled from the start, so a capture that left the camera switched on would be noticed.
    camera->SetEnabled(false);
    auto& board = Engine::GameObject::Create("Board").AddComponent<Engine::SpriteRenderer>();
    // At 0.01 pixels per unit the 2 x 1 texture measures 200 x 100 units and fills the view, with
    // the colours meeting at screen column 100.
    board.SetSprite(Engine::Sprite::FromTexture(Solid(2, 1, kRed, kBlue), 0.01f));
    sprite = &board;
    Frame();
  }

  Engine::Camera* camera = nullptr;
  Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(ScreenCaptureTest, TheAreaOfTheCamerasRenderingIsReadAndWhatLiesOutsideIsBlack) {
  // Fractions are cut off, not rounded: 50.7 becomes 50 and 100.9 becomes 100. Column 49 is then
  // screen column 99, the last red one, and column 50 is screen column 100, the first blue one.
  // Rounding up to 51 would make column 49 blue.
  auto picture = ScreenshotController::CaptureTexture2D(*camera, {50.7f, 25, 100.9f, 50});
  ASSERT_EQ(picture->Width(), 100);
  ASSERT_EQ(picture->Height(), 50);
  EXPECT_EQ(picture->Format(), Engine::TextureFormat::RGB24);
  EXPECT_EQ(picture->GetPixel32(0, 0), kRed);
  EXPECT_EQ(picture->GetPixel32(49, 49), kRed);
  EXPECT_EQ(picture->GetPixel32(50, 0), kBlue);
  EXPECT_FALSE(camera->Enabled()) << "the camera's state is given back";

  // Past the right and top edges, and before the left one.
  auto corner = ScreenshotController::CaptureTexture2D(*camera, {150, 60, 100, 100});
  // Starting at (150, 60), 200 - 150 = 50 columns and 100 - 60 = 40 rows lie on the target. (49,
  // 39) is therefore the last pixel read, and column 50 and row 40 are black.
  EXPECT_EQ(corner->GetPixel32(0, 0), kBlue);
  EXPECT_EQ(corner->GetPixel32(49, 39), kBlue);
  EXPECT_EQ(corner->GetPixel32(50, 0), kBlack);
  EXPECT_EQ(corner->GetPixel32(0, 40), kBlack);
  auto left = ScreenshotController::CaptureTexture2D(*camera, {-20, 0, 40, 10});
  // Columns 0 to 19 lie left of the target and stay black; column 20 is screen column 0. The
  // picture keeps the requested size, and its content is not shifted to fill the gap.
  EXPECT_EQ(left->GetPixel32(19, 5), kBlack);
  EXPECT_EQ(left->GetPixel32(20, 5), kRed);

  Texture2D jpeg(1, 1);
  // Loading replaces the 1 x 1 size with that of the decoded picture.
  ASSERT_TRUE(jpeg.LoadImage(ScreenshotController::CaptureJPG(*camera, {0, 0, 200, 100}, 75)));
  EXPECT_EQ(jpeg.Width(), 200);
  // Both samples are far from the colour border, where JPEG compression would smear red into blue.
  EXPECT_TRUE(Near(jpeg.GetPixel32(20, 50), kRed, 8));
  EXPECT_TRUE(Near(jpeg.GetPixel32(180, 50), kBlue, 8));
}

// The pixels handed to another thread for encoding are the picture's, rows from the top, with
// the same black where the area leaves the camera; both give the same JPEG.
TEST_F(ScreenCaptureTest, ThePixelsAloneAreThePicturesRowsFromTheTop) {
  // The areas cover fractions within the view, an overhang at the right and top, one at the left
  // and bottom, and a place wholly outside, since 300 is past the width of 200.
  for (const Engine::Rect area : {Engine::Rect{50.7f, 25, 100.9f, 50}, Engine::Rect{150, 60, 100, 100},
                                  Engine::Rect{-20, -5, 40, 10}, Engine::Rect{300, 0, 10, 10}}) {
    const auto picture = ScreenshotController::CaptureTexture2D(*camera, area);
    const auto pixels = ScreenshotController::CapturePixels(*camera, area);
    const std::string where = std::to_string(area.x) + ", " + std::to_string(area.y);
    ASSERT_EQ(pixels.width, picture->Width()) << where;
    ASSERT_EQ(pixels.height, picture->Height()) << where;
    ASSERT_EQ(pixels.format, Engine::TextureFormat::RGBA32);
    int different = 0;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x) {
        // Texture rows count from the bottom and these rows from the top, so the row index is
        // flipped: in a picture 50 high, y = 0 reads row 49. Each pixel takes four bytes.
        const uint8_t* p = pixels.pixels.data() + (static_cast<size_t>(pixels.height - 1 - y) * pixels.width + x) * 4;
        const Color32 c = picture->GetPixel32(x, y);
        // Alpha is skipped because the picture is RGB24 and has none of its own. Mismatches are
        // counted so that a bad area gives one failure, not thousands.
        different += p[0] != c.r || p[1] != c.g || p[2] != c.b;
      }
    EXPECT_EQ(different, 0) << where;
    EXPECT_FALSE(camera->Enabled()) << where;
    // The same quality on both sides is needed for equal bytes. The inputs differ in format,
    // RGBA32 here and RGB24 in the picture, so this also shows that alpha does not affect the
    // encoding.
    EXPECT_EQ(Engine::Render::EncodeJpeg(pixels.width, pixels.height, pixels.format, pixels.pixels.data(), 75),
              picture->EncodeToJPG(75))
        << where;
  }
}

TEST_F(ScreenCaptureTest, SharingTwiceReplacesTheFileAndEachCopyHoldsItsCaptureWithTheOverlays) {
  auto logo = Solid(40, 20, {255, 255, 255, 255}, {0, 255, 0, 128});
  // The entries hold plain pointers, so logo has to outlive each use of the list.
  const std::vector<OverlaysData> overlays = {{logo.get(), 0.5f, 0.5f, 1}, {logo.get(), 0.9f, 0.1f, 0.5f}};
  const Engine::Rect area{0, 0, 200, 100};
  std::vector<std::shared_ptr<Texture2D>> expected;
  // A different right half for each round lets the comparison below tell the first share's copy
  // from the second's.
  for (Color32 right : {kBlue, Color32{255, 200, 0, 255}}) {
    sprite->SetSprite(Engine::Sprite::FromTexture(Solid(2, 1, kRed, right), 0.01f));
    auto picture = ScreenshotController::CaptureTexture2D(*camera, area);
    // Overlays are laid in list order onto an uncompressed capture, giving the picture that the
    // shared JPEG is measured against.
    for (const auto& o : overlays)
      ScreenshotController::LayerOneTextureOverAnother(*picture, *o.texture, o.centerPosX, o.centerPosY, o.scaleFactor);
    expected.push_back(picture);
    VelmoSocial::ScreenCaptureAndShare("Sparvo.jpg", *camera, area, overlays);
  }

  const auto saved = Engine::Files::ListFiles(Engine::Paths::TemporaryCache());
  // Both rounds save under the same name, so the second replaces the first.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename(), "Sparvo.jpg");
  const auto& requests = Engine::Share::Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Both requests name the one saved file, which now holds the second picture; the first
    // survives only in its request's copy.
    EXPECT_EQ(requests[i].path, "file://" + saved[0].string());
    Texture2D copy(1, 1);
    ASSERT_TRUE(copy.LoadImage(Engine::Files::ReadAllBytes(requests[i].copy)));
    ASSERT_EQ(copy.Width(), 200);
    long long difference = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const Color32 a = copy.GetPixel32(x, y), b = expected[i]->GetPixel32(x, y);
        difference += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
      }
    // The mean over 60,000 channel values. A copy from the wrong round would fail clearly: blue
    // against {255, 200, 0} differs by 710 per pixel over half the picture, a mean of about 118
    // before the overlays are counted.
    EXPECT_LT(difference / (200.0 * 100 * 3), 3.0) << "the copy is the capture with its overlays, as JPEG";
    // The first logo is centred on (100, 50) and is 40 wide, so it covers columns 80 to 119, and
    // its white half ends at 99.
    EXPECT_TRUE(Near(copy.GetPixel32(90, 50), {255, 255, 255, 255}, 12)) << "the first overlay";
  }
}

TEST_F(ScreenCaptureTest, AFileNameWithAFolderIsRefused) {
  // A parent folder, a subfolder, an absolute path and an empty name: only a bare file name is
  // accepted.
  for (const char* name : {"../Sparvo.jpg", "shared/Sparvo.jpg", "/tmp/Sparvo.jpg", ""})
    EXPECT_THROW(ScreenshotController::CaptureJPGAndSaveToDisk(name, *camera, {0, 0, 10, 10}, 75, {}),
                 std::invalid_argument)
        << name;
  // The refusal comes before anything is written to the cache folder.
  EXPECT_TRUE(Engine::Files::ListFiles(Engine::Paths::TemporaryCache()).empty());
}

}  // namespace
