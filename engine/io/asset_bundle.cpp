/*
 * Opens bundle archives, finds entries in them by name and keeps the assets made from them.
 * Asynchronous work goes through AssetBundleSystem: file opens run on worker threads and asset
 * loads wait as stored functions, until Complete fills in the results at a frame start and marks
 * the requests done. The system also holds a strong reference to each loaded bundle, so a bundle
 * lives on after its callers drop it, until Unload takes it off the list.
 */
#include "engine/io/asset_bundle.h"

#include <algorithm>
#include <filesystem>
#include <future>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {

// The running application's bundles: those loaded, and the loads in flight, completed at the
// start of every frame.
class AssetBundleSystem : public Service {
 public:
  AssetBundleSystem() {
    system_ = Application::Current().AddSystem(Application::Stage::FrameStart, -900, [this] { Complete(); });
  }
  ~AssetBundleSystem() override {
    if (Application::HasCurrent()) Application::Current().RemoveSystem(system_);
    for (auto& p : opening_)
      if (p.file.valid()) p.file.wait();
  }
  static AssetBundleSystem& Get() { return Application::Current().GetService<AssetBundleSystem>(); }

  struct Opening {
    std::shared_ptr<AssetBundleCreateRequest> request;
    std::future<std::unique_ptr<AssetBundleArchive>> file;
    bool abandoned = false;
  };

  // The constructor is private, so make_shared cannot reach it and the pointer is built from new.
  // Both the immediate and the asynchronous load register their bundle here.
  static std::shared_ptr<AssetBundle> Make(const std::string& path, std::unique_ptr<AssetBundleArchive> archive) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(path, std::move(archive)));
    Get().loaded.push_back(bundle);
    return bundle;
  }

  static void Finish(AsyncOperation& op) { op.done_ = true; }

  // Each list is moved out before its loop, since a load function may queue further loads; those
  // wait for the next frame. Finish comes last for each request, after its result or error is set.
  void Complete() {
    if (!opening_.empty()) {
      auto batch = std::move(opening_);
      opening_.clear();
      for (auto& o : batch) {
        try {
          // Blocks until the worker is finished and rethrows what Open threw, which ends up in
          // error_. An abandoned load passes through here too, and its archive is freed unused.
          auto archive = o.file.get();
          if (o.abandoned)
            o.request->error_ = "the load was abandoned";
          else
            o.request->bundle_ = Make(o.request->path_, std::move(archive));
        } catch (const std::exception& e) {
          o.request->error_ = e.what();
        }
        Finish(*o.request);
      }
    }
    if (!assetLoads_.empty()) {
      auto batch = std::move(assetLoads_);
      assetLoads_.clear();
      for (auto& r : batch) {
        r->asset_ = r->load_();
        r->load_ = nullptr;
        Finish(*r);
      }
    }
  }

  std::vector<Opening> opening_;
  std::vector<std::shared_ptr<AssetBundleRequest>> assetLoads_;
  std::vector<std::shared_ptr<AssetBundle>> loaded;

 private:
  Application::SystemId system_ = 0;
};

std::shared_ptr<BytesAsset> BytesAsset::LoadFromBundle(AssetBundle&, const std::string& path, std::vector<uint8_t> bytes) {
  return std::make_shared<BytesAsset>(std::filesystem::path(path).stem().string(), std::move(bytes));
}

AssetBundle::AssetBundle(std::string path, std::unique_ptr<AssetBundleArchive> archive)
    : path_(std::move(path)), archive_(std::move(archive)) {
  name_ = std::filesystem::path(path_).filename().string();
  constexpr std::string_view extension = ".velmobundle";
  if (name_.ends_with(extension)) name_.resize(name_.size() - extension.size());
}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<AssetBundleCreateRequest>();
  request->path_ = path;
  // The path is captured by copy because the worker can outlast the caller's string, and
  // launch::async makes the open start on its own thread instead of inside get().
  AssetBundleSystem::Get().opening_.push_back(
      {request, std::async(std::launch::async, [path] { return AssetBundleArchive::Open(path); })});
  return request;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
  try {
    return AssetBundleSystem::Make(path, AssetBundleArchive::Open(path));
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  return AssetBundleSystem::Get().loaded;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  auto& system = AssetBundleSystem::Get();
  for (auto& o : system.opening_) o.abandoned = true;
  // Iterates over a copy, because Unload erases the bundle from system.loaded.
  const auto bundles = system.loaded;
  for (const auto& b : bundles) b->Unload(unloadAllObjects);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  return archive_ ? archive_->Names() : std::vector<std::string>{};
}

