/*
 * Runs ImageProvider against a local picture server and checks whether a load is answered from
 * memory, from disk or by a download. The server's request count tells a cached answer from a
 * fetched one, and a Delivery records what the handler received. Disk and network answers arrive
 * while the app is pumped, so tests wait for them with PumpUntil, whereas a memory hit arrives
 * inside Load. A delivery does not promise that the file has been written, so WaitForWrites comes
 * before a look at the cache folder.
 */
#include "foundation/images/image_provider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/system_clock.h"
#include "engine/io/files.h"
#include "foundation/images/cache_clock.h"
#include "tests/foundation/images/image_test_support.h"
#include "tests/foundation/images/picture_server.h"
#include "tests/support/http/loopback_server.h"
#include "tests/support/http/pump.h"

namespace {

namespace fs = std::filesystem;
using Velmo::Sparvo::DiskCache;
using Velmo::Sparvo::ImageBytes;
using Velmo::Sparvo::ImageProvider;
using Velmo::Sparvo::Uri;

class ImageProviderTest : public Testing::PictureCacheTest {
 protected:
  // The disk cache is initialised before any load can reach it. The two pictures differ in size, 8
  // x 6 for the JPEG and 4 x 3 for the PNG, so the width of a texture tells which one was
  // delivered.
  ImageProviderTest() {
    disk->Init();
    provider = &services->AddComponent<ImageProvider>();
    cell = &Engine::GameObject::Create("Cell");
    red = Testing::PngPicture(4, 3, {255, 0, 0, 255});
    server.Serve("/previews/12.jpg", Testing::JpegPicture(8, 6), "image/jpeg");
    server.Serve("/banners/b1/unified_layout.png", red);
  }

  // One handler call: what it received.
  struct Delivery {
    // The waits poll this flag and not the texture, because a failed load calls the handler with a
    // null texture.
    bool called = false;
    // Shows a handler that ran twice, which `called` alone would hide.
    int calls = 0;
    std::shared_ptr<Engine::Texture2D> texture;
  };
  // The handler keeps a reference, so the Delivery must live until the load has delivered, was
  // cancelled or lost its link object.
  ImageProvider::TextureHandler Into(Delivery& delivery) {
    return [&delivery](std::shared_ptr<Engine::Texture2D> texture) {
      delivery.called = true;
      ++delivery.calls;
      delivery.texture = std::move(texture);
    };
  }
  // Links the load to `cell`; destroying that object silences the handler.
  int64_t Load(const std::string& url, Delivery& delivery) {
    return provider->Load(Uri(url), Into(delivery), Engine::Ref<Engine::GameObject>(cell));
  }
  bool WaitFor(const Delivery& delivery) {
    return Testing::PumpUntil(app, [&] { return delivery.called; });
  }
  // A fresh run of the game: the memory cache is empty, the disk cache is what the folder holds.
  void Restart() {
    // The writes must finish before memory is emptied. Otherwise the next load could find the
    // picture in neither cache and download it again, and tests of the disk path would no longer
    // test it.
    disk->WaitForWrites();
    provider->MemoryCache().OnLowMemory();
  }

  Testing::PictureServer server;
  ImageProvider* provider = nullptr;
  Engine::GameObject* cell = nullptr;
  std::vector<uint8_t> red;
};

TEST_F(ImageProviderTest, ADownloadIsDeliveredAndWrittenToBothCaches) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  Delivery delivery;
  const int64_t id = Load(url, delivery);
  EXPECT_GT(id, 0);
  EXPECT_TRUE(ImageProvider::IsLoadPending(id));
  EXPECT_FALSE(delivery.called);  // never inside Load on a miss
  ASSERT_TRUE(WaitFor(delivery));
  ASSERT_TRUE(delivery.texture);
  EXPECT_EQ(delivery.texture->Width(), 4);
  EXPECT_EQ(delivery.texture->Height(), 3);
  EXPECT_EQ(delivery.texture->GetPixel32(0, 0), (Engine::Color32{255, 0, 0, 255}));
  // The name records the source: the remote address after a download, the file's URI after a disk
  // hit. Later tests use this to tell the two apart.
  EXPECT_EQ(delivery.texture->Name(), url);
  EXPECT_EQ(delivery.texture->WrapMode(), Engine::TextureWrapMode::Clamp);
  EXPECT_TRUE(ImageProvider::IsManaged(*delivery.texture));
  EXPECT_FALSE(ImageProvider::IsLoadPending(id));
  // Delivery retires the id, so there is nothing left to cancel.
  EXPECT_FALSE(ImageProvider::CancelLoading(id));

