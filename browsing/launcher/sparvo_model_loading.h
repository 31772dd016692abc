#pragma once
// The model sources of the artwork launcher, tried in a fixed order before an artwork opens:
// what is applied in memory, the offline data shipped with the game, the model cache file
// <persistent>/modelsV2/<drawing id>.json, and last the content server's "/modelsV2/" answer.
// None of these reads the launcher's state, so they are static and usable on their own.
//
// A package from the server is written to the cache file; a cache file that was used is touched
// (the expiry sweep keeps it), one that parsed but could not be applied is deleted. A server load
// runs to its end even when whoever asked no longer waits: the package is still applied and
// cached. A drawing id that is not one file name reaches no path and no URL: the cache misses and
// the server load fails with ERROR_UNKNOWN_RETRY.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browsing/launcher/result_message.h"
#include "data/models/serialized_models.h"
#include "foundation/network/server_response.h"

namespace Velmo::Sparvo {

class Drawing;

class SparvoModelLoading {
 public:
  SparvoModelLoading() = delete;

  // Memory, then offline data, then the cache file; synchronous.
  static bool LoadModelsFromCache(const std::shared_ptr<Drawing>& drawing);
  // Whether the drawing and every one of its levels already have their models.
  static bool HasModelsInMemory(const std::shared_ptr<Drawing>& drawing);
  static bool LoadFromJson(const std::shared_ptr<Drawing>& drawing);
  static bool LoadFromCache(const std::shared_ptr<Drawing>& drawing);

  static bool GetModelsFromCache(const std::string& drawingId, SerializedModels& models);
  static void UpdateModelsInCache(const std::string& drawingId);
  static void InvalidateModelsInCache(const std::string& drawingId);
  static bool CacheModels(const std::string& drawingId, const SerializedModels& models);

  using LoadCallback = std::function<void(std::optional<ResultMessage>)>;
  using FetchCallback = std::function<void(const SerializedModels*, std::optional<Network::VelmoNetworkError>)>;

  static void LoadModelsFromServer(const std::shared_ptr<Drawing>& drawing, std::function<void()> onSuccess,
                                   std::function<void(ResultMessage)> onFail);
  // The callback receives no value on success. Without a network it runs before this returns.
  static void LoadFromServer(const std::shared_ptr<Drawing>& drawing, LoadCallback callback);
  // The GET of the package (the client's default time-out); the package is null on failure.
  static void FetchModelsFromServer(const std::string& drawingId, FetchCallback onLoaded);
};

}  // namespace Velmo::Sparvo
