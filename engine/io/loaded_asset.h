#pragma once
// Base of the objects loaded from asset bundles (clips, texts, byte blobs, authored assets).
//
// Whoever loaded an asset holds it by shared_ptr. Unloading its bundle together with the
// loaded objects unloads the asset: its payload is released and it reads as empty from then
// on (IsUnloaded() tells it apart), the way a destroyed engine object reads as null.
#include <string>
#include <utility>

namespace Engine {

class LoadedAsset {
 public:
  explicit LoadedAsset(std::string name) : name_(std::move(name)) {}
  virtual ~LoadedAsset() = default;
  LoadedAsset(const LoadedAsset&) = delete;
  LoadedAsset& operator=(const LoadedAsset&) = delete;

  // The asset's name: its path in the bundle without the folders and the extension.
  const std::string& Name() const { return name_; }
  bool IsUnloaded() const { return unloaded_; }

  void Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ReleasePayload();
  }

 protected:
  virtual void ReleasePayload() {}

 private:
  std::string name_;
  bool unloaded_ = false;
};

}  // namespace Engine
