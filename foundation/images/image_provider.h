#pragma once
// ImageProvider: loads a picture from a URI through the memory cache, then the disk cache,
// then the network, and hands the texture to a handler on the main thread.
//
//   const int64_t id = ImageProvider::Instance()->Load(uri, [](auto texture) { ... }, cell.GetGameObject());
//   ...  // the cell is reused before the picture came:
//   ImageProvider::CancelLoading(id);
//
// Every load gets a loading id, pending until the picture arrives, the load fails or the caller
// cancels it. A memory hit calls the handler at once, before Load returns (it copies the cached
// pixels into a new texture; nothing is decoded on the main thread). Otherwise a routine
// on the provider downloads the picture (a disk hit reads the cached file through a file URI)
// with the HTTP client's time-out; a stalled server ends as a failed load. A downloaded picture
// goes to the disk cache and the memory cache, also when its load was cancelled; bytes that are
// no picture are a failed load and are cached nowhere. A cached file that went missing or reads
// damaged is forgotten and the picture fetched again.
//
// The handler gets no texture on a failure, and nothing at all when the load was cancelled or
// its link object was destroyed meanwhile. Textures and sprites the provider made are
// "managed": TryDestroyManagedObject lets go of them when a later load replaces them.
//
// A scene component; main thread only, but for the low-memory notice.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "foundation/images/background_writer.h"
#include "foundation/images/image_memory_cache.h"
#include "foundation/images/uri.h"

namespace Engine {
class SpriteRenderer;
}  // namespace Engine

namespace Engine::UI {
class Image;
class RawImage;
}  // namespace Engine::UI

namespace Velmo::Sparvo {

class ImageProvider : public Engine::Component {
 public:
  // Null when the load failed.
  using TextureHandler = std::function<void(std::shared_ptr<Engine::Texture2D>)>;
  // The caller's callback: runs after the picture was applied, also when none came.
  using Callback = std::function<void()>;

  // The memory cache's share of the device's memory.
  static constexpr float MemoryCacheFraction = 0.02f;

  ImageProvider();
  ~ImageProvider() override;
  void Awake() override;
  void OnDestroy() override;
  static ImageProvider* Instance();

  // Starts a load and returns its id (the id of this load, also when the handler of a memory
  // hit starts another load). The link is the scene object whose view shows the picture.
  int64_t Load(const Uri& uri, TextureHandler handler, Engine::Ref<Engine::GameObject> link);

  // Loads into a UI target through the registered provider (0, and nothing loaded, without
  // one). The picture replaces the target's (a texture or sprite the provider made before is
  // let go) and enables the target; a failed load leaves the target as it is. A target
  // destroyed meanwhile gets nothing. The link defaults to the target's own scene object.
  static int64_t Load(const Uri& uri, Engine::UI::RawImage& target, Callback callback,
                      Engine::GameObject* linkOverride = nullptr);
  static int64_t Load(const Uri& uri, Engine::UI::Image& target, Callback callback,
                      Engine::GameObject* linkOverride = nullptr);
  // As for an image: the renderer gets a sprite of the whole picture, pivot in the middle.
  static int64_t Load(const Uri& uri, Engine::SpriteRenderer& target, Callback callback,
                      Engine::GameObject* linkOverride = nullptr);

  // False for 0; otherwise forgets the id and tells whether its load was still pending.
  static bool CancelLoading(int64_t loadingId);
  static bool IsLoadPending(int64_t loadingId);

  // When the provider made the object, it lets go of it and returns null; otherwise returns it.
  template <class T>
  static std::shared_ptr<T> TryDestroyManagedObject(std::shared_ptr<T> object) {
    if (!object) return nullptr;
    if (ReleaseManaged(*object)) return nullptr;
    return object;
  }
  static bool IsManaged(const Engine::Object& object);
  // Records an object (a texture or sprite made for a loaded picture) as made by the provider.
  static void AddManaged(const std::shared_ptr<Engine::Object>& object);

  ImageMemoryCache& MemoryCache() { return *memoryCache_; }
  // Replaces the memory cache (tests give it a small bound).
  void SetMemoryCache(std::unique_ptr<ImageMemoryCache> cache) { memoryCache_ = std::move(cache); }

  // Seconds a download may take before it fails: the HTTP client's time-out unless set.
  int DownloadTimeoutSeconds() const { return downloadTimeoutSeconds_; }
  void SetDownloadTimeoutSeconds(int seconds) { downloadTimeoutSeconds_ = seconds; }

 private:
  struct Job;
  Engine::Routine Download(std::shared_ptr<Job> job);
  void Deliver(Job& job, std::shared_ptr<Engine::Texture2D> texture);
  void Fail(Job& job);
  void OnLowMemory();
  static bool ReleaseManaged(const Engine::Object& object);

  std::unique_ptr<ImageMemoryCache> memoryCache_;
  int downloadTimeoutSeconds_;
  int lowMemoryToken_ = 0;
  // Downloaded pictures are decoded here, off the main thread; the memory cache keeps their
  // pixels, so a memory hit delivers at once without decoding.
  BackgroundWriter decoder_;
};

}  // namespace Velmo::Sparvo