  disk->WaitForWrites();
  const fs::path file = CacheFile(url);
  // 32 hex digits of the MD5 and the four characters of ".png".
  EXPECT_EQ(file.filename().string().size(), 32u + 4u);
  EXPECT_EQ(Engine::Files::ReadAllBytes(file), red);
  ImageBytes bytes;
  ASSERT_TRUE(provider->MemoryCache().TryGet(DiskCache::CacheKeyFor(Uri(url)), bytes));
  EXPECT_EQ(*bytes, red);
  // The decoded pixels are kept beside the bytes, and counted.
  EXPECT_EQ(provider->MemoryCache().CurrentCacheSize(), static_cast<int64_t>(red.size() + 4 * 3 * 4));
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(ImageProviderTest, AMemoryHitIsDeliveredBeforeLoadReturns) {
  const std::string url = server.Url("/previews/12.jpg");
  Delivery first;
  Load(url, first);
  ASSERT_TRUE(WaitFor(first));
  Delivery second;
  const int64_t id = Load(url, second);
  // No frame was pumped since Load, so the handler can only have run inside it.
  EXPECT_TRUE(second.called);
  ASSERT_TRUE(second.texture);
  EXPECT_EQ(second.texture->Width(), 8);
  EXPECT_NE(second.texture, first.texture);  // every load gets its own texture
  EXPECT_EQ(second.texture->GetPixels32(), first.texture->GetPixels32());
  EXPECT_TRUE(ImageProvider::IsManaged(*second.texture));
  EXPECT_FALSE(ImageProvider::CancelLoading(id));  // it completed already
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(ImageProviderTest, LoadReturnsItsOwnIdWhenAMemoryHitStartsAnotherLoad) {
  const std::string url = server.Url("/previews/12.jpg");
  Delivery warm;
  Load(url, warm);
  ASSERT_TRUE(WaitFor(warm));

  Delivery nested;
  int64_t nestedId = 0;
  // The outer handler runs inside the outer Load, so the nested Load returns first. The outer load
  // must take its id before it calls the handler and return that one. Reading a shared counter
  // afterwards would give it the nested id.
  const int64_t id = provider->Load(
      Uri(url), [&](std::shared_ptr<Engine::Texture2D>) { nestedId = Load(server.Url("/banners/b1/unified_layout.png"), nested); },
      Engine::Ref<Engine::GameObject>(cell));
  ASSERT_NE(nestedId, 0);
  EXPECT_EQ(nestedId, id + 1);
  EXPECT_FALSE(ImageProvider::CancelLoading(id));
  // The banner is in neither cache, so the nested load is still pending and can be cancelled. That
  // also keeps its handler from writing to `nested` after the test has ended.
  EXPECT_TRUE(ImageProvider::CancelLoading(nestedId));  // the caller's id never cancels the nested load
}

TEST_F(ImageProviderTest, ADiskHitReadsTheStoredFileAndMarksItUsed) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  Delivery first;
  Load(url, first);
  ASSERT_TRUE(WaitFor(first));
  Restart();
  const fs::path file = CacheFile(url);
  // Six days is inside the seven-day limit, so the file remains valid, yet old enough for the
  // check below to see that the hit renewed its time.
  const auto longAgo = Velmo::Sparvo::CacheClock::Now() - std::chrono::hours(24 * 6);
  Engine::Files::SetLastAccessTime(file, longAgo);

  Delivery second;
  Load(url, second);
  EXPECT_FALSE(second.called);
  ASSERT_TRUE(WaitFor(second));
  ASSERT_TRUE(second.texture);
  EXPECT_EQ(second.texture->Width(), 4);
  // A file URI as the name, together with the unchanged request count, shows that the picture came
  // from disk.
  EXPECT_EQ(second.texture->Name(), Uri::FromFilePath(file).AbsoluteUri());
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_GT(Engine::Files::LastAccessTime(file), longAgo + std::chrono::hours(24));
  // The disk hit filled the memory cache under the remote key.
  Delivery third;
  Load(url, third);
  EXPECT_TRUE(third.called);
}

TEST_F(ImageProviderTest, AStoredFileThatWentOrIsDamagedIsFetchedAgain) {
  for (const bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "removed" : "damaged");
    // Both rounds share one server and one set of caches, so each uses its own picture and counts
    // requests from `before`.
    const std::string url = server.Url(removed ? "/previews/12.jpg" : "/banners/b1/unified_layout.png");
    const size_t before = server.RequestCount();
    Delivery first;
    Load(url, first);
    ASSERT_TRUE(WaitFor(first));
    Restart();
    // Either change goes past DiskCache, whose index still lists the key when the second load
    // starts.
    if (removed)
      fs::remove(CacheFile(url));
    else
      Engine::Files::WriteAllText(CacheFile(url), "<html>half a file</html>");

    Delivery second;
    Load(url, second);
    ASSERT_TRUE(WaitFor(second));
    ASSERT_TRUE(second.texture);
    EXPECT_EQ(second.texture->Name(), url);
    // One request for the first load and one for the replacement.
    EXPECT_EQ(server.RequestCount(), before + 2);
    disk->WaitForWrites();
    EXPECT_TRUE(Engine::Files::Exists(CacheFile(url)));
    // The new download also repairs the cache: the full picture is back in place of the missing
    // file or the HTML text.
    EXPECT_EQ(Engine::Files::ReadAllBytes(CacheFile(url)).size(), removed ? Testing::JpegPicture(8, 6).size() : red.size());
  }
}