std::optional<std::string> AssetBundle::Resolve(std::string_view name) const {
  if (!archive_ || name.empty()) return std::nullopt;
  if (archive_->Contains(name)) return std::string(name);
  const auto& names = archive_->Names();
  // Full paths without extension are tried before bare names. With "a/Tick.wav" and "Tick.wav" in
  // the bundle, "Tick" gives "Tick.wav" in this pass, although the next pass would match
  // "a/Tick.wav" too.
  for (const std::string& entry : names) {
    const std::filesystem::path p(entry);
    if ((p.parent_path() / p.stem()).generic_string() == name) return entry;
  }
  for (const std::string& entry : names)
    if (std::filesystem::path(entry).stem().string() == name) return entry;
  return std::nullopt;
}

std::optional<std::string> AssetBundle::ResolveForLoad(std::string_view name) const {
  if (!archive_) {
    Debug::LogWarning("[AssetBundle] '" + name_ + "' is unloaded: no asset '" + std::string(name) + "' can be loaded from it");
    return std::nullopt;
  }
  return Resolve(name);
}

std::vector<uint8_t> AssetBundle::ReadBytes(std::string_view name) const {
  const auto path = ResolveForLoad(name);
  if (!path) return {};
  try {
    return archive_->Read(*path);
  } catch (const std::exception& e) {
    LogLoadFailure(*path, "bytes", e);
    return {};
  }
}

// The key is the resolved path, so "Tick" and "clips/Tick.wav" share one object. The type is part
// of it because one entry may be loaded as several types, and LoadAsset casts the result
// statically on the strength of that.
std::shared_ptr<LoadedAsset> AssetBundle::Cached(const std::string& path, std::type_index type) const {
  auto it = loaded_.find({path, type});
  return it == loaded_.end() ? nullptr : it->second;
}

void AssetBundle::Keep(const std::string& path, std::type_index type, std::shared_ptr<LoadedAsset> asset) {
  loaded_[{path, type}] = std::move(asset);
}

void AssetBundle::LogLoadFailure(const std::string& path, const std::string& type, const std::exception& e) const {
  Debug::LogError("[AssetBundle] '" + name_ + "': '" + path + "' cannot be loaded as " + type + ": " + e.what());
}

std::shared_ptr<AssetBundleRequest> AssetBundle::Enqueue(std::function<std::shared_ptr<LoadedAsset>()> load) {
  auto request = std::make_shared<AssetBundleRequest>();
  request->load_ = std::move(load);
  AssetBundleSystem::Get().assetLoads_.push_back(request);
  return request;
}

void AssetBundle::UnloadAsset(const std::shared_ptr<LoadedAsset>& asset) {
  if (!asset) return;
  // Goes through the whole map, since the same object may be kept under more than one key.
  for (auto it = loaded_.begin(); it != loaded_.end();) {
    if (it->second == asset)
      it = loaded_.erase(it);
    else
      ++it;
  }
  asset->Unload();
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  // A second call does nothing, so Unload(true) after Unload(false) does not reach the assets that
  // were let live.
  if (!archive_) return;
  // The list in AssetBundleSystem may hold the last other reference; without this one, the erase
  // below could destroy the bundle while its own method is running.
  const auto keepAlive = shared_from_this();
  auto loaded = std::move(loaded_);
  loaded_.clear();
  if (unloadAllLoadedObjects)
    for (auto& [key, asset] : loaded) asset->Unload();
  archive_.reset();
  if (Application::HasCurrent()) {
    if (auto* system = Application::Current().FindService<AssetBundleSystem>())
      std::erase_if(system->loaded, [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
  }
}

}  // namespace Engine
