/*
 * Loads pictures over HTTP into UI targets and checks both what is shown and what is freed. Each
 * test serves fixed PNGs from a loopback server, calls LoadURI with a counting callback, and pumps
 * frames until the running total reaches the expected number. Then it checks the enabled flag, the
 * sprite or texture, and the release of the replaced picture. Without a provider the call gives 0
 * and sends nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "foundation/images/image_extensions.h"
#include "tests/foundation/images/image_test_support.h"
#include "tests/foundation/images/picture_server.h"
#include "tests/support/http/pump.h"

namespace {

using Velmo::Sparvo::ImageExtensions;
using Velmo::Sparvo::ImageProvider;
using Velmo::Sparvo::RawImageExtensions;
using Velmo::Sparvo::Uri;

class ImageTargetsTest : public Testing::PictureCacheTest {
 protected:
  // The base fixture has already added the disk cache; it is initialised before the provider joins
  // it on the same object.
  ImageTargetsTest() {
    disk->Init();
    services->AddComponent<ImageProvider>();
    // The sizes tell the pictures apart: width 6 means /a.png, width 3 means /b.png, and 6 by 4
    // would also show swapped sides.
    server.Serve("/a.png", Testing::PngPicture(6, 4, {0, 255, 0, 255}));
    server.Serve("/b.png", Testing::PngPicture(3, 3, {0, 0, 255, 255}));
  }
  template <class T>
  T& Target(const char* name) {
    auto& object = Engine::GameObject::Create(name);
    object.ReplaceTransform<Engine::UI::RectTransform>();
    return object.AddComponent<T>();
  }
  // The total is never set back, so a test's second load waits for 2, not 1.
  ImageProvider::Callback Count() {
    return [this] { ++callbacks; };
  }
  bool WaitForCallbacks(int count) {
    return Testing::PumpUntil(app, [&] { return callbacks >= count; });
  }

  Testing::PictureServer server;
  int callbacks = 0;
};

TEST_F(ImageTargetsTest, AnImageIsHiddenThenShowsASpriteOfTheWholePicture) {
  auto& image = Target<Engine::UI::Image>("Preview");
  const int64_t id = ImageExtensions::LoadURI(image, Uri(server.Url("/a.png")), Count());
  EXPECT_GT(id, 0);
  // Read before a frame is pumped, so LoadURI itself must have hidden the image.
  EXPECT_FALSE(image.Enabled());
  ASSERT_TRUE(WaitForCallbacks(1));
  EXPECT_TRUE(image.Enabled());
  const auto sprite = image.GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetRect().width, 6);
  EXPECT_EQ(sprite->GetRect().height, 4);
  EXPECT_EQ(sprite->NormalizedPivot(), (Engine::Vector2{0.5f, 0.5f}));
  EXPECT_TRUE(ImageProvider::IsManaged(*sprite));
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ImageTargetsTest, ALaterLoadLetsGoOfThePictureTheProviderMadeButNotOfOthers) {
  auto& image = Target<Engine::UI::Image>("Preview");
  ImageExtensions::LoadURI(image, Uri(server.Url("/a.png")), Count());
  ASSERT_TRUE(WaitForCallbacks(1));
  // Weak pointers watch the sprite and its texture without owning them, so they can expire.
  std::weak_ptr<Engine::Sprite> first = image.GetSprite();
  std::weak_ptr<Engine::Texture> firstTexture = image.GetSprite()->GetTexture();
  ImageExtensions::LoadURI(image, Uri(server.Url("/b.png")), Count());
  ASSERT_TRUE(WaitForCallbacks(2));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(firstTexture.expired());
  EXPECT_EQ(image.GetSprite()->GetRect().width, 3);

  auto own = Engine::Sprite::FromTexture(Engine::Texture2D::Create(2, 2));
  image.SetSprite(own);
  ImageExtensions::LoadURI(image, Uri(server.Url("/a.png")), Count());  // a memory hit
  // No wait here: a picture found in memory calls back before LoadURI returns.
  EXPECT_EQ(callbacks, 3);
  EXPECT_NE(image.GetSprite(), own);
  EXPECT_EQ(own->GetTexture()->Width(), 2);  // still whole: the provider never made it
}

TEST_F(ImageTargetsTest, ARawImageShowsTheTextureAndReleasesTheOneBefore) {
  auto& raw = Target<Engine::UI::RawImage>("Banner");
  RawImageExtensions::LoadURI(raw, Uri(server.Url("/a.png")), Count());
  EXPECT_FALSE(raw.Enabled());
  ASSERT_TRUE(WaitForCallbacks(1));
  EXPECT_TRUE(raw.Enabled());
  ASSERT_TRUE(raw.GetTexture());
  EXPECT_EQ(raw.GetTexture()->Width(), 6);
  std::weak_ptr<Engine::Texture> first = raw.GetTexture();
  RawImageExtensions::LoadURI(raw, Uri(server.Url("/b.png")), Count());
  ASSERT_TRUE(WaitForCallbacks(2));
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(raw.GetTexture()->Width(), 3);
}

TEST_F(ImageTargetsTest, AFailedLoadLeavesTheTargetHiddenWithItsPictureAndStillCallsBack) {
  auto& image = Target<Engine::UI::Image>("Preview");
  auto previous = Engine::Sprite::FromTexture(Engine::Texture2D::Create(2, 2));
  image.SetSprite(previous);
  // No body is served at this path, so the server answers 404.
  ImageExtensions::LoadURI(image, Uri(server.Url("/missing.png")), Count());
  ASSERT_TRUE(WaitForCallbacks(1));
  EXPECT_FALSE(image.Enabled());
  EXPECT_EQ(image.GetSprite(), previous);
}

TEST_F(ImageTargetsTest, ATargetDestroyedBeforeThePictureCameGetsNothing) {
  auto& holder = Engine::GameObject::Create("Cell");
  auto& raw = Target<Engine::UI::RawImage>("Banner");
  // Made before the destruction, after which raw must not be touched; the Ref turns false instead
  // of dangling.
  Engine::Ref<Engine::UI::RawImage> ref(raw);
  RawImageExtensions::LoadURI(raw, Uri(server.Url("/a.png")), Count(), &holder);
  Engine::DestroyImmediate(&raw.GetGameObject());
  ASSERT_TRUE(WaitForCallbacks(1));  // the link lives on, so the callback still runs
  EXPECT_FALSE(ref);
}

TEST_F(ImageTargetsTest, WithoutAProviderNothingIsLoaded) {
  Engine::DestroyImmediate(services->GetComponent<ImageProvider>());
  auto& image = Target<Engine::UI::Image>("Preview");
  EXPECT_EQ(ImageExtensions::LoadURI(image, Uri(server.Url("/a.png")), Count()), 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[ImageProvider] No image provider is awake"));
  // Gives a request that was started by mistake time to reach the server before the count is read.
  Frames(3);
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