TEST_F(ImageProviderTest, ACancelledLoadDeliversNothingButStillFillsTheCaches) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  Delivery cancelled;
  const int64_t id = Load(url, cancelled);
  EXPECT_TRUE(ImageProvider::CancelLoading(id));
  // The first cancel removed the id, so a second one finds nothing. 0 names no load either, as ids
  // are above it.
  EXPECT_FALSE(ImageProvider::CancelLoading(id));
  EXPECT_FALSE(ImageProvider::CancelLoading(0));
  const std::string key = DiskCache::CacheKeyFor(Uri(url));
  ImageBytes bytes;
  // No handler will run, so the wait watches the memory cache to learn that the download has
  // ended.
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return provider->MemoryCache().TryGet(key, bytes); }));
  // The cache may fill before a handler would be called, so a few more frames give an unwanted
  // delivery the chance to show itself.
  Frames(3);
  EXPECT_FALSE(cancelled.called);
  disk->WaitForWrites();
  EXPECT_TRUE(Engine::Files::Exists(CacheFile(url)));

  Delivery next;
  Load(url, next);
  EXPECT_TRUE(next.called);  // a memory hit
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(ImageProviderTest, NothingIsDeliveredOnceTheLinkObjectWasDestroyed) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  Delivery delivery;
  const int64_t id = Load(url, delivery);
  Engine::DestroyImmediate(cell);
  ImageBytes bytes;
  // With the link object gone there is no delivery to wait for, but the load still runs to its end
  // and gives up its id.
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return !ImageProvider::IsLoadPending(id); }));
  Frames(2);
  EXPECT_FALSE(delivery.called);
  EXPECT_TRUE(provider->MemoryCache().TryGet(DiskCache::CacheKeyFor(Uri(url)), bytes));
}

TEST_F(ImageProviderTest, TwoLoadsOfOneUriAtOnceBothDownloadAndBothDeliver) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  // Loads in progress are not merged: the second finds both caches still empty and sends its own
  // request. Both then store under the same key.
  Delivery a, b;
  const int64_t idA = Load(url, a);
  const int64_t idB = Load(url, b);
  EXPECT_EQ(idB, idA + 1);
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return a.called && b.called; }));
  ASSERT_TRUE(a.texture && b.texture);
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(server.RequestCount(), 2u);
  disk->WaitForWrites();
  EXPECT_EQ(Engine::Files::ReadAllBytes(CacheFile(url)), red);
  // Counts the folder's entries: the two writes must leave one file and no temporary beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(CacheFolder()), fs::directory_iterator()), 1);
  EXPECT_EQ(provider->MemoryCache().Count(), 1u);
}

