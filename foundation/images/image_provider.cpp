/*
 * Takes each load to one end: a handler call, or silence if it was cancelled or its link is gone.
 * Load answers a memory hit on the spot; otherwise it fills a Job and starts Download, a routine
 * that waits for the request, has a worker decode the bytes and finishes on the main thread
 * through Deliver or Fail. A load is pending while its id is in loadingIds, and whichever step
 * erases the id first settles it. The ids and managed objects are shared by all providers, while
 * the memory cache and the decoder belong to one.
 */
#include "foundation/images/image_provider.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/net/web_request.h"
#include "engine/render/image_codec.h"
#include "foundation/images/disk_cache.h"
#include "foundation/network/velmo_network.h"

namespace Velmo::Sparvo {
namespace {

using Engine::Net::WebRequest;

Engine::Ref<ImageProvider> registered;
int64_t currentLoadingId = 0;
std::unordered_set<int64_t> loadingIds;
// Objects the provider made, by instance id; weak, so that a picture whose view went is freed.
std::unordered_map<long long, std::weak_ptr<Engine::Object>> managedObjects;
size_t nextManagedSweep = 256;

// A picture decoded on the provider's worker, handed back on the main thread: the texture's
// pixels and the memory cache's copy, both made on the worker.
struct Decoded {
  // Kept apart from image because bytes that do not decode leave image empty; waiting on image
  // alone would then never end.
  bool done = false;
  std::optional<Engine::Render::DecodedImage> image;
  DecodedPixels cached;
};

// Drops the request when the routine ends before it did (the provider went).
struct AbortOnExit {
  std::shared_ptr<WebRequest> request;
  ~AbortOnExit() {
    if (request && !request->IsDone()) request->Abort();
  }
};

void ForgetExpiredManaged() {
  for (auto it = managedObjects.begin(); it != managedObjects.end();) {
    if (it->second.expired())
      it = managedObjects.erase(it);
    else
      ++it;
  }
}

}  // namespace

struct ImageProvider::Job {
  Uri uri;     // what is requested: the remote URI, or the cached file's URI
  Uri remote;  // the URI the caller asked for
  TextureHandler handler;
  int64_t id = 0;
  Engine::Ref<Engine::GameObject> link;
  bool writeToDisk = false;  // downloaded from the network: store it
  bool fromDisk = false;     // read from the disk cache
  // Empty when the caller asked for a file URI; Download then works out the key itself.
  std::string memoryKey;
};

ImageProvider::ImageProvider() : downloadTimeoutSeconds_(Network::VelmoNetwork::RequestTimeout) {}

ImageProvider::~ImageProvider() = default;

void ImageProvider::Awake() {
  registered = Engine::Ref<ImageProvider>(this);
  memoryCache_ = std::make_unique<ImageMemoryCache>(MemoryCacheFraction);
  loadingIds.clear();
  lowMemoryToken_ = Engine::Application::Current().LowMemory.Subscribe([this] { OnLowMemory(); });
}

void ImageProvider::OnDestroy() {
  if (Engine::Application::HasCurrent()) Engine::Application::Current().LowMemory.Unsubscribe(lowMemoryToken_);
  // Only the registered provider may clear the shared ids: after a newer one has taken over, they
  // can belong to its loads.
  if (registered.Get() == this) {
    registered.Reset();
    loadingIds.clear();  // their routines stopped with the provider
  }
}

ImageProvider* ImageProvider::Instance() { return registered.Get(); }

void ImageProvider::OnLowMemory() {
  Engine::Debug::Log("MEMORY: OnLowMemory called*********");
  memoryCache_->OnLowMemory();
}

int64_t ImageProvider::Load(const Uri& uri, TextureHandler handler, Engine::Ref<Engine::GameObject> link) {
  // The counter is not reset with the provider, so an id a view kept from earlier cannot match a
  // newer load. The first id is 1, which leaves 0 free to mean no load.
  const int64_t id = ++currentLoadingId;
  loadingIds.insert(id);

  auto job = std::make_shared<Job>(Job{uri, uri, std::move(handler), id, std::move(link)});
  DiskCache* disk = DiskCache::Instance();
  if (!uri.IsFile()) {
    const std::string key = DiskCache::CacheKeyFor(uri);
    job->memoryKey = key;
    std::shared_ptr<Engine::Texture2D> texture;
    if (memoryCache_->InCache(key, texture)) {
      // A picture served from memory still counts as used on disk; without this its file could
      // expire while it is shown daily.
      if (disk && disk->Contains(key)) disk->Touch(key);
      // Settled before the handler runs, so a handler that asks about this id finds it no longer
      // pending.
      loadingIds.erase(id);
      AddManaged(texture);
      if (job->handler) job->handler(std::move(texture));
      return id;
    }
    std::optional<Uri> fileUri;
    // Touch comes last and confirms that the file still exists; when it fails, the load takes the
    // network branch below.
    if (disk && disk->InCache(uri, fileUri) && disk->Touch(key)) {
      job->uri = *fileUri;
      job->fromDisk = true;
    } else {
      job->writeToDisk = disk != nullptr;
    }
  }
  StartRoutine(Download(std::move(job)));
  return id;
}

Engine::Routine ImageProvider::Download(std::shared_ptr<Job> job) {
  // Runs at most twice: the second pass follows only a failed disk read, which clears fromDisk.
  for (;;) {
    auto request = WebRequest::Create(job->uri.AbsoluteUri(), "GET");
    AbortOnExit abortOnExit{request};
    request->SetTimeout(downloadTimeoutSeconds_);
    request->Send();
    co_await Engine::WaitUntil([r = request.get()] { return r->IsDone(); });

    ImageBytes bytes;
    DecodedPixels pixels;
    std::shared_ptr<Engine::Texture2D> texture;
    if (request->Result() == Engine::Net::RequestResult::Success) {
      const std::string& body = request->Text();
      // The body is copied out of the request because the decoder and both caches may need the
      // bytes after the request is gone.
      bytes = std::make_shared<const std::vector<uint8_t>>(body.begin(), body.end());
      auto decoded = std::make_shared<Decoded>();
      // The job captures shared pointers, not references to the routine's locals, so a result that
      // arrives after the routine was stopped still has somewhere to go.
      decoder_.Post([bytes, decoded] {
        auto image = Engine::Render::DecodeImage(*bytes);
        // The texture takes over the decoded image by move, so the cache needs pixels of its own;
        // copying them here keeps that work off the main thread.
        DecodedPixels cached = image ? std::make_shared<const Engine::Render::DecodedImage>(*image) : nullptr;
        // The result is stored on the main thread, where the waiting routine reads done, so
        // Decoded needs no lock.
        Engine::MainThread::Post([decoded, image = std::move(image), cached = std::move(cached)]() mutable {
          decoded->image = std::move(image);
          decoded->cached = std::move(cached);
          decoded->done = true;
        });
      });
      // A raw pointer: GCC 12 mishandles a shared_ptr copied into a temporary of co_await.
      co_await Engine::WaitUntil([d = decoded.get()] { return d->done; });
      if (decoded->image) {
        texture = Engine::Texture2D::Create(2, 2);
        texture->LoadImage(std::move(*decoded->image));
        pixels = std::move(decoded->cached);
      }
    }
    if (!texture && job->fromDisk) {
      // The cached file went away or reads damaged: forget it and fetch the picture again.
      if (DiskCache* disk = DiskCache::Instance()) disk->Forget(job->memoryKey);
      job->uri = job->remote;
      job->fromDisk = false;
      // The picture fetched again is stored again, replacing a damaged file under the same key.
      job->writeToDisk = DiskCache::Instance() != nullptr;
      continue;
    }
    if (!texture) {
      Fail(*job);
      co_return;
    }
    if (job->writeToDisk)
      if (DiskCache* disk = DiskCache::Instance()) disk->Add(job->remote, bytes);
    // After a disk hit memoryKey is still the remote URI's key, not the cached file's, so the next
    // Load of that URI finds the entry. Filling the caches before Deliver also lets a handler that
    // loads the same picture again get a memory hit.
    memoryCache_->Add(job->memoryKey.empty() ? DiskCache::CacheKeyFor(job->uri) : job->memoryKey, bytes,
                      std::move(pixels));
    Deliver(*job, std::move(texture));
    co_return;
  }
}

void ImageProvider::Deliver(Job& job, std::shared_ptr<Engine::Texture2D> texture) {
  // The erase is both the test for cancelling and the settling of the load, so the id is gone even
  // if the link turns out to be destroyed.
  if (loadingIds.erase(job.id) == 0) return;  // cancelled: the texture goes with this scope
  if (!job.link) return;
  texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
  // After a disk hit this name is the cached file's URI, not the remote one.
  texture->SetName(job.uri.ToString());
  AddManaged(texture);
  if (job.handler) job.handler(std::move(texture));
}

void ImageProvider::Fail(Job& job) {
  if (loadingIds.erase(job.id) == 0) return;
  if (job.link && job.handler) job.handler(nullptr);
}

bool ImageProvider::CancelLoading(int64_t loadingId) {
  if (loadingId == 0) return false;
  // Stops no work: the routine runs on and finds the id missing in Deliver or Fail.
  return loadingIds.erase(loadingId) > 0;
}

bool ImageProvider::IsLoadPending(int64_t loadingId) { return loadingIds.contains(loadingId); }

void ImageProvider::AddManaged(const std::shared_ptr<Engine::Object>& object) {
  if (!object) return;
  // The sweep visits the whole map, so it runs only at a threshold, then set to twice the
  // survivors but at least 256: 300 left gives 600, 100 left gives 256.
  if (managedObjects.size() >= nextManagedSweep) {
    ForgetExpiredManaged();
    nextManagedSweep = std::max<size_t>(256, managedObjects.size() * 2);
  }
  managedObjects[object->InstanceId()] = object;
}

bool ImageProvider::IsManaged(const Engine::Object& object) { return managedObjects.contains(object.InstanceId()); }

bool ImageProvider::ReleaseManaged(const Engine::Object& object) {
  // Drops only the record, which owns nothing; the object is freed when its last shared owner lets
  // go.
  return managedObjects.erase(object.InstanceId()) > 0;
}

}  // namespace Velmo::Sparvo
