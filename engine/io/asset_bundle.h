#pragma once
// Asset bundles: archives of assets (see asset_bundle_archive.h) loaded by file and read by
// asset name and type.
//
//   auto request = Engine::AssetBundle::LoadFromFileAsync(Engine::Paths::Join(Engine::Paths::Bundles(), "audio.velmobundle"));
//   auto loaded = Engine::WaitUntil([request] { return request->IsDone(); });
//   co_await loaded;  // a named awaiter: see WaitUntil in engine/core/routine.h
//   auto bundle = request->GetAssetBundle();           // null when the file did not load
//   auto clip = bundle->LoadAsset<Engine::AudioClip>("Tick");
//
// Asynchronous loads are polled per frame: the file is opened on an I/O worker and the request
// is done at the start of the next frame (the frame waits for the worker if it is not done).
// Asset loads are done at the start of the next frame too.
//
// An asset is found by its path in the bundle ("clips/Tick.wav"), by that path without the
// extension ("clips/Tick") or by its name ("Tick"); names are case-sensitive and the first
// entry in path order wins. A type T is loadable when it derives from LoadedAsset and has
//
//   static std::shared_ptr<T> LoadFromBundle(AssetBundle& bundle, const std::string& path,
//                                            std::vector<uint8_t> bytes);
//
// which may load further assets of the same bundle. A loaded asset is kept by the bundle: a
// second load gives the same object. Unload(false) lets loaded assets live on; Unload(true)
// unloads them as well (they read as empty). Main thread only, apart from the file opening.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/io/loaded_asset.h"

namespace Engine {

class AssetBundle;

// A byte or text entry (a database file, a font, a JSON document).
class BytesAsset : public LoadedAsset {
 public:
  BytesAsset(std::string name, std::vector<uint8_t> bytes) : LoadedAsset(std::move(name)), bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
  static std::shared_ptr<BytesAsset> LoadFromBundle(AssetBundle& bundle, const std::string& path,
                                                    std::vector<uint8_t> bytes);

 protected:
  void ReleasePayload() override { std::vector<uint8_t>().swap(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// The wait of an asynchronous load.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

 protected:
  friend class AssetBundleSystem;
  bool done_ = false;
};

class AssetBundleCreateRequest : public AsyncOperation {
  friend class AssetBundle;
 public:
  // The loaded bundle once done; null when the file is missing or no bundle.
  const std::shared_ptr<AssetBundle>& GetAssetBundle() const { return bundle_; }
  const std::string& Path() const { return path_; }
  // Why no bundle came back (empty on success).
  const std::string& Error() const { return error_; }

 private:
  friend class AssetBundleSystem;
  std::string path_;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

class AssetBundleRequest : public AsyncOperation {
 public:
  // The loaded asset once done; null when there is none.
  const std::shared_ptr<LoadedAsset>& Asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> AssetAs() const {
    return std::dynamic_pointer_cast<T>(asset_);
  }

 private:
  friend class AssetBundle;
  friend class AssetBundleSystem;
  std::function<std::shared_ptr<LoadedAsset>()> load_;
  std::shared_ptr<LoadedAsset> asset_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
  // Loads at once; null when the file is missing or no bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
  // Unloads every loaded bundle; loads still in flight come back without a bundle.
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  ~AssetBundle();

  // The file's name without ".velmobundle".
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return archive_ != nullptr; }
  // Every entry's path, in path order (empty once unloaded).
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view name) const { return Resolve(name).has_value(); }

  // The asset of that name and type; null when the bundle has none, is unloaded, or the entry
  // is not of that type (logged as an error).
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view name);
  template <class T>
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name);
  // The entry's bytes; empty when there is none.
  std::vector<uint8_t> ReadBytes(std::string_view name) const;

  // Unloads this asset alone (a later load makes it again).
  void UnloadAsset(const std::shared_ptr<LoadedAsset>& asset);
  void Unload(bool unloadAllLoadedObjects);

 private:
  friend class AssetBundleSystem;
  AssetBundle(std::string path, std::unique_ptr<AssetBundleArchive> archive);
  std::optional<std::string> Resolve(std::string_view name) const;
  std::optional<std::string> ResolveForLoad(std::string_view name) const;
  std::shared_ptr<LoadedAsset> Cached(const std::string& path, std::type_index type) const;
  void Keep(const std::string& path, std::type_index type, std::shared_ptr<LoadedAsset> asset);
  void LogLoadFailure(const std::string& path, const std::string& type, const std::exception& e) const;
  std::shared_ptr<AssetBundleRequest> Enqueue(std::function<std::shared_ptr<LoadedAsset>()> load);

  std::string path_;
  std::string name_;
  std::unique_ptr<AssetBundleArchive> archive_;
  std::map<std::pair<std::string, std::type_index>, std::shared_ptr<LoadedAsset>> loaded_;
};

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view name) {
  static_assert(std::is_base_of_v<LoadedAsset, T>, "bundle assets derive from LoadedAsset");
  const auto path = ResolveForLoad(name);
  if (!path) return nullptr;
  if (auto cached = Cached(*path, typeid(T))) return std::static_pointer_cast<T>(cached);
  try {
    std::shared_ptr<T> asset = T::LoadFromBundle(*this, *path, archive_->Read(*path));
    if (asset) Keep(*path, typeid(T), asset);
    return asset;
  } catch (const std::exception& e) {
    LogLoadFailure(*path, SimpleTypeName<T>(), e);
    return nullptr;
  }
}

template <class T>
std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name) {
  std::weak_ptr<AssetBundle> self = weak_from_this();
  return Enqueue([self, key = std::string(name)]() -> std::shared_ptr<LoadedAsset> {
    auto bundle = self.lock();
    return bundle && bundle->IsLoaded() ? bundle->LoadAsset<T>(key) : nullptr;
  });
}

}  // namespace Engine