TEST_F(ImageProviderTest, FailedLoadsDeliverNoTextureAndCacheNothing) {
  Testing::LoopbackServer loopback;
  // Three kinds of failure: a picture the server was not given, a reply that is HTML instead of a
  // picture, and a refused connection.
  for (const std::string& url : {server.Url("/previews/missing.jpg"), loopback.Url("/html"),
                                Testing::LoopbackServer::RefusedUrl("/previews/1.jpg")}) {
    SCOPED_TRACE(url);
    Delivery delivery;
    const int64_t id = Load(url, delivery);
    ASSERT_TRUE(WaitFor(delivery));
    // Unlike a cancelled load, a failed one still calls its handler, once and with null, so the
    // caller learns that it is over.
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.texture, nullptr);
    EXPECT_FALSE(ImageProvider::IsLoadPending(id));
    disk->WaitForWrites();
    EXPECT_FALSE(Engine::Files::Exists(CacheFile(url)));
    EXPECT_EQ(provider->MemoryCache().Count(), 0u);
  }
}

TEST_F(ImageProviderTest, AStalledServerEndsAsAFailedLoadAfterTheTimeOut) {
  EXPECT_EQ(provider->DownloadTimeoutSeconds(), 10);
  // Shortened from the default of 10 so that the test need not wait that long.
  provider->SetDownloadTimeoutSeconds(1);
  Testing::LoopbackServer loopback;
  Delivery delivery;
  Load(loopback.Url("/late?s=30"), delivery);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Testing::PumpUntil(app, [&] { return delivery.called; }, 1000));
  EXPECT_EQ(delivery.texture, nullptr);
  // Ending in less than the default 10 seconds shows that the shorter time-out was the one
  // applied. The steady clock is used because the game clock may be fixed or moved.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(ImageProviderTest, AFileUriIsLoadedDirectlyAndKeptInMemoryUnderItsOwnKey) {
  // The space has to be escaped in the URI, so the test also covers turning such a URI back into a
  // path.
  const fs::path file = dir.Path() / "local picture.png";
  Engine::Files::WriteAllBytes(file, red);
  const Uri uri = Uri::FromFilePath(file);
  Delivery delivery;
  provider->Load(uri, Into(delivery), Engine::Ref<Engine::GameObject>(cell));
  ASSERT_TRUE(WaitFor(delivery));
  ASSERT_TRUE(delivery.texture);
  ImageBytes bytes;
  EXPECT_TRUE(provider->MemoryCache().TryGet(DiskCache::CacheKeyFor(uri), bytes));
  disk->WaitForWrites();
  EXPECT_TRUE(fs::is_empty(CacheFolder()));  // local files are not copied into the cache
}

TEST_F(ImageProviderTest, LowMemoryEmptiesTheMemoryCacheOnly) {
  const std::string url = server.Url("/banners/b1/unified_layout.png");
  Delivery delivery;
  Load(url, delivery);
  ASSERT_TRUE(WaitFor(delivery));
  disk->WaitForWrites();
  app.ReportLowMemory();
  // A frame runs before the checks, so the cache need not be emptied inside ReportLowMemory
  // itself.
  Frame();
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "MEMORY: OnLowMemory called*********"));
  EXPECT_EQ(provider->MemoryCache().Count(), 0u);
  EXPECT_TRUE(Engine::Files::Exists(CacheFile(url)));
}

TEST_F(ImageProviderTest, OnlyObjectsTheProviderMadeAreLetGo) {
  Delivery delivery;
  Load(server.Url("/previews/12.jpg"), delivery);
  ASSERT_TRUE(WaitFor(delivery));
  std::shared_ptr<Engine::Texture2D> made = delivery.texture;
  // The result is what the caller still has to deal with: null once the provider has let its own
  // texture go, the same pointer for an object it did not make. `made` holds its own reference, so
  // it can still be examined on the next line.
  EXPECT_EQ(ImageProvider::TryDestroyManagedObject(made), nullptr);
  EXPECT_FALSE(ImageProvider::IsManaged(*made));
  auto foreign = Engine::Texture2D::Create(2, 2);
  EXPECT_EQ(ImageProvider::TryDestroyManagedObject(foreign), foreign);
  EXPECT_EQ(ImageProvider::TryDestroyManagedObject(std::shared_ptr<Engine::Texture2D>()), nullptr);
}

}  // namespace
