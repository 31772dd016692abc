/*
 * Checks ImageProvider::Load on a SpriteRenderer, called directly with a counting callback. The
 * fixture serves two pictures and hides the renderer; a test starts a load, pumps frames until the
 * callback total is reached, then inspects the renderer. A successful load shows it with a centred
 * sprite that the provider manages, a failed one leaves it as it was, and a replaced sprite is let
 * go only if the provider made it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/render/sprite_renderer.h"
#include "foundation/images/image_provider.h"
#include "tests/foundation/images/image_test_support.h"
#include "tests/foundation/images/picture_server.h"
#include "tests/support/http/pump.h"

namespace {

using Velmo::Sparvo::ImageProvider;
using Velmo::Sparvo::Uri;

class SpriteRendererTargetTest : public Testing::PictureCacheTest {
 protected:
  SpriteRendererTargetTest() {
    disk->Init();
    services->AddComponent<ImageProvider>();
    // The widths 6 and 3 show which picture arrived.
    server.Serve("/a.png", Testing::PngPicture(6, 4, {0, 255, 0, 255}));
    server.Serve("/b.png", Testing::PngPicture(3, 3, {0, 0, 255, 255}));
    renderer = &Engine::GameObject::Create("Banner").AddComponent<Engine::SpriteRenderer>();
    renderer->SetEnabled(false);  // as a caller hides it until its picture comes
  }
  ImageProvider::Callback Count() {
    return [this] { ++callbacks; };
  }
  bool WaitForCallbacks(int count) {
    return Testing::PumpUntil(app, [&] { return callbacks >= count; });
  }

  Testing::PictureServer server;
  Engine::SpriteRenderer* renderer = nullptr;
  int callbacks = 0;
};

TEST_F(SpriteRendererTargetTest, ADownloadedPictureBecomesAManagedSpriteAndALaterLoadLetsItGo) {
  const int64_t id = ImageProvider::Load(Uri(server.Url("/a.png")), *renderer, Count());
  EXPECT_GT(id, 0);
  ASSERT_TRUE(WaitForCallbacks(1));
  EXPECT_TRUE(renderer->Enabled());
  auto sprite = renderer->GetSprite();
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->GetRect(), (Engine::Rect{0, 0, 6, 4}));
  EXPECT_EQ(sprite->NormalizedPivot(), (Engine::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->GetTexture()->Name(), Uri(server.Url("/a.png")).ToString());
  EXPECT_TRUE(ImageProvider::IsManaged(*sprite));

  std::weak_ptr<Engine::Sprite> first = sprite;
  std::weak_ptr<Engine::Texture> firstTexture = sprite->GetTexture();
  // This local pointer would keep the first sprite alive, and the checks for expiry below would
  // fail.
  sprite.reset();
  ImageProvider::Load(Uri(server.Url("/b.png")), *renderer, Count());
  ASSERT_TRUE(WaitForCallbacks(2));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(firstTexture.expired());
  EXPECT_EQ(renderer->GetSprite()->GetRect().width, 3);

  // A sprite set from elsewhere is replaced but never let go of.
  auto own = Engine::Sprite::FromTexture(Engine::Texture2D::Create(2, 2));
  renderer->SetSprite(own);
  ImageProvider::Load(Uri(server.Url("/a.png")), *renderer, Count());  // a memory hit
  // The callback has already run when Load returns, so nothing is pumped.
  EXPECT_EQ(callbacks, 3);
  EXPECT_NE(renderer->GetSprite(), own);
  EXPECT_FALSE(ImageProvider::IsManaged(*own));
}

TEST_F(SpriteRendererTargetTest, APictureFileLoadsThroughItsFileUri) {
  const auto path = dir.Path() / "local.png";
  const auto bytes = Testing::PngPicture(5, 7, {255, 0, 0, 255});
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load is called.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  ImageProvider::Load(Uri::FromFilePath(path), *renderer, Count());
  ASSERT_TRUE(WaitForCallbacks(1));
  ASSERT_TRUE(renderer->GetSprite());
  EXPECT_EQ(renderer->GetSprite()->GetRect(), (Engine::Rect{0, 0, 5, 7}));
  // GetTexture gives the base type; reading a pixel needs the Texture2D.
  auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(renderer->GetSprite()->GetTexture());
  ASSERT_TRUE(texture);
  // PNG keeps colours exactly, so the pixel can be compared without tolerance; column 2, row 3
  // lies inside 5 by 7.
  EXPECT_EQ(texture->GetPixel32(2, 3), (Engine::Color32{255, 0, 0, 255}));
  EXPECT_TRUE(renderer->Enabled());
}

TEST_F(SpriteRendererTargetTest, AFailedLoadKeepsTheRendererHiddenWithItsSprite) {
  auto previous = Engine::Sprite::FromTexture(Engine::Texture2D::Create(2, 2));
  renderer->SetSprite(previous);
  ImageProvider::Load(Uri(server.Url("/missing.png")), *renderer, Count());
  ASSERT_TRUE(WaitForCallbacks(1));
  // The fixture hid the renderer; a 404 must not show it, though the callback still runs.
  EXPECT_FALSE(renderer->Enabled());
  EXPECT_EQ(renderer->GetSprite(), previous);
}

TEST_F(SpriteRendererTargetTest, ARendererDestroyedBeforeThePictureCameGetsNothing) {
  auto& holder = Engine::GameObject::Create("Cell");
  Engine::Ref<Engine::SpriteRenderer> ref(renderer);
  ImageProvider::Load(Uri(server.Url("/a.png")), *renderer, Count(), &holder);
  // Destroyed before a frame is pumped; renderer dangles from here on, so only ref is read
  // afterwards.
  Engine::DestroyImmediate(&renderer->GetGameObject());
  ASSERT_TRUE(WaitForCallbacks(1));  // the link lives on, so the callback still runs
  EXPECT_FALSE(ref);
}

}  // namespace
